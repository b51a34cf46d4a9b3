/*
 * Loads the taste a customer judges paintings with and turns its verdicts into bids scaled by
 * fame. Start comes first: it draws the mood and loads the evaluator that EvaluatePainting depends
 * on. A judgement then reads the player's fame, hands it with the score to the taste, and sends
 * the resulting bid through AdjustBid.
 */
#include "game/agents/AICustomerPersona.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/localisation/TranslationStore.h"
#include "game/state/Player.h"


namespace bm {

BM_REGISTER_ENUM(Faction, {{"None", Faction::None},
                           {"Hipster", Faction::Hipster},
                           {"Punk", Faction::Punk},
                           {"Mats", Faction::Mats},
                           {"Minimalist", Faction::Minimalist},
                           {"Expressionist", Faction::Expressionist},
                           {"Designer", Faction::Designer},
                           {"Aristocrat", Faction::Aristocrat},
                           {"End", Faction::End}});

BM_REGISTER_COMPONENT(AICustomerPersona, Behaviour) {
    t.Field("faction", &AICustomerPersona::faction);
    t.Field("parentFaction", &AICustomerPersona::parentFaction);
    t.Field("paintEvalScriptName", &AICustomerPersona::paintEvalScriptName);
    t.Field("budget", &AICustomerPersona::budget);
    t.Field("fameGainFactor", &AICustomerPersona::fameGainFactor);
    t.Field("famePriceCurve", &AICustomerPersona::famePriceCurve);
    t.Field("authorImage", &AICustomerPersona::authorImage);
}

std::string AICustomerPersona::TasteName(const std::string& scriptName) {
    std::string name = scriptName;
    // Searching again from the erase position also catches a suffix that closes up there:
    // "a.lua.lua" becomes "a.lua", then "a".
    for (size_t at = name.find(".lua"); at != std::string::npos; at = name.find(".lua", at)) name.erase(at, 4);
    return name;
}

std::string AICustomerPersona::ScriptPath(const std::string& languageKey, const std::string& scriptName) {
    return CustomerPaintingEvaluator::ResourceFolder + languageKey + "/" + TasteName(scriptName);
}

std::string AICustomerPersona::scriptPath() const {
    const TranslationStore* store = TranslationStore::Instance();
    return ScriptPath(store ? store->currentKey() : std::string(), paintEvalScriptName);
}

void AICustomerPersona::Start() {
    // Drawn before the taste is loaded, so a customer whose taste fails to load still has its
    // excitement.
    excitement = Random::Range(0.8f, 1.4f);
    const TranslationStore* store = TranslationStore::Instance();
    const Translation* primary = store ? store->PrimaryTranslation() : nullptr;
    const std::string language = store ? store->currentKey() : std::string();
    auto taste = CustomerPaintingEvaluator::LoadTaste(TasteName(paintEvalScriptName), language,
                                                      primary ? primary->key : std::string());
    // On failure evaluator stays null and the persona lives on; EvaluatePainting checks for that.
    if (!taste) {
        Log::Error("{}: {}", gameObject()->name, taste.message());
        return;
    }
    evaluator = std::move(taste).value();
}

AICustomerPersona::EvaluationResult AICustomerPersona::EvaluatePainting(const PaintingScore& score) const {
    if (!evaluator) {
        Log::Error("{}: no taste to judge the painting with ({})", gameObject()->name, scriptPath());
        return {};
    }
    const Player* player = Player::Instance();
    // Fame counts twice, in the taste's verdict and in the price curve. Without a player it is 0,
    // where the default curve multiplies by 1.
    const float fame = player ? player->GetFame(faction) : 0.0f;
    EvaluationResult result = evaluator->Evaluate(score, fame);
    result.bid = AdjustBid(famePriceCurve, result.bid, fame, Player::EndlessFame());
    return result;
}

int32_t AICustomerPersona::AdjustBid(const AnimationCurve& famePriceCurve, int32_t bid, float fame, float endlessFame) {
    // Rounding up happens once, after the whole product. With the default curve, bid 5 at fame 0.5
    // and endlessFame 1 gives 5 × 1.5 = 7.5, so 8.
    return CustomerPaintingEvaluator::CeilBid(endlessFame * static_cast<float>(bid) * famePriceCurve.Evaluate(fame));
}

} // namespace bm

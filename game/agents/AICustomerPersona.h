#pragma once
// AICustomerPersona: who a customer is in the art world (faction and parent faction), its
// money, how strongly its purchases move the player's fame, how its offers grow with that
// fame, its portrait, and the taste that judges paintings for it. Also holds the
// customer's excitement, the mood its visit drains and feeds.
//
//   CustomerPaintingEvaluator::EvaluationResult r = persona->EvaluatePainting(score);
//
// When it starts it draws its excitement and loads its taste from scriptPath() (the
// translation store's language; a language without the asset falls back to the primary
// one with a warning). Without a taste, evaluations fail (logged) and refuse. Main thread.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"
#include "game/common/Faction.h"
#include "game/evaluation/CustomerPaintingEvaluator.h"
#include "game/evaluation/PaintingScore.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bm {

class AICustomerPersona : public Behaviour {
public:
    using Faction = ::bm::Faction;
    using EvaluationResult = CustomerPaintingEvaluator::EvaluationResult;
    static constexpr const char* DefaultScriptName = "StrokePleb.lua";
    // 1 at fame 0 to 2 at fame 1, flat at both ends: 1 + 3f² − 2f³.
    static AnimationCurve DefaultFamePriceCurve() { return AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 2.0f); }

    Faction faction = Faction::None;       // read when judging; gains most from purchases
    Faction parentFaction = Faction::None; // gains a fifth as much
    std::string paintEvalScriptName = DefaultScriptName;
    int32_t budget = 20;                   // money; each purchase subtracts its price, may go below 0
    float fameGainFactor = 1.0f;           // multiplies the fame purchases earn
    AnimationCurve famePriceCurve = DefaultFamePriceCurve(); // fame (0..1) to bid multiplier
    std::shared_ptr<Sprite> authorImage;   // portrait on bubbles and bid cards
    std::shared_ptr<const CustomerPaintingEvaluator> evaluator; // loaded when the persona starts
    float excitement = 0.0f;               // drawn in [0.8, 1.4] when it starts

    // "CES_scriptables/" + the current language key + "/" + paintEvalScriptName without ".lua".
    std::string scriptPath() const;
    static std::string ScriptPath(const std::string& languageKey, const std::string& scriptName);
    // `scriptName` with every ".lua" removed: the taste asset's name.
    static std::string TasteName(const std::string& scriptName);

    // The taste's verdict on `score` at the player's fame with `faction`, its bid adjusted
    // by AdjustBid with the endless-mode multiplier (Player::EndlessFame).
    EvaluationResult EvaluatePainting(const PaintingScore& score) const;
    // The smallest integer not below endlessFame × bid × famePriceCurve(fame), single precision.
    static int32_t AdjustBid(const AnimationCurve& famePriceCurve, int32_t bid, float fame, float endlessFame);

    void Start() override;
};

} // namespace bm

/*
 * Reads the live scene, the player and the economy and writes what it finds as indented JSON. Text
 * runs from top to bottom with one DumpWriter, which the Dump helpers share and append to, so the
 * order of the calls is the order of the keys. Each helper writes exactly one value, null
 * included, because its caller has already written the key. Missing objects therefore show as null
 * or as an empty container, and the set of top-level keys stays the same in each dump.
 */
#include "game/scenes/GameStateDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/FileUtil.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/agents/AICustomerController.h"
#include "game/agents/AICustomerPersona.h"
#include "game/agents/AgentActionSystem.h"
#include "game/agents/InteractablePainting.h"
#include "game/economy/PlayerEconomy.h"
#include "game/painting/Painting.h"
#include "game/painting/PaintingContainer.h"
#include "game/painting/PaintingSlot.h"
#include "game/painting/PaintingSlotIndexer.h"
#include "game/progression/BasicProgressionTracker.h"
#include "game/progression/DayCycle.h"
#include "game/progression/WinProgressionTracker.h"
#include "game/state/Player.h"
#include "game/state/PlayerData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string_view>
#include <vector>

namespace bm {
namespace {

// Indexed by the numeric value of a faction, so the order must follow the enum: value 2 reads as
// "Punk". Readers compare the index with std::size first.
constexpr const char* kDumpFactionNames[] = {"None", "Hipster", "Punk", "Mats", "Minimalist", "Expressionist", "Designer", "Aristocrat", "End"};

// A small writer of pretty-printed JSON whose keys keep the order they are written in.
class DumpWriter {
public:
    // The document so far; calls only append to it.
    std::string text;

    // Separate puts the comma and the new line before the key; the flag then makes the value's own
    // Separate do nothing, so the value stays on the key's line.
    void Key(std::string_view key) {
        Separate();
        text += String(key) + ": ";
        afterKey_ = true;
    }
    void Open(char bracket) {
        Separate();
        text += bracket;
        // Pushed after Separate, which must still see the enclosing container's entry.
        first_.push_back(true);
    }
    void Close(char bracket) {
        // Read before the pop, which removes it. The pop comes before Newline so that the closing
        // bracket is indented like the line that opened it; an empty container closes on the same
        // line, as [].
        bool empty = first_.back();
        first_.pop_back();
        if (!empty) Newline();
        text += bracket;
    }
    // The value must already be valid JSON text; strings go through Str, which quotes and escapes
    // them.
    void Raw(const std::string& value) {
        Separate();
        text += value;
    }
    void Str(std::string_view s) { Raw(String(s)); }
    void Null() { Raw("null"); }
    void Bool(bool b) { Raw(b ? "true" : "false"); }
    void Int(int64_t v) { Raw(std::to_string(v)); }
    // Shortest form that reads back as the same value; null for NaN and infinities.
    void Float(float f) { Raw(std::isfinite(f) ? fmt::format("{}", f) : "null"); }
    void Double(double d) { Raw(std::isfinite(d) ? fmt::format("{}", d) : "null"); }

private:
    static std::string String(std::string_view s) {
        // The replace handler turns invalid UTF-8 into the replacement character; the default
        // handler would throw and end the dump.
        return nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    // Two spaces for each open bracket: inside an array within the top object, first_ holds two
    // entries and the line starts with four spaces.
    void Newline() { text += "\n" + std::string(first_.size() * 2, ' '); }
    // Runs before each key, value and opening bracket. For the array [1, 2], the 1 finds
    // first_.back() true, clears it and only starts a line; the 2 finds it false and adds the
    // comma first.
    void Separate() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        // Outside all brackets there is nothing to separate from, so the document starts without a
        // blank line.
        if (first_.empty()) return;
        if (!first_.back()) text += ",";
        first_.back() = false;
        Newline();
    }
    // One entry for each open bracket, true until something is written in it; its size is the
    // nesting depth. Open and Close must be paired, since Close reads back().
    std::vector<bool> first_;
    bool afterKey_ = false;
};

void DumpVec3(DumpWriter& w, const glm::vec3& v) {
    w.Open('[');
    for (int i = 0; i < 3; ++i) w.Float(v[i]);
    w.Close(']');
}

void DumpScore(DumpWriter& w, const PaintingScore& s) {
    w.Open('{');
    // The comma operator runs its left side first, which guarantees that the key is written before
    // its value.
    w.Key("valid"), w.Bool(s.valid);
    w.Key("originality"), w.Float(s.originality);
    w.Key("colorComplexity"), w.Float(s.colorComplexity);
    w.Key("complementaryColor"), w.Float(s.complementaryColor);
    w.Key("brushLength"), w.Float(s.brushLength);
    w.Key("brushTime"), w.Float(s.brushTime);
    w.Key("brushVelocity"), w.Float(s.brushVelocity);
    w.Key("timeSpent"), w.Float(s.timeSpent);
    w.Key("brushStrokes"), w.Float(s.brushStrokes);
    w.Key("basePrice"), w.Float(s.basePrice);
    w.Key("name"), w.Str(s.name);
    w.Key("colorDominance"), w.Open('[');
    for (float share : s.colorDominance) w.Float(share);
    w.Close(']');
    w.Key("frameLevel"), w.Int(s.frameLevel);
    w.Close('}');
}

void DumpPainting(DumpWriter& w, const Painting* p) {
    if (!p) return w.Null();
    w.Open('{');
    w.Key("name"), w.Str(p->gameObject()->name);
    w.Key("orientation"), w.Str(p->isPortrait ? "portrait" : "landscape");
    w.Key("score"), DumpScore(w, p->score());
    w.Close('}');
}

// The main character: the active object tagged "Player". Interacting while anything is
// stacked over its base (movement) state, walking while its navigation agent has or plans
// a path or moves, idle otherwise.
void DumpCharacter(DumpWriter& w) {
    GameObject* go = GameObject::FindWithTag("Player");
    if (!go) return w.Null();
    const char* state = GameStateDump::StateIdle;
    auto* actions = go->GetComponent<AgentActionSystem>();
    auto* agent = go->GetComponent<NavMeshAgent>();
    // Tested before movement, so a character that still moves while an action is stacked counts as
    // interacting. A size of 1 is the base state alone.
    if (actions && actions->objectives.size() > 1) state = GameStateDump::StateInteracting;
    else if (agent && (agent->pathPending() || agent->hasPath() || agent->velocity() != glm::vec3(0.0f))) state = GameStateDump::StateWalking;
    w.Open('{');
    w.Key("position"), DumpVec3(w, go->transform()->GetPosition());
    w.Key("state"), w.Str(state);
    w.Close('}');
}

// The painting standing on the easel: a Painting among the children of the scene's
// InteractableEasel (found by its registered type name).
const Painting* DumpEaselPainting() {
    const Painting* found = nullptr;
    World::VisitAll(false, [&](GameObject* go) {
        // The visit goes on after a match, so this check makes the remaining calls do nothing and
        // the first painting found is kept.
        if (found) return;
        for (const auto& c : go->components()) {
            const TypeInfo* type = TypeRegistry::OfComponent(c.get());
            if (!type || type->name != "InteractableEasel") continue;
            for (Transform* child : go->transform()->children())
                if (auto* p = child->gameObject()->GetComponent<Painting>(); p && !found) found = p;
        }
    });
    return found;
}

// A balance: category (as booked) → the sum of its items, in booking order.
void DumpBalance(DumpWriter& w, const PlayerBalance& balance) {
    w.Open('{');
    for (const auto& c : balance.budgetItems()) w.Key(c.name), w.Int(balance.Sum(c.name));
    w.Close('}');
}

void DumpCustomer(DumpWriter& w, const AICustomerController* c) {
    const AICustomerPersona* persona = c->agentPersona.Get();
    w.Open('{');
    w.Key("name"), w.Str(c->gameObject()->name);
    w.Key("qualifiedName"), w.Str(c->qualifiedName);
    w.Key("persona"), persona ? w.Str(AICustomerPersona::TasteName(persona->paintEvalScriptName)) : w.Null();
    // Without a persona the index becomes the table's size, which fails the check below and gives
    // null, just as a value outside the table does.
    const auto faction = persona ? static_cast<size_t>(persona->faction) : std::size(kDumpFactionNames);
    w.Key("faction"), faction < std::size(kDumpFactionNames) ? w.Str(kDumpFactionNames[faction]) : w.Null();
    w.Key("state"), w.Str(c->CurrentStateName());
    const Transform* slot = c->CurrentLookTarget();
    // Any gap in the chain gives null: no look target, no InteractablePainting on it, or no
    // painting in its container.
    const auto* looked = slot ? slot->gameObject()->GetComponent<InteractablePainting>() : nullptr;
    const Painting* painting = looked ? looked->container.GetPainting() : nullptr;
    w.Key("lookingAt"), painting ? w.Str(painting->gameObject()->name) : w.Null();
    w.Close('}');
}

void DumpProgression(DumpWriter& w) {
    ProgressionTracker* tracker = FindObjectOfType<ProgressionTracker>();
    if (!tracker) {
        w.Null();
        return;
    }
    // Writes a list of flags as an array; an empty list gives [].
    auto bools = [&w](std::initializer_list<bool> values) {
        w.Open('[');
        for (bool b : values) w.Bool(b);
        w.Close(']');
    };
    w.Open('{');
    // The tracker's dynamic type picks the keys' values. A tracker of neither type leaves an empty
    // object, while no tracker at all gives null.
    if (auto* basic = dynamic_cast<BasicProgressionTracker*>(tracker)) {
        w.Key("tracker"), w.Str("basic");
        w.Key("criteriaMet"), bools({basic->IsFirstCriteriaMet(), basic->IsSecondCriteriaMet()});
        w.Key("criticsCalled"), bools({basic->hasWon, basic->hasWonAdditional});
        // Null and not false: this branch has no won state to report, but the key stays so that
        // both kinds have the same keys.
        w.Key("won"), w.Null();
        w.Key("lost"), w.Bool(basic->lost);
    } else if (auto* ending = dynamic_cast<WinProgressionTracker*>(tracker)) {
        w.Key("tracker"), w.Str("win");
        w.Key("criteriaMet"), bools({ending->IsCriteriaMet()});
        w.Key("criticsCalled"), bools({});
        w.Key("won"), w.Bool(ending->won);
        w.Key("lost"), w.Bool(ending->lost);
    }
    w.Close('}');
}

} // namespace

std::string GameStateDump::Text(uint64_t frames) {
    DumpWriter w;
    w.Open('{');
    w.Key("version"), w.Int(Version);
    w.Key("frames"), w.Int(static_cast<int64_t>(frames));
    w.Key("gameTime"), w.Double(Time::time);
    Scene* scene = World::ActiveScene();
    w.Key("scene"), scene ? w.Str(scene->name()) : w.Null();
    // Written ahead of the branch; each side then supplies exactly one value.
    w.Key("dateTime");
    if (DayCycle* clock = DayCycle::instance()) {
        DateTime now = clock->currentDateTime();
        // Padded with zeros to a fixed width, so 7 March at 9:05 reads "03-07 09:05:00" after the
        // year.
        w.Str(fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second()));
    } else {
        w.Null();
    }
    w.Key("timeScale"), w.Float(Time::timeScale);
    Player* player = Player::Instance();
    PlayerEconomy* economy = player ? player->economy() : nullptr;
    w.Key("money"), economy ? w.Int(economy->money()) : w.Null();
    w.Key("fame"), w.Open('{');
    if (PlayerData* data = player ? player->data() : nullptr)
        for (const auto& [faction, value] : data->fame) {
            const auto i = static_cast<size_t>(faction);
            // A faction outside the name table is keyed by its number, such as "12". The temporary
            // string lives until the end of this statement, and Key has copied it by then.
            w.Key(i < std::size(kDumpFactionNames) ? kDumpFactionNames[i] : std::to_string(i).c_str());
            w.Float(value.Value());
        }
    w.Close('}');
    w.Key("character"), DumpCharacter(w);
    w.Key("slots"), w.Open('[');
    if (auto* indexer = FindObjectOfType<PaintingSlotIndexer>(true))
        for (size_t i = 0; i < indexer->Count(); ++i) {
            PaintingSlot* slot = indexer->Slot(i);
            // An empty or missing slot still writes null, so a position in the array equals the
            // slot's index.
            DumpPainting(w, slot ? slot->GetContainer().GetPainting() : nullptr);
        }
    w.Close(']');
    w.Key("easel"), DumpPainting(w, DumpEaselPainting());
    w.Key("customers"), w.Open('[');
    if (player)
        for (const Ref<AICustomerController>& ref : player->CurrentlyActiveCustomers)
            if (AICustomerController* c = ref.Get()) DumpCustomer(w, c);
    w.Close(']');
    w.Key("balance"), w.Open('{');
    w.Key("running"), economy ? DumpBalance(w, economy->PlayerBudget()) : w.Null();
    w.Key("settled"), economy ? DumpBalance(w, economy->LastWeekBudget) : w.Null();
    w.Close('}');
    w.Key("soldPaintings"), w.Open('[');
    if (player)
        for (const SerializedHistoricalPainting& h : player->GetHistoricalPaintings()) {
            w.Open('{');
            w.Key("name"), w.Str(h.score.name);
            // The record stores the opposite flag to Painting's isPortrait, hence the swapped
            // order of the words here.
            w.Key("orientation"), w.Str(h.isLandscape ? "landscape" : "portrait");
            w.Key("score"), DumpScore(w, h.score);
            w.Close('}');
        }
    w.Close(']');
    w.Key("progression"), DumpProgression(w);
    w.Close('}');
    return w.text + "\n";
}

// Text is built in full before the file is touched.
Status GameStateDump::Write(const std::string& path, uint64_t frames) { return WriteFileAtomic(path, Text(frames)); }

} // namespace bm

/*
 * Drives the animator state machine by hand, with no scene or engine loop, and checks the states,
 * blends and events it reports. The fixture builds a fresh machine on the probe controller for
 * each test; Run or Update moves time on, and the Recorder passed to each Update logs the
 * callbacks in order. The expected times rest on the lengths and exit times in the probe's JSON
 * file. Two further groups need no machine: one feeds broken controllers to the parser, the other
 * samples a single key track.
 */
#include "engine/anim/AnimatorStateMachine.h"
#include "engine/data/FileUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bm {
namespace {

std::shared_ptr<const AnimatorController> Probe() {
    std::string file = std::string(BRUSHMONGER_SOURCE_ASSETS) + "/animators/Tests/Probe.json";
    auto text = ReadTextFile(file);
    EXPECT_TRUE(text.ok());
    auto parsed = AnimatorController::Parse(nlohmann::json::parse(*text), file);
    EXPECT_TRUE(parsed.ok()) << parsed.message();
    return parsed.value();
}

// Records what the machine reports, as "enter Wave", "exit Move", "event OnStep".
struct Recorder : AnimatorStateMachine::Listener {
    // Must be set before the first Update: the callbacks get bare indices and look the names up
    // through it.
    const AnimatorController* c = nullptr;
    std::vector<std::string> calls;
    void OnStateEnter(int layer, int state) override { calls.push_back("enter " + c->layers[layer].states[state].name); }
    void OnStateExit(int layer, int state) override { calls.push_back("exit " + c->layers[layer].states[state].name); }
    void OnClipEvent(const ClipEvent& e) override { calls.push_back("event " + e.function); }
    int Count(const std::string& s) const { return static_cast<int>(std::count(calls.begin(), calls.end(), s)); }
};

class StateMachine : public ::testing::Test {
protected:
    void SetUp() override { rec.c = &sm.controller(); }
    void Run(float seconds, float dt = 0.01f) {
        // The small tolerance stops a rounded sum just below the target from adding one more
        // update, so Run(0.2f) makes 20 updates of 0.01 s.
        for (float t = 0; t < seconds - 1e-6f; t += dt) sm.Update(dt, &rec);
    }
    AnimatorStateMachine sm{Probe()};
    Recorder rec;
};

TEST_F(StateMachine, TriggerStartsTransitionIsConsumedAndExitTimeLeadsBack) {
    sm.Update(0.01f, &rec);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"enter Move"}));
    ASSERT_TRUE(sm.SetTrigger("Wave"));
    EXPECT_TRUE(sm.GetBool("Wave"));
    sm.Update(0.01f, &rec);
    EXPECT_FALSE(sm.GetBool("Wave")); // consumed by the transition it started
    EXPECT_TRUE(sm.IsInTransition(0));
    EXPECT_TRUE(sm.GetCurrentStateInfo(0).IsName("Move"));
    EXPECT_TRUE(sm.GetNextStateInfo(0).IsName("Wave"));
    Run(0.2f);
    EXPECT_FALSE(sm.IsInTransition(0));
    AnimatorStateInfo wave = sm.GetCurrentStateInfo(0);
    EXPECT_TRUE(wave.IsName("Wave"));
    // Wave lasts 1 s, so normalized time equals seconds: 20 updates give 0.2, and the tolerance
    // leaves room for one update more or less.
    EXPECT_NEAR(wave.normalizedTime, 0.2f, 0.011f); // kept advancing during the blend
    EXPECT_FLOAT_EQ(wave.length, 1.0f);
    // The exit time 0.9 starts the way back; 0.2 s later Move is current again.
    Run(0.69f);
    // About 0.2 + 0.69 = 0.89 of Wave has played, just short of 0.9; the next 0.02 s carries it
    // past.
    EXPECT_FALSE(sm.IsInTransition(0));
    Run(0.02f);
    EXPECT_TRUE(sm.IsInTransition(0));
    EXPECT_TRUE(sm.GetNextStateInfo(0).IsName("Move"));
    Run(0.21f);
    EXPECT_TRUE(sm.GetCurrentStateInfo(0).IsName("Move"));
    // A state is entered when the blend towards it starts and the old one is left when the blend
    // ends, so enter Wave comes before exit Move. OnWaveEnd lies between enter Move and exit Wave:
    // a state that is blending out still fires its events.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"enter Move", "enter Wave", "exit Move", "event OnWavePeak", "enter Move",
                                                    "event OnWaveEnd", "exit Wave"}));
}

TEST_F(StateMachine, TriggerWaitsUntilATransitionCanUseIt) {
    sm.SetBool("Sit", true);
    sm.Update(0.01f, &rec);
    EXPECT_TRUE(sm.GetCurrentStateInfo(0).IsName("Sitting")); // duration 0: at once
    EXPECT_FALSE(sm.IsInTransition(0));
    sm.SetTrigger("Wave");
    Run(0.5f);
    EXPECT_TRUE(sm.GetBool("Wave"));                           // nothing from Sitting uses it
    EXPECT_TRUE(sm.GetCurrentStateInfo(0).IsName("Sitting")); // and Any State does not re-enter
    // Sit stays true for all 50 updates, so a second entry would show if the Any State transition
    // could restart the state it leads to.
    EXPECT_EQ(rec.Count("enter Sitting"), 1);
    EXPECT_NEAR(sm.GetCurrentStateInfo(0).normalizedTime, 0.25f, 0.011f); // speed 0.5
    sm.SetBool("Sit", false);
    sm.Update(0.01f, &rec);
    EXPECT_TRUE(sm.GetCurrentStateInfo(0).IsName("Move"));
    // The trigger set during Sitting is still pending. The return to Move took up the previous
    // update, so Wave starts on this one.
    sm.Update(0.01f, &rec);
    EXPECT_TRUE(sm.IsInTransition(0));
    EXPECT_FALSE(sm.GetBool("Wave"));
    sm.ResetTrigger("Wave");
    EXPECT_FALSE(sm.SetTrigger("Speed")); // not a trigger
    EXPECT_FALSE(sm.SetFloat("Nope", 1));
}

TEST_F(StateMachine, BlendFollowsTheFloatAndFiresTheHeaviestClipsEvents) {
    std::vector<AnimatorStateMachine::ClipSample> s;
    struct Case {
        float speed;
        float idleWeight, walkWeight, length;
    };
    // Idle takes 1 s and walk 0.5 s, and the length is blended with the weights: at 1.5 it is 0.25
    // * 1 + 0.75 * 0.5 = 0.625. Speed 4 lies above the walk threshold and counts as all walk.
    for (const Case& c : {Case{0, 1, 0, 1}, Case{1, 0.5f, 0.5f, 0.75f}, Case{1.5f, 0.25f, 0.75f, 0.625f}, Case{4, 0, 1, 0.5f}}) {
        sm.SetFloat("Speed", c.speed);
        // The call must refill the vector, not append to it: the idle weight of 0.5 at speed 1
        // would otherwise come out as 1.5.
        sm.SampleLayer(0, s);
        float idle = 0, walk = 0;
        for (auto& x : s) (sm.controller().clips[x.clip].name == "Idle" ? idle : walk) += x.weight;
        EXPECT_NEAR(idle, c.idleWeight, 1e-5f) << c.speed;
        EXPECT_NEAR(walk, c.walkWeight, 1e-5f) << c.speed;
        EXPECT_NEAR(sm.GetCurrentStateInfo(0).length, c.length, 1e-5f) << c.speed;
    }
    // Walking for a second passes the 0.5 s walk cycle's step event twice.
    sm.SetFloat("Speed", 2);
    Run(1.0f);
    EXPECT_EQ(rec.Count("event OnStep"), 2);
    sm.SetFloat("Speed", 0.5f); // mostly idle: the idle clip has no events
    Run(1.0f);
    // At 0.5 idle weighs 0.75 and walk 0.25, and only the heaviest clip fires events, so the count
    // stays at 2.
    EXPECT_EQ(rec.Count("event OnStep"), 2);
}

TEST_F(StateMachine, NumericConditionsAndExitTimeTogether) {
    sm.SetInteger("Mood", 0);
    sm.Update(0.01f, &rec);
    EXPECT_TRUE(sm.GetNextStateInfo(0).IsName("Sulking"));
    Run(0.11f);
    EXPECT_TRUE(sm.GetCurrentStateInfo(0).IsName("Sulking"));
    sm.SetInteger("Mood", 2);
    // Sulk loops every 2 s and may leave only when its loop passes 0.5 (at 1 s, 5 s, ...).
    Run(0.78f);
    EXPECT_FALSE(sm.IsInTransition(0));
    Run(0.15f);
    // About 0.11 + 0.78 = 0.89 s into the 2 s loop is 0.45, too early; 0.15 s more makes 1.04 s,
    // or 0.52. Mood has met the condition all this time, so the exit time alone held it back.
    EXPECT_TRUE(sm.IsInTransition(0));
    EXPECT_TRUE(sm.GetNextStateInfo(0).IsName("Move"));
}

TEST(AnimatorControllerParse, BadControllersAreRejectedWithTheirPlace) {
    auto base = [] {
        return nlohmann::json::parse(R"({
            "parameters": [ {"name": "Go", "type": "Trigger"}, {"name": "Speed", "type": "Float"} ],
            "clips": { "A": { "length": 1, "tracks": [ {"path": "P", "channel": "position.x", "keys": [[0, 0]]} ] } },
            "layers": [ { "states": [ {"name": "S", "clip": "A"}, {"name": "T", "clip": "A"} ],
                          "transitions": [ {"from": "S", "to": "T", "conditions": [ {"mode": "If", "parameter": "Go"} ]} ] } ] })");
    };
    // The unedited document must parse, or the failures below would prove nothing about the edits.
    ASSERT_TRUE(AnimatorController::Parse(base(), "x.json").ok());
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        const char* message;
    };
    const Case cases[] = {
        {"no layers", [](auto& j) { j.erase("layers"); }, "missing \"layers\""},
        {"unknown clip", [](auto& j) { j["layers"][0]["states"][0]["clip"] = "B"; }, "no clip named \"B\""},
        {"bad channel", [](auto& j) { j["clips"]["A"]["tracks"][0]["channel"] = "colour"; }, "unknown channel \"colour\""},
        {"keys out of order", [](auto& j) { j["clips"]["A"]["tracks"][0]["keys"] = {{1, 0}, {0, 1}}; }, "time order"},
        {"mode against type", [](auto& j) { j["layers"][0]["transitions"][0]["conditions"][0]["mode"] = "Greater"; }, "does not fit"},
        {"nothing to wait for", [](auto& j) { j["layers"][0]["transitions"][0].erase("conditions"); }, "conditions or an exit time"},
        {"unknown state", [](auto& j) { j["layers"][0]["transitions"][0]["to"] = "U"; }, "no state named \"U\""},
        {"duplicate state", [](auto& j) { j["layers"][0]["states"][1]["name"] = "S"; }, "duplicate state name"},
        {"blend on a trigger", [](auto& j) {
             j["layers"][0]["states"][1].erase("clip");
             j["layers"][0]["states"][1]["blend"] = {{"parameter", "Go"}, {"children", {{{"clip", "A"}}}}};
         }, "not a float parameter"},
        {"event outside the clip", [](auto& j) { j["clips"]["A"]["events"] = {{{"time", 2}, {"function", "F"}}}; }, "within the clip"},
    };
    for (const auto& c : cases) {
        auto doc = base();
        c.edit(doc);
        auto r = AnimatorController::Parse(doc, "x.json");
        ASSERT_FALSE(r.ok()) << c.what;
        EXPECT_NE(r.message().find(c.message), std::string::npos) << c.what << ": " << r.message();
        EXPECT_EQ(r.message().rfind("x.json", 0), 0u) << r.message();
    }
}

TEST(AnimationClip, TracksInterpolateLinearlyOrSmoothly) {
    ClipTrack t;
    t.keys = {{0, 0}, {1, 10}, {2, 0}};
    EXPECT_FLOAT_EQ(t.Sample(-1), 0);
    EXPECT_FLOAT_EQ(t.Sample(0.5f), 5);
    EXPECT_FLOAT_EQ(t.Sample(1.5f), 5);
    EXPECT_FLOAT_EQ(t.Sample(3), 0);
    t.smooth = true;
    EXPECT_FLOAT_EQ(t.Sample(1), 10);
    // A straight line would give 9 here and 1 at time 0.1, so both limits tell smooth from linear.
    EXPECT_GT(t.Sample(0.9f), 9.0f); // flat top at the middle key
    EXPECT_LT(t.Sample(0.1f), 1.0f); // eases out of the first key
}

} // namespace
} // namespace bm

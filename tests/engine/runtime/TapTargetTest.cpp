// Finding a tap's object by path across the loaded scenes, and the driver that turns a tap
// into a press and a release and a failed one into a quit.

#include "engine/runtime/ScriptDriver.h"
#include "engine/runtime/TapTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

namespace bm::test {
namespace {

using TapTargetTest = EngineFixture;
using ::testing::HasSubstr;

// Once it has a parent the object is no longer a root, which is why the path "Easel" alone finds
// nothing in the test below.
GameObject* TapChildOf(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

TEST_F(TapTargetTest, PathsStartAtTheRootsOfEveryLoadedSceneKeptObjectsIncluded) {
    // Both scenes stay loaded. Gallery lives in "room" while "other" becomes the active scene, so
    // Find has to look beyond the active one.
    World::SetActiveScene(World::CreateScene("room"));
    GameObject* gallery = GameObject::Create("Gallery");
    GameObject* easel = TapChildOf(gallery, "Easel");
    TapChildOf(gallery, "Twin");
    TapChildOf(gallery, "Twin");
    GameObject* ui = GameObject::Create("UI");
    GameObject* button = TapChildOf(ui, "Button");
    GameObject::DontDestroyOnLoad(ui);
    World::SetActiveScene(World::CreateScene("other"));
    GameObject::Create("Gallery2");

    EXPECT_EQ(TapTarget::Find("Gallery/Easel").value(), easel);
    EXPECT_EQ(TapTarget::Find("UI/Button").value(), button);
    // An error names the first prefix at which the walk stops: "Gallery/Twin/Deeper" already stops
    // at "Gallery/Twin", where two objects match, and Deeper is not looked for.
    struct Case {
        const char* path;
        const char* error;
    } cases[] = {
        {"Gallery/Twin", "\"Gallery/Twin\" is ambiguous: 2 objects are at \"Gallery/Twin\""},
        {"Gallery/Twin/Deeper", "\"Gallery/Twin/Deeper\" is ambiguous: 2 objects are at \"Gallery/Twin\""},
        {"Gallery/Nope/Deeper", "\"Gallery/Nope/Deeper\" is not found: no object \"Gallery/Nope\""},
        {"Easel", "\"Easel\" is not found"},
        {"Gallery//Easel", "is not found: a path of names holds no empty name"},
    };
    for (const Case& c : cases) {
        auto r = TapTarget::Find(c.path);
        ASSERT_FALSE(r.ok()) << c.path;
        EXPECT_THAT(r.message(), HasSubstr(c.error)) << c.path;
    }
    GameObject::Create("Gallery"); // a root of that name in a second scene
    // The path that resolved above is now ambiguous at its first name. The search does not use the
    // rest of the path to choose, although just one of the two roots has an Easel.
    EXPECT_THAT(TapTarget::Find("Gallery/Easel").message(), HasSubstr("\"Gallery/Easel\" is ambiguous: 2 objects are at \"Gallery\""));
}

TEST_F(TapTargetTest, AFailedTapIsLoggedWithItsLineAndAsksToQuit) {
    World::SetActiveScene(World::CreateScene("room"));
    // The object exists, so its path resolves; the tap fails because the object is inactive, and
    // the message says so instead of "not found".
    GameObject::Create("Hidden")->SetActive(false);
    // The tap stands on the script's second line but in frame 1; the failure message counts lines
    // from 1.
    auto script = ScriptedInput::Parse("{\"frame\": 0, \"pointer\": \"move\", \"x\": 3, \"y\": 4}\n{\"frame\": 1, \"tap\": \"Hidden\"}\n");
    ASSERT_TRUE(script.ok());
    ScriptDriver driver(std::move(script).value(), "taps.jsonl");
    std::vector<InputEvent> events;
    // An ordinary event passes through the driver and does not mark it as failed.
    driver.Poll(0, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(driver.failed());
    // Emptied so that the next size check counts frame 1's events alone.
    events.clear();
    driver.Poll(1, events);
    // The failed tap yields a single Quit, with no press or release beside it.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Quit);
    EXPECT_TRUE(driver.failed());
    EXPECT_EQ(driver.failure(), "taps.jsonl: line 2: tap \"Hidden\" is inactive");
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "taps.jsonl: line 2: tap \"Hidden\" is inactive"));
}

} // namespace
} // namespace bm::test

// Virtual buttons and the scripted input format.

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestGame.h"

#include <gmock/gmock.h>

#include <fstream>

namespace bm::test {
namespace {

class InputTest : public EngineFixture {
protected:
    ScriptedInput* Script(const std::string& text) {
        auto s = ScriptedInput::Parse(text);
        EXPECT_TRUE(s.ok()) << s.message();
        ScriptedInput* raw = s.value().get();
        Input::SetSource(std::move(s).value());
        return raw;
    }
};

TEST_F(InputTest, Fire1FollowsTheLeftMouseButtonWithOneFrameEdges) {
    Script(R"({"frame": 1, "pointer": "down", "x": 640, "y": 400}
{"frame": 2, "pointer": "move", "x": 650, "y": 410}
{"frame": 4, "pointer": "up"})");
    struct Expect {
        bool held, down, up;
    };
    Expect frames[] = {{false, false, false}, {true, true, false}, {true, false, false}, {true, false, false}, {false, false, true}, {false, false, false}};
    for (int f = 0; f < 6; ++f) {
        Step();
        EXPECT_EQ(Input::GetButton("Fire1"), frames[f].held) << f;
        EXPECT_EQ(Input::GetButtonDown("Fire1"), frames[f].down) << f;
        EXPECT_EQ(Input::GetButtonUp("Fire1"), frames[f].up) << f;
        if (f == 2) {
            EXPECT_EQ(Input::mousePosition(), glm::vec3(650, 410, 0));
        }
    }
    EXPECT_EQ(Input::mousePosition(), glm::vec3(650, 410, 0)) << "up without x, y keeps the position";
}

TEST_F(InputTest, KeysTextTouchesAndToolButtons) {
    Script(R"({"frame": 0, "key": "down", "name": "1"}
{"frame": 0, "text": "Sun"}
{"frame": 0, "touch": "down", "id": 3, "x": 5, "y": 6}
{"frame": 1, "key": "up", "name": "1"}
{"frame": 1, "touch": "up", "id": 3, "x": 7, "y": 6})");
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Tool1"));
    EXPECT_TRUE(Input::GetKey("1"));
    EXPECT_EQ(Input::inputString(), "Sun");
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetButtonDown("Fire1")) << "first touch is Fire1";
    Step();
    EXPECT_TRUE(Input::GetButtonUp("Tool1"));
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, APressAndReleaseInOneFrameWentDownAndUp) {
    struct Case {
        const char* what;
        const char* script;
        const char* button;
    } cases[] = {
        {"mouse", "{\"frame\": 0, \"pointer\": \"down\", \"x\": 5, \"y\": 5}\n{\"frame\": 0, \"pointer\": \"up\"}", "Fire1"},
        {"touch", "{\"frame\": 0, \"touch\": \"down\", \"x\": 5, \"y\": 5}\n{\"frame\": 0, \"touch\": \"up\", \"x\": 5, \"y\": 5}", "Fire1"},
        {"cancelled touch", "{\"frame\": 0, \"touch\": \"down\", \"x\": 5, \"y\": 5}\n{\"frame\": 0, \"touch\": \"cancel\", \"x\": 5, \"y\": 5}", "Fire1"},
        {"key", "{\"frame\": 0, \"key\": \"down\", \"name\": \"1\"}\n{\"frame\": 0, \"key\": \"up\", \"name\": \"1\"}", "Tool1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input::Reset();
        Script(c.script);
        Step();
        EXPECT_TRUE(Input::GetButtonDown(c.button));
        EXPECT_TRUE(Input::GetButtonUp(c.button));
        EXPECT_FALSE(Input::GetButton(c.button));
        Step();
        EXPECT_FALSE(Input::GetButtonDown(c.button));
        EXPECT_FALSE(Input::GetButtonUp(c.button));
        EXPECT_FALSE(Input::GetButton(c.button));
    }
}

TEST_F(InputTest, TheFirstTouchCarriesThePointerButNotTheMouseButton) {
    Script(R"({"frame": 0, "pointer": "move", "x": 1, "y": 2}
{"frame": 1, "touch": "down", "id": 4, "x": 10, "y": 20}
{"frame": 2, "touch": "down", "id": 9, "x": 300, "y": 300}
{"frame": 3, "touch": "move", "id": 9, "x": 310, "y": 300}
{"frame": 3, "touch": "move", "id": 4, "x": 15, "y": 25}
{"frame": 4, "touch": "up", "id": 4, "x": 16, "y": 26}
{"frame": 6, "touch": "move", "id": 9, "x": 320, "y": 290}
{"frame": 7, "touch": "up", "id": 9, "x": 320, "y": 290})");
    struct Expect {
        glm::vec2 pointer;
        bool held, down, up;
    } frames[] = {
        {{1, 2}, false, false, false},      {{10, 20}, true, true, false},    {{10, 20}, true, false, false},
        {{15, 25}, true, false, false},     {{16, 26}, false, false, true},   {{310, 300}, true, false, false},
        {{320, 290}, true, false, false},   {{320, 290}, false, false, true}, {{320, 290}, false, false, false},
    };
    for (int f = 0; f < 9; ++f) {
        Step();
        EXPECT_EQ(glm::vec2(Input::mousePosition()), frames[f].pointer) << f;
        EXPECT_EQ(Input::GetButton("Fire1"), frames[f].held) << f;
        EXPECT_EQ(Input::GetButtonDown("Fire1"), frames[f].down) << f;
        EXPECT_EQ(Input::GetButtonUp("Fire1"), frames[f].up) << f;
        EXPECT_FALSE(Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0)) << f;
    }
}

TEST_F(InputTest, MalformedScriptLinesAreNamed) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{\"frame\": 1, \"pointer\": \"down\", \"x\": 1, \"y\": 2}\nnot json", "line 2: not valid JSON"},
        {"{\"pointer\": \"down\"}", "line 1: \"frame\""},
        {"{\"frame\": -1, \"pointer\": \"up\"}", "line 1: \"frame\""},
        {"{\"frame\": 1, \"pointer\": \"press\"}", "line 1: \"pointer\" must be"},
        {"{\"frame\": 1, \"pointer\": \"move\"}", "line 1: \"x\" and \"y\""},
        {"\n# comment\n{\"frame\": 1, \"key\": \"down\"}", "line 3: a key event needs"},
        {"{\"frame\": 1, \"key\": \"down\", \"name\": \"a\", \"text\": \"b\"}", "line 1: exactly one"},
        {"[1]", "line 1: expected a JSON object"},
        {"{\"frame\": 1, \"key\": \"down\", \"name\": \"Escpe\"}", "line 1: unknown key name \"Escpe\""},
        {"{\"frame\": 5, \"pointer\": \"down\", \"x\": 1, \"y\": 2}\n\n{\"frame\": 4, \"pointer\": \"up\"}",
         "line 3: frame 4 comes before frame 5 of line 1"},
        {"{\"frame\": 1, \"tap\": \"\"}", "line 1: \"tap\" must be an object's path"},
        {"{\"frame\": 1, \"tap\": [\"Gallery\"]}", "line 1: \"tap\" must be an object's path"},
        {"{\"frame\": 1, \"dump\": 7}", "line 1: \"dump\" must be a file name"},
        {"{\"frame\": 1, \"tap\": \"A\", \"quit\": true}", "line 1: exactly one"},
    };
    for (const auto& c : cases) {
        auto r = ScriptedInput::Parse(c.text);
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_THAT(r.message(), ::testing::HasSubstr(c.error)) << c.text;
    }
}

TEST_F(InputTest, TapsAndDumpsKeepTheirLineAndLeaveTheInputStateAlone) {
    auto parsed = ScriptedInput::Parse("# taps\n{\"frame\": 0, \"tap\": \"Gallery/Easel\"}\n{\"frame\": 0, \"dump\": \"s.json\"}\n");
    ASSERT_TRUE(parsed.ok()) << parsed.message();
    std::vector<InputEvent> events;
    parsed.value()->Poll(0, events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Tap);
    EXPECT_EQ(events[0].key, "Gallery/Easel");
    EXPECT_EQ(events[0].line, 2u);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::Dump);
    EXPECT_EQ(events[1].key, "s.json");
    EXPECT_EQ(events[1].line, 3u);
    Script("{\"frame\": 0, \"tap\": \"Gallery/Easel\"}\n");
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, KeyNamesTakeTheWindowsSpellingAndFramesMayRepeat) {
    Script(R"({"frame": 0, "key": "down", "name": "Escape"}
{"frame": 0, "key": "down", "name": "Keypad Enter"}
{"frame": 0, "key": "down", "name": "A"})");
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_TRUE(Input::GetKey("a"));
}

TEST_F(InputTest, ScriptFilesThatCannotBeReadAreNamed) {
    TempDir dir;
    struct Case {
        std::string path;
        const char* error;
    } cases[] = {
        {dir.str(), "is a folder, not a file"},
        {dir.str() + "/missing.jsonl", "does not exist"},
    };
    for (const auto& c : cases) {
        auto r = ScriptedInput::Load(c.path);
        ASSERT_FALSE(r.ok()) << c.path;
        EXPECT_THAT(r.message(), ::testing::HasSubstr("the input script " + c.path + " " + c.error));
    }
    std::ofstream(dir.str() + "/late.jsonl") << "{\"frame\": 3, \"quit\": true}\n{\"frame\": 1, \"quit\": true}\n";
    auto late = ScriptedInput::Load(dir.str() + "/late.jsonl");
    ASSERT_FALSE(late.ok());
    EXPECT_THAT(late.message(), ::testing::HasSubstr("late.jsonl: line 2: frame 1 comes before frame 3 of line 1"));
}

TEST_F(InputTest, UnknownButtonIsLoggedOnceAndReadsFalse) {
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
}

} // namespace
} // namespace bm::test

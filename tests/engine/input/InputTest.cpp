// Virtual buttons and the scripted input format.

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestGame.h"

#include <gmock/gmock.h>

#include <fstream>

namespace bm::test {
namespace {

// The tests play a script through the real Input: Script installs it as the source, each Step of
// the fixture runs one frame, and the checks then read the state that frame left. Frame 0 of a
// script is seen after the first Step.
class InputTest : public EngineFixture {
protected:
    ScriptedInput* Script(const std::string& text) {
        auto s = ScriptedInput::Parse(text);
        EXPECT_TRUE(s.ok()) << s.message();
        // The raw pointer must be taken before the move, which hands ownership to Input. It is
        // good only while that source stays installed.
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
    // The index is the frame number. The press in frame 1 gives held and down together; frame 3
    // has no line in the script, yet the button stays held; in frame 4 the button is up and no
    // longer held; by frame 5 the edge is gone.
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

// Key "1" is read both as a key and as the button Tool1. The script's touch id 3 is not the
// argument of GetTouch, which takes a position in the list of present touches, here 0.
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
    // Typed text lasts one frame; without the clearing, a text field reading it in every frame
    // would enter "Sun" again.
    EXPECT_EQ(Input::inputString(), "");
    // A lifted touch stays in the list for the frame of its release, so that code can see the
    // Ended phase, and is gone after the next Step.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Comparing the held state between frames would miss these presses: it is false before and false
// after. Both edges must therefore come from the events themselves, and down and up are true in
// the same frame while held is false. A cancelled touch releases the button just as a lifted one
// does.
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
        // Clears what the case before left behind, since three of the four use the same button.
        Input::Reset();
        Script(c.script);
        Step();
        EXPECT_TRUE(Input::GetButtonDown(c.button));
        EXPECT_TRUE(Input::GetButtonUp(c.button));
        EXPECT_FALSE(Input::GetButton(c.button));
        // Neither edge may last into a second frame, even though both were raised in one.
        Step();
        EXPECT_FALSE(Input::GetButtonDown(c.button));
        EXPECT_FALSE(Input::GetButtonUp(c.button));
        EXPECT_FALSE(Input::GetButton(c.button));
    }
}

// Touch 4 comes first and carries the pointer, so the moves of touch 9 change nothing while it is
// down. In frame 4, touch 4 lifts and Fire1 is released at (16, 26). In frame 5, which has no line
// in the script, touch 9 takes over at its last position, (310, 300): Fire1 is held again but
// without a down edge, so a finger already resting there does not count as a new press.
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
    // Runs one frame past the last line of the script, to see the release edge end and the pointer
    // stay at (320, 290).
    for (int f = 0; f < 9; ++f) {
        Step();
        EXPECT_EQ(glm::vec2(Input::mousePosition()), frames[f].pointer) << f;
        EXPECT_EQ(Input::GetButton("Fire1"), frames[f].held) << f;
        EXPECT_EQ(Input::GetButtonDown("Fire1"), frames[f].down) << f;
        EXPECT_EQ(Input::GetButtonUp("Fire1"), frames[f].up) << f;
        // Checked in each frame: touches reach Fire1 directly and not by posing as a left mouse
        // button, so code that asks for the mouse itself sees nothing.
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
        {"{\"frame\": 1, \"quit\": true}\n{\"session\": {\"seed\": 1, \"size\": \"8x8\", \"scene\": \"a\", \"clock\": 0}}",
         "line 2: the session line must be the script's first"},
        {"{\"session\": {\"seed\": -1, \"size\": \"8x8\", \"scene\": \"a\", \"clock\": 0}}", "line 1: the session's \"seed\""},
        {"{\"session\": {\"seed\": 1, \"size\": \"8x0\", \"scene\": \"a\", \"clock\": 0}}", "line 1: the session's \"size\""},
        {"{\"session\": {\"seed\": 1, \"size\": \"8x8\", \"scene\": \"a\"}}", "line 1: the session's \"clock\""},
        {"{\"session\": {\"seed\": 1, \"size\": \"8x8\", \"scene\": \"a\", \"clock\": 0}, \"frame\": 0}", "line 1: a session line holds"},
        {"{\"frame\": 1, \"dt\": -0.1}", "line 1: \"dt\" must be a frame time"},
        {"{\"frame\": 1, \"resize\": \"640x\"}", "line 1: \"resize\" must be \"WIDTHxHEIGHT\""},
        {"{\"frame\": 1, \"scroll\": [1]}", "line 1: \"scroll\" must be a number or [x, y]"},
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
    // Asks the script directly, without Input, because the events themselves are wanted here and
    // not the state they lead to.
    parsed.value()->Poll(0, events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Tap);
    EXPECT_EQ(events[0].key, "Gallery/Easel");
    EXPECT_EQ(events[0].line, 2u);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::Dump);
    EXPECT_EQ(events[1].key, "s.json");
    EXPECT_EQ(events[1].line, 3u);
    // The second half sends a tap through Input, where it must count neither as a mouse press nor
    // as a key.
    Script("{\"frame\": 0, \"tap\": \"Gallery/Easel\"}\n");
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::anyKey());
}

// What a recorder writes reads back as the same session, frame times and events, with
// positions and scrolls exact to the float.
TEST_F(InputTest, WrittenLinesReadBackAsTheSameSessionFrameTimesAndEvents) {
    using K = InputEvent::Kind;
    // The defaults let each row below name only what its kind uses. Fields left out are also
    // compared after reading, apart from some positions, so the reader must give them the same
    // defaults.
    auto event = [](K kind, glm::vec2 position, int button = 0, int touchId = 0, std::string key = {}, glm::vec2 scroll = {}) {
        InputEvent e;
        e.kind = kind;
        e.position = position;
        e.button = button;
        e.touchId = touchId;
        e.key = std::move(key);
        e.scroll = scroll;
        return e;
    };
    // The values are picked to break a careless writer: 640.3333f and 1e-3f lose bits if printed
    // with too few digits, the text holds quotes and a letter outside ASCII, which need escaping
    // or encoding, and the scrolls come with and without a sideways part. Frames repeat and skip
    // numbers but never fall, as the parser demands.
    const std::vector<std::pair<uint64_t, InputEvent>> events{
        {0, event(K::MouseDown, {640.3333f, 0.1f})},
        {0, event(K::PointerMove, {641.0f, 1e-3f})},
        {2, event(K::MouseUp, {7.0f, 9.0f}, 1)},
        {2, event(K::TouchCancel, {3.5f, 4.25f}, 0, 2)},
        {3, event(K::Scroll, {}, 0, 0, {}, {0.0f, -1.0f})},
        {3, event(K::Scroll, {}, 0, 0, {}, {0.5f, 2.0f})},
        {4, event(K::KeyDown, {}, 0, 0, "left ctrl")},
        {4, event(K::Text, {}, 0, 0, "\"Sunset\" \u00e0 l'aube")},
        {5, event(K::Resize, {1024.0f, 600.0f})},
        {9, event(K::Quit, {})},
    };
    // The seed is above 2147483647 and the clock does not fit in 32 bits, so a reader that narrows
    // either to an int would fail the comparison.
    const ScriptedInput::Session session{.seed = 4000000000u, .width = 800, .height = 600, .scene = "Act1.1", .continueGame = true, .clockMs = 1798200000123};
    // The session line has to come first, or the parser refuses the text.
    std::string text = ScriptedInput::SessionLine(session) + "\n" + ScriptedInput::FrameTimeLine(0, 1.0f / 60.0f) + "\n";
    for (const auto& [frame, e] : events) {
        text += ScriptedInput::EventLine(frame, e) + "\n";
        // Adds one frame time after the second scroll, the only one with a sideways part. It
        // stands among the lines of frame 3, which keeps the frame numbers in order.
        if (frame == 3 && e.scroll.x != 0.0f) text += ScriptedInput::FrameTimeLine(3, 0.0337f) + "\n";
    }
    auto parsed = ScriptedInput::Parse(text);
    ASSERT_TRUE(parsed.ok()) << parsed.message() << "\n" << text;
    const ScriptedInput& script = **parsed;
    ASSERT_TRUE(script.session().has_value());
    EXPECT_EQ(script.session()->seed, session.seed);
    EXPECT_EQ(script.session()->width, 800);
    EXPECT_EQ(script.session()->height, 600);
    EXPECT_EQ(script.session()->scene, "Act1.1");
    EXPECT_TRUE(script.session()->continueGame);
    EXPECT_EQ(script.session()->clockMs, session.clockMs);
    // A frame time holds until another line changes it: the one set at frame 0 still applies in
    // frame 2, and the one set at frame 3 applies from there on, even in frame 900. Exact equality
    // is meant, since a replay with slightly different times would drift.
    EXPECT_EQ(script.FrameTime(2), 1.0f / 60.0f);
    EXPECT_EQ(script.FrameTime(3), 0.0337f);
    EXPECT_EQ(script.FrameTime(900), 0.0337f);

    std::vector<InputEvent> read;
    // One poll with a late frame number returns all events up to it, in script order. The last one
    // here is in frame 9.
    parsed.value()->Poll(100, read);
    ASSERT_EQ(read.size(), events.size());
    for (size_t i = 0; i < read.size(); ++i) {
        const InputEvent& want = events[i].second;
        EXPECT_EQ(read[i].kind, want.kind) << i;
        // These kinds were built without a position, so what the reader leaves there is not
        // compared. Resize stays in, as its position carries the width and height.
        if (want.kind != K::Scroll && want.kind != K::KeyDown && want.kind != K::Text && want.kind != K::Quit) {
            EXPECT_EQ(read[i].position, want.position) << i;
        }
        EXPECT_EQ(read[i].button, want.button) << i;
        EXPECT_EQ(read[i].touchId, want.touchId) << i;
        EXPECT_EQ(read[i].key, want.key) << i;
        EXPECT_EQ(read[i].scroll, want.scroll) << i;
    }
    // Without a frame time line there is no value at all, which lets the caller tell "not
    // recorded" from a time of zero.
    EXPECT_FALSE(ScriptedInput::Parse("{\"frame\": 0, \"quit\": true}").value()->FrameTime(0).has_value());
}

// "A" in the script answers to GetKey("a"), so case does not matter in key names. Three lines
// share frame 0, since only a falling frame number is refused.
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
    // A folder and a missing file get different messages, and both repeat the path as it was
    // given.
    for (const auto& c : cases) {
        auto r = ScriptedInput::Load(c.path);
        ASSERT_FALSE(r.ok()) << c.path;
        EXPECT_THAT(r.message(), ::testing::HasSubstr("the input script " + c.path + " " + c.error));
    }
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load opens the file.
    std::ofstream(dir.str() + "/late.jsonl") << "{\"frame\": 3, \"quit\": true}\n{\"frame\": 1, \"quit\": true}\n";
    auto late = ScriptedInput::Load(dir.str() + "/late.jsonl");
    ASSERT_FALSE(late.ok());
    // Errors found while parsing a loaded file have the file's name in front of the line, which
    // Parse alone cannot know.
    EXPECT_THAT(late.message(), ::testing::HasSubstr("late.jsonl: line 2: frame 1 comes before frame 3 of line 1"));
}

// Game code asks for buttons in every frame, so a misspelt name must not fill the log: the two
// calls together leave one error, and both simply read false.
TEST_F(InputTest, UnknownButtonIsLoggedOnceAndReadsFalse) {
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
}

} // namespace
} // namespace bm::test

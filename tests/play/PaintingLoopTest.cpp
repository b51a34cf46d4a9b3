// The whole painting loop in the gallery, played by the executable from a script of taps and
// pointer drags only: walk to the easel, paint two strokes in two colours, hang the painting,
// name it in the inspector; paint a second one, export it and trash it. Customers come in once
// a painting hangs; the seed fixes what they do.

#include "engine/data/FileUtil.h"
#include "engine/render/ImageCodec.h"
#include "game/evaluation/ColorIndex.h"
#include "tests/support/ExecutableRun.h"
#include "tests/support/TestGame.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace bm::test {
namespace {

using ::testing::HasSubstr;

// Script lines; frames are fixed (the headless step is fixed, the walks take the same frames
// every run).
class Script {
public:
    void Tap(int frame, const std::string& path) { Line(frame, "\"tap\": \"" + path + "\""); }
    void Text(int frame, const std::string& text) { Line(frame, "\"text\": \"" + text + "\""); }
    void Dump(int frame, const std::string& file) { Line(frame, "\"dump\": \"" + file + "\""); }
    void Quit(int frame) { Line(frame, "\"quit\": true"); }
    // A drag in screen pixels (y up) over `steps` frames, released two frames after.
    void Stroke(int frame, int x0, int y0, int x1, int y1, int steps = 10) {
        Line(frame, Pointer("down", x0, y0));
        for (int i = 1; i <= steps; ++i) Line(frame + i, Pointer("move", x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps));
        Line(frame + steps + 2, "\"pointer\": \"up\"");
    }
    std::string text() const { return text_; }

private:
    static std::string Pointer(const char* kind, int x, int y) {
        return "\"pointer\": \"" + std::string(kind) + "\", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y);
    }
    void Line(int frame, const std::string& body) { text_ += "{\"frame\": " + std::to_string(frame) + ", " + body + "}\n"; }
    std::string text_;
};

const std::string kEasel = "UI/Panels/Easel";
const std::string kInspector = "UI/Panels/Painting Inspector/Card";

TEST(PaintingLoop, PaintHangNameThenExportAndTrashASecondInTheGallery) {
    TempDir dir;
    Script s;
    s.Tap(600, "Easel/Canvas Holder");
    s.Tap(850, kEasel + "/Tool Column/Palette/Red");
    s.Stroke(860, 500, 300, 700, 400);
    s.Tap(880, kEasel + "/Tool Column/Palette/Blue");
    s.Stroke(890, 480, 600, 800, 200);
    s.Tap(920, kEasel + "/Action Column/Done");
    // the artist walks to the first slot; the inspector opens on the painting just hung
    s.Dump(1299, dir.str() + "/hung.json");
    s.Tap(1300, kInspector + "/Title");
    s.Text(1303, "Sunset");
    s.Tap(1310, kInspector + "/OK");
    // A second painting: the first customer, come in as soon as the first painting hung, stands
    // at slot 0, so it hangs in slot 1; it is exported (under its untitled name) and trashed.
    s.Tap(1500, "Easel/Canvas Holder");
    s.Tap(1950, kEasel + "/Tool Column/Palette/Green");
    s.Stroke(1960, 600, 200, 620, 600);
    s.Tap(2000, kEasel + "/Action Column/Done");
    s.Dump(2399, dir.str() + "/second.json");
    s.Tap(2400, kInspector + "/Export");
    s.Tap(2410, kInspector + "/Trash");
    s.Quit(2500);
    const std::string script = dir.str() + "/loop.jsonl", final = dir.str() + "/final.json", data = dir.str() + "/data";
    std::ofstream(script) << s.text();

    ExecutableRun r = RunExecutable("--headless --scene Act1.1 --seed 7 --input-script '" + script + "' --dump-state '" + final +
                                    "' --data-dir '" + data + "'");
    ASSERT_EQ(r.exitCode, 0) << r.console;
    EXPECT_THAT(r.log, HasSubstr("Painting placed in slot Slot 0"));
    EXPECT_THAT(r.log, HasSubstr("Painting placed in slot Slot 1"));
    EXPECT_THAT(r.log, HasSubstr("Session begun!"));
    EXPECT_THAT(r.console, ::testing::Not(HasSubstr("[error]")));

    auto read = [](const std::string& file) {
        auto text = ReadTextFile(file);
        EXPECT_TRUE(text.ok()) << file;
        return text.ok() ? nlohmann::json::parse(*text) : nlohmann::json();
    };
    // Hung and evaluated before it is named: both colours and the white ground are in it.
    nlohmann::json hung = read(dir.str() + "/hung.json")["slots"][0];
    ASSERT_TRUE(hung.is_object());
    EXPECT_EQ(hung["orientation"], "portrait");
    EXPECT_TRUE(hung["score"]["valid"]);
    EXPECT_EQ(hung["score"]["name"], "");
    const nlohmann::json& dominance = hung["score"]["colorDominance"];
    EXPECT_GT(dominance[ColorIndex::Red].get<double>(), 0.0);
    EXPECT_GT(dominance[ColorIndex::Blue].get<double>(), 0.0);
    EXPECT_GT(dominance[ColorIndex::White].get<double>(), 0.5);
    EXPECT_EQ(dominance[ColorIndex::Green].get<double>(), 0.0);
    EXPECT_TRUE(read(dir.str() + "/second.json")["slots"][1].is_object()) << "the second painting hangs before it is trashed";

    nlohmann::json state = read(final);
    ASSERT_EQ(state["slots"].size(), 8u);
    EXPECT_EQ(state["slots"][0]["name"], "Sunset");
    EXPECT_EQ(state["slots"][0]["score"]["name"], "Sunset");
    EXPECT_TRUE(state["slots"][0]["score"]["valid"]);
    for (size_t i = 1; i < 8; ++i) EXPECT_TRUE(state["slots"][i].is_null()) << "slot " << i;
    EXPECT_TRUE(state["easel"].is_null()) << "both paintings left the easel";

    // The export: the picture at the paint layer's size, under the painting's name.
    auto png = ReadBinaryFile(data + "/paintings/New Painting.png");
    ASSERT_TRUE(png.ok());
    auto image = ImageCodec::Decode(*png);
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image->width, 448);
    EXPECT_EQ(image->height, 576);
}

} // namespace
} // namespace bm::test

// A day in the first act played once, headless, by pointer and keyboard input only, with
// frame times that vary as a window's do, and recorded (InputRecorder): paint a picture at
// the easel, name and hang it, sell it to a customer's bid, live through the day's bills,
// leave a second picture on the easel; the game saves itself. Then the executable replays
// the recording from a fresh data folder to the same state dump, byte for byte, and
// continues the saved game to the same gallery.

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/data/FileUtil.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/TapTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/GameStateDump.h"
#include "game/state/Player.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveFile.h"
#include "game/ui/BidInstance.h"
#include "game/ui/BillsInstance.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"
#include "tests/support/ExecutableRun.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace bm::test {
namespace {

constexpr uint32_t kSessionSeed = 3;
const std::string kSessionEasel = "UI/Panels/Easel";
const std::string kSessionInspector = "UI/Panels/Painting Inspector/Card";

// What the played session left behind for the tests.
struct PlayedSession {
    std::unique_ptr<TempDir> dir;
    std::string recording;  // the input script
    std::string dump;       // the state dump at the recording's end
    std::string savedData;  // the data folder as the game was quit
    nlohmann::json save;    // the save file then, as JSON
    std::string failure;    // empty when the session played through
};

struct SessionRenderer {
    SessionRenderer() { ok = Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = BRUSHMONGER_SOURCE_ASSETS}).ok(); }
    ~SessionRenderer() { Renderer::Shutdown(); }
    bool ok = false;
};

// Plays the session; stops at the first step that does not come about.
class SessionPlayer {
public:
    explicit SessionPlayer(const std::string& recording)
        : game_({.startScene = "Act1.1", .seed = kSessionSeed, .frameTime = [this](uint64_t f) { return FrameTime(f); }, .recordInput = recording}) {}

    std::string Play() {
        if (!game_.booted()) return "boot: " + game_.bootError();
        game_.StepSeconds(3.0f); // the artist follows the pointer after 10 in-game minutes
        if (auto err = Paint(30, 30); !err.empty()) return err;
        game_.StepSeconds(10.0f); // a long look at it
        if (auto err = Tap(kSessionEasel + "/Action Column/Done"); !err.empty()) return err;
        if (!StepUntil([] { return TapTarget::Resolve(kSessionInspector + "/Title", 0).ok(); }, 30.0f)) return "the inspector did not open";
        game_.Step(30);
        if (auto err = Tap(kSessionInspector + "/Title"); !err.empty()) return err;
        game_.Type("Harbour");
        game_.Step(3);
        if (auto err = Tap(kSessionInspector + "/OK"); !err.empty()) return err;

        SpeechBubbleManager* feed = UISystem::instance()->speechManager.Get();
        BidInstance* bid = nullptr;
        if (!StepUntil([&] { return (bid = FindInFeed<BidInstance>(feed)) != nullptr; }, 150.0f))
            return "no customer bid; the game: " + GameStateDump::Text(Time::frameCount);
        game_.Step(40); // the card opens
        if (!bid->acceptButton.Get()) return "the bid card has no accept button";
        ClickAt(WidgetCentre(bid->acceptButton.Get()));
        if (!StepUntil([] { return !Player::Instance()->GetHistoricalPaintings().empty(); }, 20.0f)) return "the painting was not sold";

        fast_ = true; // the rest of the day at up to a third of a second a frame
        if (!StepUntil([&] { return FindInFeed<BillsInstance>(feed) != nullptr; }, 400.0f)) return "no bills at the end of the day";
        fast_ = false;
        game_.Step(60);

        // A second picture, left on the easel: leaving it saves.
        if (auto err = Paint(3, 12); !err.empty()) return err;
        if (auto err = Tap(kSessionEasel + "/Portrait Close"); !err.empty()) return err;
        game_.Step(60);
        if (!StepUntil([] { return !Player::Instance()->IsSaving; }, 10.0f)) return "the save did not end";
        return {};
    }

    void Finish(PlayedSession& out) {
        if (Status s = game_.FinishRecording(); !s) out.failure = s.message();
        out.dump = GameStateDump::Text(Time::frameCount);
        SaveFile::Loaded loaded = SaveFile(Player::SaveFilePath()).Read();
        out.save = SaveCodec::ToJson(loaded.data);
        std::filesystem::copy(game_.dataDir(), out.savedData, std::filesystem::copy_options::recursive);
    }

private:
    // Frame times of a window: uneven, and long ones while the day runs on.
    float FrameTime(uint64_t frame) const {
        static constexpr std::array<float, 5> even{1.0f / 60, 1.0f / 45, 1.0f / 90, 1.0f / 30, 0.021f};
        static constexpr std::array<float, 3> slow{0.1f, 0.3f, 0.2f};
        return fast_ ? slow[frame % slow.size()] : even[frame % even.size()];
    }

    template <typename F> bool StepUntil(F done, float seconds) {
        const double until = Time::unscaledTime + seconds;
        while (Time::unscaledTime < until) {
            if (done()) return true;
            game_.Step();
        }
        return done();
    }

    template <typename Card> static Card* FindInFeed(SpeechBubbleManager* feed) {
        for (const auto& r : feed->instances)
            if (auto* c = dynamic_cast<Card*>(r.Get())) return c;
        return nullptr;
    }

    static glm::vec2 WidgetCentre(Component* c) {
        auto corners = static_cast<RectTransform*>(c->transform())->GetWorldCorners();
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }

    void ClickAt(glm::vec2 p) {
        game_.MoveTo(p.x, p.y);
        game_.Step();
        game_.Press(p.x, p.y);
        game_.Step();
        game_.Release();
        game_.Step();
    }

    // A click where a scripted tap on `path` would land.
    std::string Tap(const std::string& path) {
        const int mask = (1 << LayerMask::NameToLayer("Walkable")) | (1 << LayerMask::NameToLayer("Interactable"));
        auto point = TapTarget::Resolve(path, mask);
        if (!point) return point.message();
        ClickAt(*point);
        return {};
    }

    // Walks to the easel and paints `strokes` strokes of `steps` frames in changing colours.
    std::string Paint(int strokes, int steps) {
        if (auto err = Tap("Easel/Canvas Holder"); !err.empty()) return err;
        if (!StepUntil([] { return TapTarget::Resolve(kSessionEasel + "/Tool Column/Palette/Red", 0).ok(); }, 30.0f)) return "the easel did not open";
        game_.Step(30);
        static constexpr std::array<const char*, 8> colours{"Black", "Red", "Yellow", "Blue", "Green", "Orange", "Purple", "Pink"};
        for (int i = 0; i < strokes; ++i) {
            if (auto err = Tap(kSessionEasel + "/Tool Column/Palette/" + colours[static_cast<size_t>(i) % colours.size()]); !err.empty()) return err;
            const float x0 = 480.0f + static_cast<float>((i * 67) % 320), y0 = 180.0f + static_cast<float>((i * 131) % 440);
            const float x1 = 480.0f + static_cast<float>((i * 151 + 90) % 320), y1 = 180.0f + static_cast<float>((i * 89 + 200) % 440);
            game_.MoveTo(x0, y0);
            game_.Step();
            game_.Press(x0, y0);
            game_.Step();
            game_.DragTo(x1, y1, steps);
            game_.Release();
            game_.Step(2);
        }
        return {};
    }

    bool fast_ = false;
    TestGame game_;
};

class RecordedSession : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        played_ = new PlayedSession();
        played_->dir = std::make_unique<TempDir>();
        played_->recording = played_->dir->str() + "/session.jsonl";
        played_->savedData = played_->dir->str() + "/saved";
        SessionRenderer renderer;
        if (!renderer.ok) {
            played_->failure = "no headless renderer";
            return;
        }
        SessionPlayer player(played_->recording);
        played_->failure = player.Play();
        if (played_->failure.empty()) player.Finish(*played_);
    }
    static void TearDownTestSuite() {
        delete played_;
        played_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(played_->failure.empty()) << played_->failure; }

    static std::string Path(const std::string& name) { return played_->dir->str() + "/" + name; }
    // Replays `script` headless from a fresh data folder; the state dump's text.
    static std::string Replay(const std::string& script, const std::string& extra = "") {
        const std::string dump = Path("replayed.json");
        std::filesystem::remove(dump);
        ExecutableRun r = RunExecutable("--headless --no-render --input-script '" + script + "' --dump-state '" + dump + "' " + extra);
        EXPECT_EQ(r.exitCode, 0) << r.console;
        auto text = ReadTextFile(dump);
        return text.ok() ? *text : std::string();
    }
    static nlohmann::json Json(const std::string& text) { return nlohmann::json::parse(text, nullptr, false); }

    static PlayedSession* played_;
};

PlayedSession* RecordedSession::played_ = nullptr;

TEST_F(RecordedSession, TheSessionHappenedAsScripted) {
    const nlohmann::json state = Json(played_->dump);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["scene"], "Act1.1");
    ASSERT_EQ(state["soldPaintings"].size(), 1u);
    EXPECT_EQ(state["soldPaintings"][0]["name"], "Harbour");
    EXPECT_TRUE(state["easel"].is_object()) << "the second picture waits on the easel";
    EXPECT_GT(state["balance"]["settled"]["Sales"].get<int>(), 0) << "the bills settled the sale";
    EXPECT_FALSE(state["balance"]["running"].contains("Sales")) << "the next day has only its expenses";
}

TEST_F(RecordedSession, AReplayFromAFreshDataFolderEndsInTheSameState) {
    std::ifstream in(played_->recording);
    std::string first;
    std::getline(in, first);
    const nlohmann::json session = Json(first)["session"];
    EXPECT_EQ(session["seed"], kSessionSeed);
    EXPECT_EQ(session["scene"], "Act1.1");
    EXPECT_EQ(session["size"], "1280x720");

    EXPECT_EQ(Replay(played_->recording, "--data-dir '" + Path("replay-data") + "'"), played_->dump);
    SaveFile::Loaded replayed = SaveFile(Path("replay-data") + "/save/savedata.sav").Read();
    EXPECT_EQ(SaveCodec::ToJson(replayed.data), played_->save) << "the replay saved the same game";
}

// The replay follows what the recording says: another seed, or one frame time changed,
// gives another session.
TEST_F(RecordedSession, AnotherSeedOrFrameTimeGivesAnotherSession) {
    EXPECT_NE(Replay(played_->recording, "--seed " + std::to_string(kSessionSeed + 1)), played_->dump);

    std::ifstream in(played_->recording);
    std::ostringstream changed;
    std::string line;
    bool done = false;
    while (std::getline(in, line)) {
        const nlohmann::json j = Json(line);
        if (!done && j.contains("dt") && j["frame"].get<uint64_t>() > 100) {
            line = ScriptedInput::FrameTimeLine(j["frame"].get<uint64_t>(), j["dt"].get<float>() * 2.0f);
            done = true;
        }
        changed << line << '\n';
    }
    ASSERT_TRUE(done);
    const std::string other = Path("changed.jsonl");
    std::ofstream(other) << changed.str();
    EXPECT_NE(Replay(other), played_->dump);
}

// Quit, then continue the saved game: the same walls, easel painting with its strokes,
// money, fame, tools and sold paintings. The act's start settles the running balance (the
// day's expenses, already booked at 21:00) and books the new day's.
TEST_F(RecordedSession, ContinuingTheSavedGameGivesBackTheSameGallery) {
    const std::string dump = Path("continued.json");
    ExecutableRun r = RunExecutable("--headless --no-render --continue --frames 240 --data-dir '" + played_->savedData + "' --dump-state '" + dump + "'");
    ASSERT_EQ(r.exitCode, 0) << r.console;
    auto text = ReadTextFile(dump);
    ASSERT_TRUE(text.ok());
    const nlohmann::json continued = Json(*text), quit = Json(played_->dump);
    for (const char* key : {"scene", "slots", "easel", "money", "fame", "soldPaintings"}) EXPECT_EQ(continued[key], quit[key]) << key;
    EXPECT_EQ(continued["balance"]["settled"], quit["balance"]["running"]);

    // The continued game's own saves hold what it restored, the easel's strokes and the
    // tools among them.
    SaveFile::Loaded again = SaveFile(played_->savedData + "/save/savedata.sav").Read();
    const nlohmann::json resaved = SaveCodec::ToJson(again.data);
    ASSERT_TRUE(played_->save["easelPainting"]["hasPainting"].get<bool>());
    for (const auto& [key, value] : played_->save.items())
        if (key != "runningBalance" && key != "lastWeekBudget") {
            EXPECT_EQ(resaved[key], value) << key;
        }
    EXPECT_EQ(resaved["lastWeekBudget"], played_->save["runningBalance"]);
}

} // namespace
} // namespace bm::test

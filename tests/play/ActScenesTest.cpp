// The galleries of the second and third acts, headless: each one holds what an act needs, its
// opening view shows every wall slot, customers of its crowd walk in along the entrance path
// and look at the paintings on the walls, and the day ends; a game saved in one continues
// with the same walls.

#include "tests/support/TestGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "game/agents/AIAgentStorage.h"
#include "game/agents/AICustomerController.h"
#include "game/agents/AgentSpawner.h"
#include "game/agents/Exit.h"
#include "game/agents/InteractableBed.h"
#include "game/agents/InteractableEasel.h"
#include "game/agents/InteractablePainting.h"
#include "game/agents/InteractableRegister.h"
#include "game/agents/NavPath.h"
#include "game/audio/MusicControl.h"
#include "game/common/Faction.h"
#include "game/economy/PlayerEconomy.h"
#include "game/camera/CameraController.h"
#include "game/painting/Painting.h"
#include "game/painting/PaintingSlotIndexer.h"
#include "game/progression/ActManager.h"
#include "game/progression/BasicProgressionTracker.h"
#include "game/progression/WinProgressionTracker.h"
#include "game/progression/DayCycle.h"
#include "game/state/Player.h"
#include "game/state/SaveFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <set>
#include <string>

namespace bm::test {
namespace {

// Ties the renderer's lifetime to a scope. A constructor cannot use ASSERT_TRUE, so the result of
// Init is kept in `ok`, which SetUp and the save test check before they boot a game.
struct ActsRenderer {
    ActsRenderer() { ok = Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = BRUSHMONGER_SOURCE_ASSETS}).ok(); }
    ~ActsRenderer() { Renderer::Shutdown(); }
    bool ok = false;
};

// What one act's scene should contain. `base`, `first` and `second` are compared with the
// spawner's category names, while the Faction values are compared with the progression tracker:
// both of them for an act two scene, `faction1` alone for an act three scene.
struct ActCase {
    const char* scene;
    const char* base;   // the crowd's first customers
    const char* first;  // the act's two factions
    const char* second;
    const char* song;
    const char* shot;   // the screenshots' name
    Faction faction1, faction2;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its scene instead
// of dumping the struct's bytes.
void PrintTo(const ActCase& act, std::ostream* os) { *os << act.scene; }

// The form of the scene name matters. Its "Act2" prefix picks which tracker is expected, the text
// from its fourth character names the winning scene, and its dot is cut out to make the test's
// name.
const ActCase kActs[] = {
    {"Act2.1", "Pleb", "Minimalist", "Expressionist", "Music/Modern", "25-act2.1-loft", Faction::Minimalist, Faction::Expressionist},
    {"Act2.2", "Pleb", "Designer", "Aristocrat", "Music/Designer", "25-act2.2-boutique", Faction::Designer, Faction::Aristocrat},
    {"Act3.1", "Hipster", "Minimalist", "Expressionist", "Music/Minimalism", "25-act3.1-white-cube", Faction::Minimalist, Faction::Expressionist},
    {"Act3.2", "Hipster", "Expressionist", "Minimalist", "Music/Punk", "25-act3.2-warehouse", Faction::Expressionist, Faction::Minimalist},
    {"Act3.3", "Hipster", "Designer", "Aristocrat", "Music/Designer", "25-act3.3-tower", Faction::Designer, Faction::Aristocrat},
    {"Act3.4", "Hipster", "Aristocrat", "Designer", "Music/Aristocrat", "25-act3.4-salon", Faction::Aristocrat, Faction::Designer},
};

// Asks for mesh within 0.2 of the point, so a marker slightly off the floor still passes, while
// one inside a wall or furniture by more than that fails.
bool OnNavMesh(const glm::vec3& p) { return NavSystem::FindNearestPoint(p, 0.2f, NavAreas::AllAreas).has_value(); }
std::string At(const glm::vec3& p) { return std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z); }

// Gives null when the slot's object is not an InteractablePainting. The indexer is looked up again
// on each call, so this still finds the right slots after a scene is reloaded, but the loaded
// scene must have an indexer.
InteractablePainting* SlotAt(size_t i) {
    return dynamic_cast<InteractablePainting*>(FindObjectOfType<PaintingSlotIndexer>()->Slot(i));
}

// A finished painting of two colour bands with a score customers can judge, hung in slot `i`.
Painting* HangIn(size_t i, const std::string& title, Color32 a, Color32 b, bool portrait = true) {
    // The new painting takes its mesh and material from the easel, so the scene must hold one with
    // both set. TheRoomHoldsWhatAnActNeeds checks that for the scenes used here.
    auto* easel = FindObjectOfType<InteractableEasel>();
    // The texture's shape follows the flag: 64 x 80 for a portrait, 80 x 64 for a landscape. In a
    // portrait, columns 0 to 31 get colour `a` and columns 32 to 63 get `b`.
    const int w = portrait ? 64 : 80, h = portrait ? 80 : 64;
    auto texture = std::make_shared<Texture2D>(w, h);
    std::vector<Color32> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y * w + x)] = (x < w / 2) ? a : b;
    texture->SetPixels32(px);
    texture->Apply();
    PaintingScore score;
    score.valid = true;
    score.name = title;
    score.originality = 0.7f;
    score.colorComplexity = 0.4f;
    score.brushLength = 0.3f;
    score.brushTime = 0.4f;
    score.brushVelocity = 0.3f;
    score.timeSpent = 200.0f;
    score.brushStrokes = 0.6f;
    score.basePrice = 150.0f;
    // The three shares set below add up to 1 (0.3 + 0.35 + 0.35). They are fixed and not computed
    // from `a` and `b`, so paintings hung here differ in title, picture and shape but have equal
    // scores.
    score.colorDominance.assign(25, 0.0f);
    score.colorDominance[0] = 0.3f;
    score.colorDominance[4] = 0.35f;
    score.colorDominance[17] = 0.35f;
    Painting* p = Painting::Create(easel->canvasMesh, *easel->canvasMaterial, texture, score);
    // Set before the painting is put in the slot and handed to UpdateFrame, so that both already
    // receive it with its final orientation.
    p->isPortrait = portrait;
    SlotAt(i)->GetContainer().PutPainting(p);
    SlotAt(i)->UpdateFrame(p);
    return p;
}

class ActScenes : public ::testing::TestWithParam<ActCase> {
protected:
    // A fatal failure here keeps the test body from running, so the bodies can use `game` without
    // checking that it booted.
    void SetUp() override {
        ASSERT_TRUE(renderer.ok);
        game.emplace(TestGameOptions{.startScene = GetParam().scene});
        ASSERT_TRUE(game->booted()) << game->bootError();
        game->Step(3);
    }
    // Steps the game until `done` holds, for at most `seconds` * 60 steps: 2.0f allows 120. The
    // predicate is asked before each step and once more after the last, so a condition that
    // already holds costs no step. It may run many times, and callers also use it to capture what
    // they found.
    template <typename F> bool StepUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            game->Step();
        }
        return done();
    }
    // A screenshot for people when BM_SHOTS names a folder; with a wall slot, from a camera
    // placed in the room in front of it for this one frame.
    void Shot(const std::string& name, Transform* slot = nullptr) {
        if (const char* dir = std::getenv("BM_SHOTS")) {
            Transform* cam = Camera::main()->transform();
            // The camera's pose is put back after the picture, so a run with BM_SHOTS set goes on
            // from the same view as a run without it.
            const glm::vec3 wasAt = cam->GetPosition();
            const glm::quat wasTurned = cam->GetRotation();
            if (slot) {
                const glm::vec3 p = slot->GetPosition();
                const glm::vec3 front = -slot->Forward(); // slots face the room along -Z
                // For a slot at (0, 2, 0) with Forward (0, 0, 1), the camera stands at (0, 3, -5)
                // and looks at (0, 1.2, -0.8), a little in front of and below the painting, which
                // brings a visitor standing there into the picture.
                cam->SetPosition(p + front * 5.0f + glm::vec3(0.0f, 1.0f, 0.0f));
                cam->LookAt(p + front * 0.8f - glm::vec3(0.0f, 0.8f, 0.0f));
            }
            // Draws the current state without a game step, so nobody moves and no game time passes
            // between placing the camera and taking the picture.
            Renderer::DrawFrame();
            EXPECT_TRUE(Renderer::WriteScreenshot(std::string(dir) + "/" + name + ".png").ok());
            cam->SetPosition(wasAt);
            cam->SetRotation(wasTurned);
        }
    }

    // Must stay declared before `game`: members are destroyed in reverse order, so the game and
    // its objects go while the renderer is still up.
    ActsRenderer renderer;
    std::optional<TestGame> game;
};

TEST_P(ActScenes, TheRoomHoldsWhatAnActNeeds) {
    const ActCase& act = GetParam();
    auto* indexer = FindObjectOfType<PaintingSlotIndexer>();
    ASSERT_NE(indexer, nullptr);
    ASSERT_GE(indexer->Count(), 8u);
    // A set, so that an object listed under two indices shows up as a size smaller than Count().
    std::set<InteractablePainting*> distinct;
    int twoFrames = 0;
    for (size_t i = 0; i < indexer->Count(); ++i) {
        SCOPED_TRACE(i);
        InteractablePainting* slot = SlotAt(i);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->gameObject()->name, "Slot " + std::to_string(i)) << "the indexer keeps the slots in order";
        distinct.insert(slot);
        twoFrames += slot->SwitchFrame();
        EXPECT_TRUE(OnNavMesh(slot->interactionPoint())) << "the artist and the customers can stand at it";
        EXPECT_TRUE(slot->cameraViewPoint) << "the camera has a place to look from";
    }
    EXPECT_EQ(distinct.size(), indexer->Count());
    EXPECT_GE(twoFrames, 2);
    // Equal counts mean that the player's list of paintings to interact with has neither missed a
    // slot nor kept extra entries.
    EXPECT_EQ(Player::Instance()->CurrentlyInteractiablePaintings.size(), indexer->Count());

    auto* easel = FindObjectOfType<InteractableEasel>();
    ASSERT_NE(easel, nullptr);
    EXPECT_TRUE(easel->canvasMesh && easel->canvasMaterial && easel->camPlacementPoint);
    // The list's explicit element type brings three different classes to their common base. A
    // thing absent from the scene arrives as null and stops the test at the assertion below.
    for (AgentInteractable* thing : std::initializer_list<AgentInteractable*>{easel, FindObjectOfType<InteractableRegister>(),
                                                                              FindObjectOfType<InteractableBed>()}) {
        ASSERT_NE(thing, nullptr);
        EXPECT_TRUE(OnNavMesh(thing->interactionPoint())) << thing->gameObject()->name << " at " << At(thing->interactionPoint());
    }
    GameObject* exit = GameObject::FindWithTag("Exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_NE(exit->GetComponent<Exit>(), nullptr);
    EXPECT_TRUE(OnNavMesh(exit->transform()->GetPosition()));

    // The crowd: every category the spawner names has customers in the catalogue.
    auto* spawner = FindObjectOfType<AgentSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->baseCustomerCategory, act.base);
    EXPECT_EQ(spawner->firstCustomerCategory, act.first);
    EXPECT_EQ(spawner->secondCustomerCategory, act.second);
    // The dot at the end of the prefix makes the whole category name match: "Customer.Pleb." does
    // not accept a category that merely begins with "Pleb".
    for (const std::string& category : {spawner->baseCustomerCategory, spawner->firstCustomerCategory, spawner->secondCustomerCategory}) {
        const std::string prefix = "Customer." + category + ".";
        EXPECT_FALSE(spawner->storage->ListMatchingAgents([&](const std::string& n) { return n.starts_with(prefix); }).empty()) << category;
    }
    EXPECT_FALSE(spawner->playerExpenses.empty());

    // The tracker: an act two calls one visitor per faction, a final act wins on its faction.
    GameObject* manager = ActManager::inst()->gameObject();
    if (std::string(act.scene).starts_with("Act2")) {
        auto* tracker = manager->GetComponent<BasicProgressionTracker>();
        ASSERT_NE(tracker, nullptr);
        EXPECT_EQ(tracker->faction1, act.faction1);
        EXPECT_EQ(tracker->faction2, act.faction2);
        EXPECT_TRUE(tracker->useTwoAgents);
        // With two agents in use, equal names would mean the same visitor for both factions.
        EXPECT_NE(tracker->agentName, tracker->agentNameAdditional);
        EXPECT_EQ(tracker->loseSceneName, "ActLoseBroke");
    } else {
        auto* tracker = manager->GetComponent<WinProgressionTracker>();
        ASSERT_NE(tracker, nullptr);
        EXPECT_EQ(tracker->faction, act.faction1);
        // "Act3.1" without its first three characters is "3.1", so the expected scene is
        // "ActWin3.1".
        EXPECT_EQ(tracker->winLevelName, "ActWin" + std::string(act.scene).substr(3));
        EXPECT_EQ(tracker->loseLevelName, "ActLoseBroke");
    }
    auto* music = FindObjectOfType<MusicControl>();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->song, nullptr);
    EXPECT_EQ(music->song->name, act.song);

    // The opening view, once the camera rests on it, shows every wall slot.
    CameraController* cam = CameraController::main();
    ASSERT_NE(cam, nullptr);
    // Waits at most 1800 steps. The camera being at rest is not enough by itself: the time
    // condition also holds the test back until the door is open, which the waypoint check below
    // depends on.
    ASSERT_TRUE(StepUntil([&] { return !cam->IsGliding() && Time::time > 6.0f; }, 30.0f));
    // By now the street door is open: the entrance walk's waypoints are all on the floor.
    ASSERT_NE(ActManager::inst(), nullptr);
    auto* path = ActManager::inst()->GetComponentInChildren<agents::NavPath>();
    ASSERT_NE(path, nullptr);
    ASSERT_GE(path->path.size(), 2u);
    for (const auto& point : path->path) EXPECT_TRUE(point && OnNavMesh(point->GetPosition())) << "a waypoint off the floor: " << (point ? At(point->GetPosition()) : "none");
    Camera* camera = Camera::main();
    for (size_t i = 0; i < indexer->Count(); ++i) {
        // A positive z means that the slot lies in front of the camera. Without that test, a point
        // behind it could project to coordinates inside the picture and pass. The slot's position
        // is what is tested, not the edges of its frame.
        const glm::vec3 s = camera->WorldToScreenPoint(SlotAt(i)->transform()->GetPosition());
        EXPECT_TRUE(s.z > 0 && s.x > 0 && s.x < camera->pixelWidth() && s.y > 0 && s.y < camera->pixelHeight())
            << "slot " << i << " at " << s.x << ", " << s.y;
    }
    Shot(std::string(act.shot) + "-opening");
    EXPECT_FALSE(game->log().Contains(LogLevel::Error, ""));
}

// Paintings go up; customers of the act's crowd come in along the path one at a time, look
// at the paintings on the walls; at 19:00 the day ends.
TEST_P(ActScenes, CustomersComeInAndLookAtTheWallsUntilTheDayEnds) {
    const ActCase& act = GetParam();
    auto* indexer = FindObjectOfType<PaintingSlotIndexer>();
    // Count() is unsigned, so the indexer must not be empty. Slots 0, 2 and `last` are three
    // different walls from four slots upwards; with eight they are 0, 2 and 7.
    const size_t last = indexer->Count() - 1;
    HangIn(0, "Tide", {200, 70, 50, 255}, {50, 90, 190, 255});
    HangIn(2, "Field", {70, 160, 80, 255}, {230, 200, 70, 255}, false);
    HangIn(last, "Night", {40, 40, 90, 255}, {220, 210, 180, 255});
    // Holds the slots' transforms, not the paintings', because a customer's look target is
    // compared with these and is later asked for its InteractablePainting.
    const std::set<Transform*> hung{SlotAt(0)->transform(), SlotAt(2)->transform(), SlotAt(last)->transform()};
    auto* spawner = FindObjectOfType<AgentSpawner>();
    // No step has run since the paintings were hung, so the flag has to be clear already, without
    // waiting for a frame.
    ASSERT_FALSE(spawner->waitForFirstPainting) << "the first painting starts the crowd";

    // A reference to the player's own list, so that the waits below see customers who arrive
    // later.
    auto& customers = Player::Instance()->CurrentlyActiveCustomers;
    ASSERT_TRUE(StepUntil([&] { return !customers.empty(); }, 2.0f));
    AICustomerController* first = customers.front().Get();
    EXPECT_TRUE(first->qualifiedName.starts_with(std::string("Customer.") + act.base + ".")) << first->qualifiedName;
    // Twenty steps are a third of a second at 60 steps a second, soon enough to find the first
    // customer still on the way in.
    game->Step(20);
    EXPECT_EQ(first->CurrentStateName(), "Entrance");
    EXPECT_TRUE(GameObject::FindWithTag("Exit")->GetComponent<Exit>()->locked) << "one at a time through the door";

    // Someone ends up in front of one of the hung paintings.
    AICustomerController* viewer = nullptr;
    // The predicate stores its finding in `viewer`. References whose customer is gone give null
    // and are skipped, as are customers looking at nothing. If several qualify in the same step,
    // the last in the list is taken. The limit is 9000 steps.
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const auto& ref : customers)
                if (AICustomerController* c = ref.Get(); c && c->CurrentLookTarget() && hung.contains(c->CurrentLookTarget())) viewer = c;
            return viewer != nullptr;
        },
        150.0f))
        << "nobody looked at a painting";
    Transform* target = viewer->CurrentLookTarget();
    // A customer gets a look target before arriving at it, so reaching it is a separate wait. The
    // target was read once above: this customer has to come within 0.6 of that painting's standing
    // point.
    ASSERT_TRUE(StepUntil([&] { return glm::distance(viewer->transform()->GetPosition(),
                                                     target->GetComponent<InteractablePainting>()->interactionPoint()) < 0.6f; },
                          30.0f))
        << "the viewer reaches the painting";
    Shot(std::string(act.shot) + "-customer", target);

    // On to just before 19:00: the day ends.
    DayCycle* day = DayCycle::instance();
    ASSERT_NE(day, nullptr);
    // 19/24 of a day, less one second: with a day of 240 seconds that is 190 - 1 = 189. The clock
    // then passes 19:00 by running, well inside the three seconds allowed below.
    day->currentTime = day->secondsPerDay * 19.0 / 24.0 - 1.0;
    ASSERT_TRUE(StepUntil([&] { return game->log().Contains("DAY ends!"); }, 3.0f));
    EXPECT_FALSE(game->log().Contains(LogLevel::Error, ""));
}

INSTANTIATE_TEST_SUITE_P(Acts, ActScenes, ::testing::ValuesIn(kActs),
                         [](const ::testing::TestParamInfo<ActCase>& info) {
                             std::string name = info.param.scene;
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so "Act2.1" becomes "Act21". A scene name without
                             // a dot would make erase throw.
                             name.erase(name.find('.'), 1);
                             return name;
                         });

// The act saves itself when it starts; a game saved with paintings on its walls continues in
// the same act with the same walls.
TEST(ActSave, AGameSavedInTheLoftContinuesWithTheSameWalls) {
    ActsRenderer renderer;
    ASSERT_TRUE(renderer.ok);
    TestGame game{{.startScene = "Act2.1"}};
    ASSERT_TRUE(game.booted()) << game.bootError();
    game.Step(3);
    Player* player = Player::Instance();
    // Waits up to 30 steps for the save to finish. If it is still not done, the loop ends anyway
    // and the checks on the file report it.
    for (int i = 0; i < 30 && player->IsSaving; ++i) game.Step();
    ASSERT_TRUE(SaveFile(Player::SaveFilePath()).Exists()) << "the act's start is saved";
    EXPECT_EQ(SaveFile(Player::SaveFilePath()).Read().data.sceneName, "Act2.1");

    const size_t last = FindObjectOfType<PaintingSlotIndexer>()->Count() - 1;
    HangIn(1, "Quiet", {230, 230, 225, 255}, {30, 30, 30, 255});
    HangIn(last, "Loud", {220, 60, 40, 255}, {250, 200, 40, 255}, false);
    player->economy()->SetMoney(640);
    player->SaveGame();
    // The file already holds the save from the act's start, so reading it before this one finishes
    // could bring back the older state, without the paintings.
    for (int i = 0; i < 30 && player->IsSaving; ++i) game.Step();
    const SaveData disk = SaveFile(Player::SaveFilePath()).Read().data;
    EXPECT_EQ(disk.sceneName, "Act2.1");
    ASSERT_EQ(disk.scenePaintings.size(), 2u);
    // The saved list is expected in slot order, so slot 1 comes before the last slot.
    EXPECT_EQ(disk.scenePaintings[0].index, 1);
    EXPECT_EQ(static_cast<size_t>(disk.scenePaintings[1].index), last);

    // Spoils the money in memory, so that finding 640 after the load proves it came from the file.
    // The flag has to be set before LoadScene, as it asks the starting scene to restore the save.
    player->economy()->SetMoney(3);
    player->ShouldInitializeFromSave = true;
    ASSERT_TRUE(game.LoadScene("Act2.1"));
    game.Step(3);
    EXPECT_EQ(player->economy()->money(), 640);
    // SlotAt looks the slots up in the newly loaded scene. Walls that were bare when saved must be
    // bare again, which catches a painting restored twice or into the wrong slot.
    for (size_t i = 0; i <= last; ++i) {
        SCOPED_TRACE(i);
        Painting* p = SlotAt(i)->GetContainer().GetPainting();
        if (i == 1) {
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->score().name, "Quiet");
            EXPECT_TRUE(p->isPortrait);
        } else if (i == last) {
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->score().name, "Loud");
            EXPECT_FALSE(p->isPortrait);
        } else {
            EXPECT_EQ(p, nullptr);
        }
    }
}

} // namespace
} // namespace bm::test

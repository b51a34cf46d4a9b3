// The first act, headless: the studio-gallery's set-up, the artist walking and using the
// easel and the bed from scripted clicks, the wall slots, the highlight, the doors and the
// avatar swap.

#include "tests/support/TestGame.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/agents/AgentActionQueue.h"
#include "game/agents/AgentActionSystem.h"
#include "game/agents/AgentStateSequence.h"
#include "game/agents/Door.h"
#include "game/agents/Exit.h"
#include "game/agents/InteractableBed.h"
#include "game/agents/InteractableEasel.h"
#include "game/agents/InteractablePainting.h"
#include "game/agents/InteractableRegister.h"
#include "game/agents/MainCharacterController.h"
#include "game/agents/NavPath.h"
#include "game/agents/OpenDelay.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraTravelNodes.h"
#include "game/camera/InitialCameraPanTrigger.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/CanvasPainterUI.h"
#include "game/painting/Painting.h"
#include "game/painting/PaintingSlotIndexer.h"
#include "game/platform/AvatarSelection.h"
#include "game/progression/ActManager.h"
#include "game/progression/DayCycle.h"
#include "game/scenes/GameStateDump.h"
#include "game/state/Player.h"
#include "game/ui/UISystem.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace bm::test {
namespace {

// The scene's materials need the renderer's shaders and the camera its screen size.
struct GalleryRenderer {
    // A constructor cannot use ASSERT_TRUE, so the result is kept in ok and SetUp checks it. The
    // default value of ok is set before this body runs, so the assignment here is the one that
    // lasts.
    GalleryRenderer() { ok = Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = BRUSHMONGER_SOURCE_ASSETS}).ok(); }
    ~GalleryRenderer() { Renderer::Shutdown(); }
    bool ok = false;
};

class Gallery : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so the tests use artist and
    // controller without checking them again. Both are plain pointers into the loaded scene, so a
    // test that loads a scene itself has to look them up afresh.
    void SetUp() override {
        ASSERT_TRUE(renderer.ok);
        ASSERT_TRUE(game.booted()) << game.bootError();
        artist = GameObject::FindWithTag("Player");
        ASSERT_NE(artist, nullptr);
        controller = artist->GetComponent<MainCharacterController>();
        ASSERT_NE(controller, nullptr);
    }

    // Steps until the artist follows the pointer (10 in-game minutes after the act starts) and
    // the opening pan has come to rest, so screen points of the world stay where they are.
    void WaitUntilAwake() {
        // A missing movement controller counts as asleep, so callers may dereference it once this
        // wait has passed.
        auto asleep = [&] { return !controller->movementController || controller->movementController->frozen; };
        // With no main camera controller this counts as not panning, so the wait then depends on
        // the artist alone.
        auto panning = [] { return CameraController::main() && CameraController::main()->IsGliding(); };
        // The limit of 1200 frames, 20 seconds at 60 frames a second, turns a start that never
        // comes into a failed assertion instead of an endless loop.
        for (int i = 0; i < 60 * 20 && (asleep() || panning()); ++i) game.Step();
        ASSERT_FALSE(asleep());
        ASSERT_FALSE(panning());
    }
    // A click at the screen point of a world position, through the main camera.
    void ClickWorld(const glm::vec3& world) {
        // The screen point is worked out once and used for all the frames of the click, so a
        // camera that is still gliding would make the press land somewhere else in the world.
        // Tests that need the click to hit call WaitUntilAwake first.
        glm::vec3 s = Camera::main()->WorldToScreenPoint(world);
        game.MoveTo(s.x, s.y);
        // Move, press and release each get a frame of their own, so the game sees the pointer
        // resting on the spot before the button goes down, and sees it down before it goes up. A
        // click therefore costs three frames, which matters to tests that count them.
        game.Step();
        game.Press(s.x, s.y);
        game.Step();
        game.Release();
        game.Step();
    }
    // Steps until `done` or `frames` have passed; true if done.
    template <typename F> bool StepUntil(F done, int frames) {
        // The condition is tested before each step, so one that already holds costs no frame.
        // Callers waiting for something to end must make sure that it has begun, or the wait is
        // over at once.
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            game.Step();
        }
        // The last step of the loop is not followed by a test inside it, so this one lets a
        // condition count that came true on the final frame. With 120 frames there are up to 121
        // tests and 120 steps.
        return done();
    }
    AgentActionSystem* actions() const { return artist->GetComponent<AgentActionSystem>(); }
    // The interaction state the artist is in, or none.
    MainCharacterController::AgentInteractionState* Interaction() const {
        // Searches two levels only: the objectives that are sequences, and the direct members of
        // those. An interaction state pushed as an objective of its own is not found here. The
        // result still belongs to the sequence, so do not keep it across steps.
        for (const auto& s : actions()->objectives)
            if (auto* seq = dynamic_cast<AgentStateSequence*>(s.get()))
                for (const auto& member : seq->stateList)
                    if (auto* i = dynamic_cast<MainCharacterController::AgentInteractionState*>(member.get())) return i;
        return nullptr;
    }
    // Returns null both when no object has this path and when the object lacks the component.
    template <typename T> T* Find(const char* path) const {
        GameObject* go = GameObject::Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Members are built in this order and destroyed in reverse. The renderer must come first, so
    // that it is up before the game loads the scene and goes down only after the game is gone.
    GalleryRenderer renderer;
    TestGame game{{.startScene = "Act1.1"}};
    GameObject* artist = nullptr;
    MainCharacterController* controller = nullptr;
};

TEST_F(Gallery, TheSceneHoldsEverythingAnActNeeds) {
    game.Step(3);
    auto* indexer = FindObjectOfType<PaintingSlotIndexer>();
    ASSERT_NE(indexer, nullptr);
    // Other tests address slots by fixed number, up to Slot(6) in the state dump test, so a scene
    // with fewer slots would break them too.
    ASSERT_GE(indexer->Count(), 8u);
    int twoFrames = 0;
    for (size_t i = 0; i < indexer->Count(); ++i) {
        auto* slot = dynamic_cast<InteractablePainting*>(indexer->Slot(i));
        ASSERT_NE(slot, nullptr) << i;
        EXPECT_EQ(slot->gameObject()->name, "Slot " + std::to_string(i)) << "the order never changes";
        // SwitchFrame gives a truth value that adds as 0 or 1, so twoFrames counts the slots for
        // which it holds. The frame test further down searches for such a slot and cannot run
        // without one.
        twoFrames += slot->SwitchFrame();
        // The artist can stand at it: its interaction point is on the navigation mesh.
        auto hit = NavSystem::FindNearestPoint(slot->interactionPoint(), 0.2f, NavAreas::AllAreas);
        EXPECT_TRUE(hit.has_value()) << slot->gameObject()->name;
        EXPECT_FALSE(slot->IsInteractable()) << "an empty slot";
    }
    EXPECT_GE(twoFrames, 2);
    auto* easel = FindObjectOfType<InteractableEasel>();
    ASSERT_NE(easel, nullptr);
    EXPECT_TRUE(easel->canvasMesh && easel->canvasMaterial && easel->camPlacementPoint);
    EXPECT_NE(FindObjectOfType<InteractableRegister>(), nullptr);
    EXPECT_NE(FindObjectOfType<InteractableBed>(), nullptr);
    GameObject* exit = GameObject::FindWithTag("Exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_NE(exit->GetComponent<Exit>(), nullptr);
    EXPECT_TRUE(NavSystem::FindNearestPoint(exit->transform()->GetPosition(), 0.2f, NavAreas::AllAreas));
    ASSERT_NE(ActManager::inst(), nullptr);
    auto* path = ActManager::inst()->GetComponentInChildren<agents::NavPath>();
    ASSERT_NE(path, nullptr);
    EXPECT_GE(path->path.size(), 2u);
    EXPECT_NE(GameObject::FindWithTag("Wood"), nullptr);
    EXPECT_NE(GameObject::FindWithTag("Stone"), nullptr);
    EXPECT_NE(UISystem::instance(), nullptr);
    // Compares identity, not mere presence: the player singleton has to point at the controller of
    // this scene's artist.
    EXPECT_EQ(Player::Instance()->PlayerController.Get(), controller);
    EXPECT_EQ(Player::Instance()->CurrentlyInteractiablePaintings.size(), indexer->Count());
    EXPECT_NE(artist->GetComponentInChildren<Animator>(), nullptr);
    EXPECT_FALSE(game.log().Contains(LogLevel::Error, ""));
}

TEST_F(Gallery, ClickingTheFloorWalksThereAndStopsOnThePoint) {
    game.Step();
    // The start is kept for the whole test. It first proves that the early click moved nothing, by
    // exact equality, and later shows that the second click has set the artist walking.
    const glm::vec3 start = artist->transform()->GetPosition();
    const glm::vec3 spot{-2.0f, 0.0f, -1.0f};
    ClickWorld(spot);
    game.Step(5);
    EXPECT_EQ(artist->transform()->GetPosition(), start) << "the artist ignores the pointer at first";

    WaitUntilAwake();
    ClickWorld(spot);
    auto* move = controller->movementController.get();
    // Waits for real movement first. Before the walk starts the agent has no path and no speed
    // either, so the stop condition below would hold at once and the test would look at an artist
    // who never left.
    ASSERT_TRUE(StepUntil([&] { return glm::distance(artist->transform()->GetPosition(), start) > 0.3f; }, 120));
    auto* agent = artist->GetComponent<NavMeshAgent>();
    // All three parts are needed: a path may still be being computed, and an agent whose path is
    // used up may still be slowing down.
    ASSERT_TRUE(StepUntil([&] { return !agent->hasPath() && !agent->pathPending() && agent->velocity() == glm::vec3(0.0f); }, 60 * 15));
    game.Step(2);
    // The position has to equal the target exactly, while the target itself may lie up to 0.15
    // from the spot, because it comes from a click through the camera and not from the spot's own
    // coordinates.
    EXPECT_EQ(artist->transform()->GetPosition(), move->target) << "placed exactly on the target";
    EXPECT_LT(glm::distance(move->target, spot), 0.15f);
    EXPECT_TRUE(controller->isIdle());
}

TEST_F(Gallery, AClickOnTheUIDoesNotWalkTheArtist) {
    WaitUntilAwake();
    // The clock panel blocks the pointer; move it over a spot of floor.
    const glm::vec3 spot{-2.0f, 0.0f, -1.0f};
    glm::vec3 s = Camera::main()->WorldToScreenPoint(spot);
    GameObject* panel = GameObject::Find("UI/Clock Panel");
    ASSERT_NE(panel, nullptr);
    auto* rt = static_cast<RectTransform*>(panel->transform());
    // With both anchors at zero and the pivot in the middle, the anchored position is the panel's
    // centre measured from the parent's corner. The screen point can then be used as it stands,
    // and the panel lies over it on all sides.
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
    rt->pivot = glm::vec2(0.5f);
    rt->anchoredPosition = glm::vec2(s.x, s.y);
    game.Step();
    const glm::vec3 start = artist->transform()->GetPosition();
    ClickWorld(spot);
    game.Step(30);
    EXPECT_EQ(artist->transform()->GetPosition(), start);
    // The position alone could miss a walk that was ordered but has not begun, so the agent must
    // not have been given a path either.
    EXPECT_FALSE(artist->GetComponent<NavMeshAgent>()->hasPath());
}

TEST_F(Gallery, TheEntrancePathLeadsFromTheStreetThroughTheDoorOnceItIsOpen) {
    auto* path = FindObjectOfType<agents::NavPath>();
    ASSERT_NE(path, nullptr);
    // The wait covers the door's delay and leaves two seconds for its animation. Until that ends
    // the door's block is enabled and holds agents back.
    game.StepSeconds(FindObjectOfType<OpenDelay>()->delayAmt + 2.0f);
    // Walk the artist along it: from the spawn point outside, waypoint by waypoint.
    auto* agent = artist->GetComponent<NavMeshAgent>();
    // Freezes the artist's own movement control, so that only the destinations set below steer the
    // agent.
    controller->movementController->frozen = true;
    ASSERT_TRUE(agent->Warp(GameObject::Find("Act Manager/Spawn Point")->transform()->GetPosition()));
    for (const Ref<Transform>& waypoint : path->path) {
        ASSERT_TRUE(waypoint);
        glm::vec3 goal = waypoint->GetPosition();
        agent->SetDestination(goal);
        // The wait tests before it steps, so it relies on SetDestination showing a pending or
        // finished path as soon as it returns. The distance check after it tells an arrival from a
        // path that was given up on the way.
        EXPECT_TRUE(StepUntil([&] { return !agent->pathPending() && !agent->hasPath(); }, 60 * 20));
        EXPECT_LT(glm::distance(artist->transform()->GetPosition(), goal), 0.3f) << waypoint->gameObject()->name;
    }
}

TEST_F(Gallery, ClickingTheEaselWalksToItAndOpensTheEaselScreenWhichCloses) {
    WaitUntilAwake();
    auto* easel = FindObjectOfType<InteractableEasel>();
    ClickWorld(easel->transform()->GetPosition());
    // The target is set within the three frames of the click, long before the artist arrives.
    // Failing here points to the click or the pick, failing at the next wait to the walk.
    ASSERT_EQ(controller->movementController->currentlyMovingTo.Get(), easel);
    ASSERT_TRUE(StepUntil([&] { return Interaction() != nullptr; }, 60 * 15)) << "arrives and turns";
    EXPECT_LT(glm::distance(artist->transform()->GetPosition(), easel->interactionPoint()), 0.15f);
    UISystem* ui = UISystem::instance();
    ASSERT_NE(ui, nullptr);
    // Compares for equality, so no other panel may be showing along with the easel screen.
    ASSERT_TRUE(StepUntil([&] { return ui->panelStates == UISystem::Panel::EASEL; }, 120));
    auto* screen = ui->GetPanel<CanvasPainterUI>(UISystem::Panel::EASEL, true);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->session.has_value());
    EXPECT_TRUE(easel->hasBeenEntered);
    ASSERT_NE(easel->painting.Get(), nullptr) << "a new painting stands on the easel";
    game.Step(30);
    // The agent is switched off for as long as the artist stands here. After the screen closes it
    // must be on again and the obstacle off, or the artist could not walk away.
    EXPECT_FALSE(artist->GetComponent<NavMeshAgent>()->enabled()) << "standing at the easel while painting";
    EXPECT_FALSE(controller->isIdle());

    // Calls the button's handler directly, without a pointer. The session has to end inside the
    // call, since it is checked before the next step, while the artist gets up to 60 frames to
    // become idle again.
    screen->OnCloseButtonPressed();
    EXPECT_FALSE(screen->session.has_value());
    EXPECT_EQ(ui->panelStates, UISystem::Panel::PAUSE_PANEL) << "back to the act, its pause control showing";
    ASSERT_TRUE(StepUntil([&] { return controller->isIdle(); }, 60));
    EXPECT_TRUE(artist->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_FALSE(artist->GetComponent<NavMeshObstacle>()->enabled());
    EXPECT_NE(easel->painting.Get(), nullptr) << "closing leaves the painting on the easel";
}

// Done hangs the painting over five frames, in the orientation it was painted in, starts its
// evaluation and sends the artist to the slot, where the inspector opens.
TEST_F(Gallery, DoneHangsTheTurnedPaintingInTheFirstFreeSlotOverFiveFrames) {
    WaitUntilAwake();
    auto* easel = FindObjectOfType<InteractableEasel>();
    ClickWorld(easel->transform()->GetPosition());
    UISystem* ui = UISystem::instance();
    ASSERT_TRUE(StepUntil([&] { return HasAny(ui->panelStates, UISystem::Panel::EASEL); }, 60 * 15));
    auto* screen = ui->GetPanel<CanvasPainterUI>(UISystem::Panel::EASEL, true);
    ASSERT_NE(screen, nullptr);
    CanvasPainter* painter = screen->painter.Get();
    // The flip turns the canvas to landscape. That makes the later checks meaningful, because a
    // slot that ignored the painting's orientation would not show its landscape frame.
    screen->OnCanvasFlipButtonPressed();
    ASSERT_FALSE(painter->isPortrait);
    // There must be a record now, so that finding none in the third frame proves it was taken and
    // not that it never existed.
    ASSERT_NE(painter->ReadStrokeRecord(), nullptr);
    // Held separately because the easel lets go of the painting in the second frame, while the
    // test follows the same painting into the slot and up to its score.
    Ref<Painting> painting(easel->painting.Get());
    auto* first = dynamic_cast<InteractablePainting*>(FindObjectOfType<PaintingSlotIndexer>()->Slot(0));
    ActManager* act = ActManager::inst();
    ASSERT_TRUE(act->pausingEnabled());
    GameObject* column = GameObject::Find("UI/Panels/Easel/Tool Column");

    // From here the test checks the hanging frame by frame. The press counts as the first frame
    // and four single steps follow, so an extra step between these checks would shift every later
    // expectation by one frame.
    screen->OnDoneButtonPressed(); // 1: the press's own frame does nothing more
    EXPECT_EQ(easel->painting.Get(), painting.Get());
    game.Step(); // 2: screen hidden, painting off the easel, no pausing
    EXPECT_FALSE(act->pausingEnabled());
    EXPECT_FALSE(column->activeSelf());
    EXPECT_EQ(easel->painting.Get(), nullptr);
    EXPECT_FALSE(first->container.hasPainting());
    game.Step(); // 3: hung, turned as painted, the record taken from the painter
    EXPECT_EQ(first->container.GetPainting(), painting.Get());
    EXPECT_FALSE(painting->isPortrait);
    EXPECT_TRUE(first->landscapeFrame->activeSelf());
    EXPECT_EQ(painter->ReadStrokeRecord(), nullptr);
    // Pairs with the same check one step later, which pins the start of the evaluation to the
    // fourth frame, after the painting has been hung.
    EXPECT_FALSE(painting->IsEvaluationReady());
    game.Step(); // 4: evaluation started, the easel told where it went
    EXPECT_TRUE(painting->IsEvaluationReady());
    EXPECT_FALSE(screen->session.has_value());
    EXPECT_TRUE(first->isSomeoneInteracting) << "the artist's walk there has begun";
    EXPECT_TRUE(HasAny(ui->panelStates, UISystem::Panel::EASEL)) << "the hidden screen is popped last";
    game.Step(); // 5: shown again, popped, pausing back
    EXPECT_TRUE(column->activeSelf());
    EXPECT_FALSE(HasAny(ui->panelStates, UISystem::Panel::EASEL));
    EXPECT_TRUE(act->pausingEnabled());
    EXPECT_TRUE(game.log().Contains("Painting placed in slot Slot 0"));

    ASSERT_TRUE(StepUntil([&] { return HasAny(ui->panelStates, UISystem::Panel::PAINTING_INSPECTOR); }, 60 * 15))
        << "the artist walks to the slot and inspects the painting";
    // Ready for evaluation is not the same as scored: the score becomes valid later, and gets up
    // to 600 frames here.
    ASSERT_TRUE(StepUntil([&] { return painting->score().valid; }, 60 * 10));
}

TEST_F(Gallery, AnInteractionThatQueuedNothingLingersFiveFramesAndEndsOnTheSixthLateStep) {
    game.Step(2);
    // The back door is no interactable: "OnAgentInteract" finds no receiver and nothing is queued.
    actions()->PushObjective(std::make_shared<MainCharacterController::AgentInteractionState>(GameObject::Find("Back Door")->transform()));
    game.Step();
    ASSERT_NE(dynamic_cast<MainCharacterController::AgentInteractionState*>(actions()->CurrentState()), nullptr);
    int lateSteps = 0; // of the interaction state, counted from the frame after it was entered
    // The limit of 20 makes an interaction that never ends fail the count below instead of hanging
    // the test.
    while (!controller->isIdle() && lateSteps < 20) {
        game.Step();
        ++lateSteps;
    }
    // Five frames of lingering and the one that ends it make six. A change to how long an empty
    // interaction waits shows up here first.
    EXPECT_EQ(lateSteps, 6);
    EXPECT_TRUE(artist->GetComponent<NavMeshAgent>()->enabled());
}

TEST_F(Gallery, ClickingTheFloorWhileWalkingToASlotFreesTheSlot) {
    WaitUntilAwake();
    auto* easel = FindObjectOfType<InteractableEasel>();
    auto* slot = dynamic_cast<InteractablePainting*>(FindObjectOfType<PaintingSlotIndexer>()->Slot(1));
    // The slot needs a painting before the click, because an empty slot is not interactable and
    // the artist would not set out for it.
    Painting* p = Painting::Create(easel->canvasMesh, *easel->canvasMaterial);
    slot->GetContainer().PutPainting(p);
    slot->UpdateFrame(p);
    ClickWorld(slot->transform()->GetPosition());
    ASSERT_EQ(controller->movementController->currentlyMovingTo.Get(), slot);
    EXPECT_TRUE(slot->isSomeoneInteracting) << "the player has committed to it";
    // Kept so that the second click can be shown to leave the destination as it was, and not only
    // the slot's busy mark.
    glm::vec3 walkingTo = controller->movementController->target;
    ClickWorld(slot->transform()->GetPosition());
    EXPECT_TRUE(slot->isSomeoneInteracting) << "a second click on the same slot only asks for the path again";
    EXPECT_EQ(controller->movementController->target, walkingTo);
    ClickWorld({-2.0f, 0.0f, -1.0f});
    // The mark has to be cleared when the artist turns away, since a slot marked busy is not
    // interactable and would stay unusable.
    EXPECT_FALSE(slot->isSomeoneInteracting);
    EXPECT_EQ(controller->movementController->currentlyMovingTo.Get(), nullptr);
}

TEST_F(Gallery, TheEaselKeepsOnePaintingAndAPlacementWalksTheArtistToTheSlot) {
    game.Step(2);
    auto* easel = FindObjectOfType<InteractableEasel>();
    EXPECT_TRUE(easel->DoHighlight());
    easel->StartNewPainting();
    Painting* first = easel->painting.Get();
    ASSERT_NE(first, nullptr);
    easel->StartNewPainting();
    game.Step();
    EXPECT_EQ(easel->gameObject()->GetComponentsInChildren<Painting>().size(), 1u) << "the old one is destroyed";
    // Only the address of the first painting is compared. The object itself is destroyed by now
    // and must not be read through this pointer.
    EXPECT_NE(easel->painting.Get(), first);
    EXPECT_FALSE(easel->DoHighlight()) << "no pointing at an easel already used";

    auto* slot = dynamic_cast<InteractablePainting*>(FindObjectOfType<PaintingSlotIndexer>()->Slot(0));
    // Taking the painting also detaches it from the easel, which is why it has no parent until the
    // slot's container adopts it.
    Painting* p = easel->TakeCurrentPainting();
    EXPECT_EQ(p->transform()->parent(), nullptr);
    slot->GetContainer().PutPainting(p);
    auto queue = std::make_shared<AgentActionQueue>();
    AgentInteractionContext context{artist->transform(), queue};
    // The session is built by hand around a queue of the test's own and is never given to the
    // action system. What OnFinished queues therefore stays in the queue and can be counted
    // without the artist starting to walk.
    InteractableEasel::AgentInteractionState session(context, easel);
    session.OnFinished({.paintingPlacementLocation = slot});
    EXPECT_TRUE(session.finished);
    EXPECT_TRUE(slot->isSomeoneInteracting) << "busy at once";
    ASSERT_EQ(queue->stateList.size(), 1u);
    auto* walk = dynamic_cast<AgentStateSequence*>(queue->stateList.front().get());
    ASSERT_NE(walk, nullptr);
    // The walk is queued as one sequence of five states, and the pay-forward state has to be the
    // last of them, so that it runs only after the others are done.
    ASSERT_EQ(walk->stateList.size(), 5u);
    EXPECT_NE(dynamic_cast<InteractableEasel::AgentInteractionState::PayForwardState*>(walk->stateList.back().get()), nullptr);

    auto noQueue = std::make_shared<AgentActionQueue>();
    AgentInteractionContext none{artist->transform(), noQueue};
    InteractableEasel::AgentInteractionState empty(none, easel);
    empty.OnFinished({});
    EXPECT_TRUE(noQueue->stateList.empty()) << "no placement queues nothing more";
}

TEST_F(Gallery, PointingAtAnInteractableHighlightsItAndTheFloorTakesTheHighlightAway) {
    WaitUntilAwake();
    auto* easel = FindObjectOfType<InteractableEasel>();
    glm::vec3 s = Camera::main()->WorldToScreenPoint(easel->transform()->GetPosition());
    game.MoveTo(s.x, s.y);
    game.Step();
    // The target jumps to full at once, while the shown value follows it over several frames. That
    // is why the two are checked separately.
    EXPECT_EQ(easel->highlightTarget, 1.0f);
    float before = easel->currentHighlight;
    game.Step();
    float after = easel->currentHighlight;
    // Each frame covers deltaTime * 5 of the gap that is left. At 60 frames a second that is a
    // twelfth: from 0 the highlight goes to 0.083, then to 0.160, so the steps shrink as it nears
    // 1.
    EXPECT_NEAR(after, before + (1.0f - before) * Time::deltaTime * 5.0f, 1e-5f) << "a fifth of a second's fade";
    ASSERT_FALSE(easel->renderers.empty());
    // The eased value must also reach the outline setting of the material, or the highlight would
    // be computed but never seen.
    EXPECT_NEAR(easel->renderers.front()->material->GetFloat("_OutlineStrength"), after, 1e-6f);
    glm::vec3 floor = Camera::main()->WorldToScreenPoint({-2.0f, 0.0f, -1.0f});
    game.MoveTo(floor.x, floor.y);
    game.Step();
    EXPECT_EQ(easel->highlightTarget, 0.0f);
}

TEST_F(Gallery, APaintingHungInASlotShowsTheFittingFrameAndMakesTheSlotUsable) {
    game.Step(2);
    auto* indexer = FindObjectOfType<PaintingSlotIndexer>();
    InteractablePainting* slot = nullptr;
    // Takes the first slot that can switch frames, since only such a slot can show the change from
    // portrait to landscape tested below.
    for (size_t i = 0; i < indexer->Count() && !slot; ++i)
        if (indexer->Slot(i)->SwitchFrame()) slot = dynamic_cast<InteractablePainting*>(indexer->Slot(i));
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->portraitFrame->activeSelf());
    EXPECT_FALSE(slot->landscapeFrame->activeSelf());

    auto* easel = FindObjectOfType<InteractableEasel>();
    Painting* p = Painting::Create(easel->canvasMesh, *easel->canvasMaterial);
    // The orientation is set before UpdateFrame, which picks the frame to show from the painting
    // it is given.
    p->isPortrait = false;
    slot->GetContainer().PutPainting(p);
    slot->UpdateFrame(p);
    EXPECT_EQ(p->transform()->parent(), slot->transform());
    EXPECT_FALSE(slot->portraitFrame->activeSelf());
    EXPECT_TRUE(slot->landscapeFrame->activeSelf());
    EXPECT_TRUE(slot->IsInteractable());
    // The two messages form a pair: the first marks the slot busy and the second frees it. They
    // are sent by name, so a renamed handler breaks this without a compile error.
    slot->gameObject()->SendMessage("OnAgentBeginInteract");
    EXPECT_FALSE(slot->IsInteractable()) << "busy while a customer looks";
    slot->gameObject()->SendMessage("OnAgentEndInteract");
    EXPECT_TRUE(slot->IsInteractable());
    slot->isLocked = true;
    EXPECT_FALSE(slot->IsInteractable());
}

TEST_F(Gallery, SleepingEndsAtTheWakeUpAtAPauseOfTheDayAndWhenLeftEarly) {
    enum class End { WakeUp, DayPaused, LeftEarly, GamePaused };
    for (End end : {End::WakeUp, End::DayPaused, End::LeftEarly, End::GamePaused}) {
        SCOPED_TRACE(static_cast<int>(end));
        // The first round uses the scene the fixture has loaded. The later rounds load it anew, so
        // none starts from the state the one before left behind, and fetch the artist and
        // controller again because the old ones went with the old scene.
        if (end != End::WakeUp) {
            ASSERT_TRUE(game.LoadScene("Act1.1"));
            game.Step(2);
            artist = GameObject::FindWithTag("Player");
            controller = artist->GetComponent<MainCharacterController>();
        }
        WaitUntilAwake();
        auto* bed = FindObjectOfType<InteractableBed>();
        ClickWorld(bed->transform()->GetPosition() + glm::vec3(0.6f, 0.3f, 0.0f));
        ASSERT_TRUE(StepUntil([&] { return Time::timeScale == InteractableBed::SleepTimeScale; }, 60 * 15));
        game.Step(3);
        DayCycle* day = DayCycle::instance();
        switch (end) {
        case End::WakeUp:
            // Waking up is the first round, so this log line cannot be left over from an earlier
            // one.
            ASSERT_TRUE(StepUntil([&] { return game.log().Contains(LogLevel::Info, "TRIGGERED"); }, 60 * 10));
            break;
        case End::DayPaused:
            day->paused = true;
            game.Step();
            break;
        case End::LeftEarly:
            // No step follows, so stopping the objective has to restore the time scale within the
            // call itself. The same holds for Unpause below.
            actions()->StopCurrentObjective(true);
            break;
        case End::GamePaused:
            // The game menu's pause keeps its time scale; resuming it gives 1, awake.
            ActManager::inst()->Pause();
            game.Step(2);
            EXPECT_EQ(Time::timeScale, 0.0f);
            ActManager::inst()->Unpause();
            break;
        }
        // Checked twice: right after the sleep has ended, and again once the artist is idle, in
        // case leaving the interaction changes the scale after all.
        EXPECT_EQ(Time::timeScale, 1.0f);
        ASSERT_TRUE(StepUntil([&] { return controller->isIdle(); }, 30));
        EXPECT_EQ(Time::timeScale, 1.0f);
        // Undoes the paused day of the second case. In the other rounds it changes nothing.
        day->paused = false;
    }
}

TEST_F(Gallery, DoorsOpenAndCloseOnlyFromRest) {
    auto* door = Find<Door>("Back Door");
    ASSERT_NE(door, nullptr);
    game.Step();
    EXPECT_TRUE(door->Open());
    // A refused call returns false and must leave the running motion alone, which the next checks
    // show: the door still arrives at its full angle in its usual time.
    EXPECT_FALSE(door->Open()) << "moving";
    EXPECT_FALSE(door->Close()) << "moving";
    game.StepSeconds(door->openTime + 0.1f);
    EXPECT_EQ(door->doorState, Door::Opened);
    // glm::angle gives the size of the turn away from the unrotated hinge, not its axis, so this
    // checks how far the door opened but not to which side.
    EXPECT_NEAR(glm::degrees(glm::angle(door->doorHinge->localRotation)), door->openAngle, 0.01f);
    EXPECT_FALSE(door->Open()) << "open";
    EXPECT_TRUE(door->Close());
    game.StepSeconds(door->closeTime + 0.1f);
    EXPECT_EQ(door->doorState, Door::Closed);

    // The street door opens by itself: its block holds agents back until the animation ends.
    auto* street = Find<OpenDelay>("Street Door");
    ASSERT_NE(street, nullptr);
    // This must be read before the street door has opened by itself. The back door's opening and
    // closing have already used up game time, so together they have to stay shorter than the
    // street door's delay and animation.
    EXPECT_TRUE(street->block->enabled());
    game.StepSeconds(street->delayAmt + 2.0f);
    EXPECT_TRUE(game.log().Contains(LogLevel::Info, "Open!"));
    EXPECT_TRUE(game.log().Contains(LogLevel::Info, "Done with animation!"));
    EXPECT_FALSE(street->block->enabled());
    EXPECT_FALSE(street->GetComponent<Animator>()->enabled()) << "stopped on the open pose";
}

TEST_F(Gallery, TheAvatarSwapsInItsModelAndAnUnknownOneKeepsTheScenesModel) {
    struct Case {
        int32_t avatar;
        const char* model;  // the name of the model under the artist afterwards
        const char* error;  // logged, or empty
    };
    // Two known avatars and one unknown. For 7 the scene's own model, named Model, stays in place
    // and the error naming 7 is logged.
    const Case cases[] = {{2, "Char_Vorlan", ""}, {1, "Char_FrenchZazevu_Anim", ""}, {7, "Model", "Missing case for avatar: 7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.avatar);
        // Chosen before the scene is loaded, because the swap happens while the scene starts up.
        // Setting it afterwards would come too late for this round.
        AvatarSelection::Instance()->CurrentAvatar = static_cast<AvatarSelection::Avatar>(c.avatar);
        ASSERT_TRUE(game.LoadScene("Act1.1"));
        game.Step(2);
        GameObject* a = GameObject::FindWithTag("Player");
        ASSERT_NE(a, nullptr);
        auto animators = a->GetComponentsInChildren<Animator>();
        ASSERT_EQ(animators.size(), 1u) << "never without a model, never two";
        EXPECT_EQ(animators[0]->gameObject()->name, c.model);
        EXPECT_EQ(animators[0]->transform()->localPosition, glm::vec3(0.0f));
        if (*c.error) {
            EXPECT_TRUE(game.log().Contains(LogLevel::Error, c.error));
        }
    }
    // The selection outlives a scene load, as the rounds above rely on, so it is put back for
    // whatever runs next in this process.
    AvatarSelection::Instance()->CurrentAvatar = AvatarSelection::Avatar::Brushmonger;
}

TEST_F(Gallery, TheOpeningPanGlidesAlongTheRailAndRestsOnTheOpeningView) {
    CameraController* cam = CameraController::main();
    ASSERT_NE(cam, nullptr);
    Transform* camera = cam->transform();
    Transform* view = GameObject::Find("Camera Rig/Opening View")->transform();
    // Read before the first step, while the camera still stands where the scene placed it. The
    // trigger starts the glide in the first frame, so this test must not wait for the artist to
    // wake.
    const glm::vec3 start = camera->GetPosition(), goal = view->GetPosition();
    ASSERT_GT(glm::distance(start, goal), 1.0f) << "the camera comes from elsewhere";
    auto* nodes = FindObjectOfType<CameraTravelNodes>();
    ASSERT_NE(nodes, nullptr);
    const std::vector<glm::vec3> rail = nodes->GetRailPoints(start, goal);
    ASSERT_GT(rail.size(), 2u) << "the rail passes guide points";
    // A Bézier curve stays inside the box of its control points.
    glm::vec3 lo = rail.front(), hi = rail.front();
    // Builds the smallest box around all the rail points. The camera has to stay within it, with a
    // small tolerance for rounding.
    for (const glm::vec3& p : rail) lo = glm::min(lo, p), hi = glm::max(hi, p);

    const float seconds = CameraController::GlideSeconds(rail, cam->panSpeed, InitialCameraPanTrigger::OpeningPanSpeed);
    const float t0 = Time::time;
    game.Step(); // the trigger starts the glide
    ASSERT_TRUE(cam->IsGliding());
    glm::vec3 last = start;
    int moves = 0;
    // The limit of twice the expected time ends the loop if the glide never stops, and the check
    // after the loop then reports it.
    while (cam->IsGliding() && Time::time - t0 < seconds * 2.0f) {
        game.Step(10);
        glm::vec3 p = camera->GetPosition();
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, lo - 1e-3f)) && glm::all(glm::lessThanEqual(p, hi + 1e-3f)))
            << "off the rail at " << p.x << ", " << p.y << ", " << p.z;
        moves += glm::distance(p, last) > 1e-4f;
        last = p;
    }
    EXPECT_FALSE(cam->IsGliding());
    // The end is noticed only at every tenth frame, up to a sixth of a second late at 60 frames a
    // second, and the tolerance of 0.2 has to cover that.
    EXPECT_NEAR(Time::time - t0, seconds, 0.2f) << "the glide lasts its rail's length at the opening speed";
    // Each sample spans ten frames, so more than 20 moving samples mean a glide of over 200
    // frames.
    EXPECT_GT(moves, 20) << "a glide, not a jump";
    game.Step(30);
    EXPECT_LT(glm::distance(camera->GetPosition(), goal), 1e-4f);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped. A value close to 1 means the two views face the same way.
    EXPECT_GT(std::abs(glm::dot(camera->GetRotation(), view->GetRotation())), 1.0f - 1e-5f);
    EXPECT_LT(glm::distance(cam->startPosition, goal), 1e-4f) << "the opening view is the resting view";
    EXPECT_FALSE(game.log().Contains(LogLevel::Warning, "Rail Maker missing"));
}

TEST_F(Gallery, TheStateDumpListsTheSlotsInIndexerOrder) {
    game.Step(2);
    auto* indexer = FindObjectOfType<PaintingSlotIndexer>();
    auto* easel = FindObjectOfType<InteractableEasel>();
    // Two slots with gaps before and between them, so a dump that skipped the empty slots would
    // put the names at the wrong index.
    for (size_t i : {1u, 6u}) {
        Painting* p = Painting::Create(easel->canvasMesh, *easel->canvasMaterial);
        p->gameObject()->name = "Hung " + std::to_string(i);
        dynamic_cast<InteractablePainting*>(indexer->Slot(i))->GetContainer().PutPainting(p);
    }
    nlohmann::json slots = nlohmann::json::parse(GameStateDump::Text(3))["slots"];
    ASSERT_EQ(slots.size(), indexer->Count());
    for (size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(i);
        // The list keeps one entry for each slot, null for an empty one, so that an index in the
        // dump is also the slot's number.
        if (i == 1 || i == 6) EXPECT_EQ(slots[i]["name"], "Hung " + std::to_string(i));
        else EXPECT_TRUE(slots[i].is_null());
    }
}

} // namespace
} // namespace bm::test

// The painting inspector in the gallery, on a painting rebuilt from a picture and a score and
// hung in the first wall slot: naming, turning, the frame upgrade, trashing, the raised panel
// and the gallery image.

#include "tests/support/RenderTestContext.h"
#include "tests/support/TestGame.h"
#include "engine/core/GameObject.h"
#include "engine/data/FileUtil.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/agents/InteractableEasel.h"
#include "game/agents/InteractablePainting.h"
#include "game/economy/PlayerEconomy.h"
#include "game/painting/Painting.h"
#include "game/painting/PaintingInspectorUI.h"
#include "game/painting/PaintingSlotIndexer.h"
#include "game/platform/SteamIntegration.h"
#include "game/state/Player.h"
#include "game/ui/UISystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace bm::test {
namespace {

using Panel = UISystem::Panel;

// The picture is turned a quarter turn anticlockwise: source pixel (x, y) of a picture of height
// 600 lands at (599 - y, x). So (0, 0) goes to (599, 0) and the marked (5, 7) goes to (592, 5),
// which tells a turn from a mirror image.
TEST(PaintingInspectorImage, ALandscapePictureStandsUprightAndAPortraitOneIsKept) {
    auto source = std::make_shared<Texture2D>(800, 600);
    const Color corner{0.2f, 0.4f, 0.6f, 1}, marked{0.8f, 0.4f, 0.2f, 1};
    source->SetPixel(0, 0, corner); // bottom-left
    source->SetPixel(5, 7, marked);
    auto upright = PaintingInspectorUI::UprightImage(source, false);
    ASSERT_EQ(upright->width(), 600);
    ASSERT_EQ(upright->height(), 800);
    EXPECT_EQ(upright->GetPixel(599, 0), corner) << "the bottom-left pixel goes to the bottom-right corner";
    EXPECT_EQ(upright->GetPixel(599 - 7, 5), marked);
    // This corner comes from source pixel (0, 599), which the test never set, so it must still be
    // transparent black.
    EXPECT_EQ(upright->GetPixel(0, 0), (Color{0, 0, 0, 0}));
    EXPECT_EQ(PaintingInspectorUI::UprightImage(source, true), source) << "a portrait picture is used as it is";
}

TEST(PaintingInspectorImage, GalleryNamesAreTheFileTimeAfterTheTitlesSafeStem) {
    // The calls follow each other directly, so the value has to grow even when the clock has
    // hardly moved. Two saves under one title differ in nothing but this number.
    const uint64_t a = PaintingInspectorUI::FileTimeNow(), b = PaintingInspectorUI::FileTimeNow();
    EXPECT_GT(b, a) << "two saves a moment apart get two names";
    EXPECT_GT(a, 133000000000000000ull) << "100 ns ticks since 1601: after 2022";
    EXPECT_EQ(PaintingInspectorUI::GalleryFileName("", 42), "42");
    EXPECT_EQ(PaintingInspectorUI::GalleryFileName("Sunset", 42), "Sunset_42");
    // The title becomes part of a file name, so a slash in it would lead into another directory.
    // The ending also shows that the number still follows an underscore after the title has been
    // altered.
    const std::string hostile = PaintingInspectorUI::GalleryFileName("../../etc/passwd", 42);
    EXPECT_EQ(hostile.find('/'), std::string::npos) << hostile;
    EXPECT_EQ(hostile.substr(hostile.size() - 3), "_42");
}

class PaintingInspector : public ::testing::Test {
protected:
    // The screen size is set before the scene boots, so the layout is made for 1280 x 720. The
    // fixture then hangs a finished painting in slot 0 without going through the easel, which
    // leaves the inspector as the only part under test.
    void SetUp() override {
        EnsureRenderContext();
        Renderer::SetScreenSize(1280, 720);
        game.emplace(TestGameOptions{.startScene = "Act1.1"});
        ASSERT_TRUE(game->booted()) << game->bootError();
        game->Step(2);
        ui = UISystem::instance();
        ASSERT_NE(ui, nullptr);
        inspector = ui->GetPanel<PaintingInspectorUI>(Panel::PAINTING_INSPECTOR, false);
        ASSERT_NE(inspector, nullptr);
        slot = dynamic_cast<InteractablePainting*>(FindObjectOfType<PaintingSlotIndexer>()->Slot(0));
        ASSERT_NE(slot, nullptr);
        auto* easel = FindObjectOfType<InteractableEasel>();
        // Wider than high, to go with the landscape flag below. The gallery test relies on these
        // numbers: 576 x 448 must come out as 448 x 576.
        auto picture = std::make_shared<Texture2D>(576, 448);
        picture->SetPixel(0, 0, Color{1, 0, 0, 1});
        PaintingScore score;
        // A valid score makes the painting count as evaluated from the start. The trashing test
        // depends on it, because it expects the painting to be destroyed within a few steps.
        score.valid = true;
        score.name = "Dawn";
        painting = Painting::Create(easel->canvasMesh, *easel->canvasMaterial, picture, score);
        // Set before UpdateFrame, which is handed the painting and has to find the right
        // orientation to show the landscape frame.
        painting->isPortrait = false;
        slot->container.PutPainting(painting);
        slot->UpdateFrame(painting);
    }
    void TearDown() override {
        // The game goes first, so that its objects are torn down while the renderer still exists.
        game.reset();
        Renderer::Shutdown();
    }
    // The panel is shown before the session begins, and the callback takes it down again. It
    // counts its calls instead of setting a flag, so a test can tell one closing from two.
    void Open() {
        ui->PushPanelState(Panel::PAINTING_INSPECTOR);
        inspector->BeginSession({}, slot, [this] {
            ++finished;
            ui->PopPanelState();
        });
        game->Step();
    }

    std::optional<TestGame> game;
    UISystem* ui = nullptr;
    PaintingInspectorUI* inspector = nullptr;
    InteractablePainting* slot = nullptr;
    Painting* painting = nullptr;
    int finished = 0;
};

TEST_F(PaintingInspector, OkTakesTheTypedTitleAndClosesOnce) {
    Open();
    ASSERT_TRUE(inspector->session.has_value());
    EXPECT_EQ(inspector->nameText->text(), "Dawn") << "the field opens on the current title";
    inspector->nameText->SetText("Sunset over the canal");
    inspector->OnOkButtonPressed();
    // The title is kept in two places, the object's name and the score, and OK has to write both.
    EXPECT_EQ(painting->gameObject()->name, "Sunset over the canal");
    EXPECT_EQ(painting->score().name, "Sunset over the canal");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(inspector->session.has_value());
    EXPECT_FALSE(HasAny(ui->panelStates, Panel::PAINTING_INSPECTOR));
}

TEST_F(PaintingInspector, OpeningOnAnEmptySlotWarnsAndClosesAtOnce) {
    slot->container.TakePainting();
    Open();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(inspector->session.has_value());
    EXPECT_TRUE(game->log().Contains(LogLevel::Warning, "holds no painting"));
}

TEST_F(PaintingInspector, FlippingTwiceReturnsThePaintingAndTheFrames) {
    Open();
    GameObject* portraitFrame = slot->portraitFrame.Get();
    GameObject* landscapeFrame = slot->landscapeFrame.Get();
    ASSERT_TRUE(portraitFrame && landscapeFrame) << "slot 0 has two frame models";
    // Taken before the first turn, so the exact comparison at the end shows that the second turn
    // undoes the first without drift.
    const glm::quat rotation = painting->transform()->localRotation;
    EXPECT_TRUE(landscapeFrame->activeSelf());
    inspector->OnCanvasFlipButtonPressed();
    EXPECT_TRUE(painting->isPortrait);
    EXPECT_TRUE(portraitFrame->activeSelf());
    EXPECT_FALSE(landscapeFrame->activeSelf());
    inspector->OnCanvasFlipButtonPressed();
    EXPECT_FALSE(painting->isPortrait);
    EXPECT_EQ(painting->transform()->localRotation, rotation);
    EXPECT_TRUE(landscapeFrame->activeSelf());
    EXPECT_FALSE(portraitFrame->activeSelf());
}

TEST_F(PaintingInspector, TheFrameUpgradeBooksThirtyWhateverTheMoney) {
    // With no money at all the upgrade still goes through: the level rises and the budget gets one
    // entry of -30.
    Player::Instance()->economy()->SetMoney(0);
    Open();
    inspector->OnUpgradeButtonPressed();
    EXPECT_EQ(painting->score().frameLevel, 1);
    const auto* upgrades = Player::Instance()->economy()->PlayerBudget().Find("Upgrades");
    ASSERT_NE(upgrades, nullptr);
    ASSERT_EQ(upgrades->size(), 1u);
    EXPECT_EQ(upgrades->front().name, "frame");
    EXPECT_EQ(upgrades->front().amount, -30);
}

TEST_F(PaintingInspector, TrashingClosesAtOnceAndTheEvaluatedPaintingGoes) {
    Open();
    // The reference reads as null once the painting is destroyed, which the fixture's plain
    // pointer could not show. Right after trashing it must still be there with its renderers off;
    // three steps later it must be gone.
    Ref<Painting> held(painting);
    inspector->TrashPainting();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(slot->container.hasPainting());
    ASSERT_TRUE(held.Get());
    for (MeshRenderer* r : held->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) EXPECT_FALSE(r->enabled());
    EXPECT_TRUE(SteamIntegration::OfPlayer()->WasReported(SteamIntegration::Achivement::PaintingTrashed));
    game->Step(3);
    EXPECT_FALSE(held.Get()) << "evaluated from the start, it is destroyed at once";
}

TEST_F(PaintingInspector, TheRaisedPanelStaysUpWhileThePointerIsOverTheCard) {
    inspector->raiseWhileTyping = true; // as on a device with an on-screen keyboard
    Open();
    auto* panel = dynamic_cast<RectTransform*>(inspector->transform());
    auto* card = dynamic_cast<RectTransform*>(inspector->activeAreas.at(0).Get());
    ASSERT_NE(card, nullptr);
    auto corners = card->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the card's centre. It is measured
    // while the panel is still down.
    const glm::vec2 onCard = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    // Press the title field: selected, the panel rises.
    auto fieldCorners = dynamic_cast<RectTransform*>(inspector->nameText->transform())->GetWorldCorners();
    const glm::vec2 onField = (glm::vec2(fieldCorners[0]) + glm::vec2(fieldCorners[2])) * 0.5f;
    game->Press(onField.x, onField.y);
    game->Step();
    game->Release();
    game->Step();
    EXPECT_EQ(panel->anchoredPosition, PaintingInspectorUI::RaisedPosition);
    // The card has moved up since its centre was measured, so the rise is added to reach the same
    // spot on it.
    game->MoveTo(onCard.x, onCard.y + PaintingInspectorUI::RaisedPosition.y);
    game->Step();
    inspector->Shrink();
    EXPECT_EQ(panel->anchoredPosition, PaintingInspectorUI::RaisedPosition) << "the pointer is over the raised card";
    // A point near the left screen edge, off the card. Shrink is called by hand both times, so the
    // pointer's place alone decides whether the panel comes down.
    game->MoveTo(5, 700);
    game->Step();
    inspector->Shrink();
    EXPECT_EQ(panel->anchoredPosition, glm::vec2(0.0f));

    inspector->raiseWhileTyping = false;
    inspector->Raise();
    EXPECT_EQ(panel->anchoredPosition, glm::vec2(0.0f)) << "without an on-screen keyboard it stays below the painting";
}

TEST_F(PaintingInspector, HidingThePanelClosesTheSession) {
    Open();
    ui->SetPanelsToShow(Panel::NONE);
    // The callback itself pops the panel state while the panel is being hidden, so a count of one
    // also shows that closing does not come round a second time.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(inspector->session.has_value());
}

TEST_F(PaintingInspector, TheGalleryGetsTheUprightPictureInItsAlbum) {
    TempDir pictures;
    // Sends the gallery into a temporary directory, so the test leaves nothing among the user's
    // pictures.
    setenv("XDG_PICTURES_DIR", pictures.str().c_str(), 1);
    Open();
    inspector->nameText->SetText("Harbour");
    auto first = inspector->SaveToGallery();
    auto second = inspector->SaveToGallery();
    // Cleared before the assertions, because a failing ASSERT returns at once and would leave the
    // variable set for later tests in this process.
    unsetenv("XDG_PICTURES_DIR");
    ASSERT_TRUE(first.ok()) << first.message();
    ASSERT_TRUE(second.ok()) << second.message();
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->rfind("Harbour_", 0), 0u) << *first;
    // The returned name carries no extension, so the album directory and .png are added here.
    auto bytes = ReadBinaryFile(pictures.str() + "/" + PaintingInspectorUI::GalleryAlbum + "/" + *first + ".png");
    ASSERT_TRUE(bytes.ok());
    auto image = ImageCodec::Decode(*bytes);
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image->width, 448);
    EXPECT_EQ(image->height, 576) << "the landscape picture stands upright";
}

} // namespace
} // namespace bm::test

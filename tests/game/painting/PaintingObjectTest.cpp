/*
 * Boots a game for each test and takes paintings through creation, evaluation, export, destruction
 * and hanging in wall slots. An evaluation starts with Finalize and ends some frames later, so the
 * tests step the game until the score is valid and the save lock of the shared Player is back at
 * zero. Results are read from the painting itself, from the Steam record, from the game's log and
 * from the files in its data folder. The fixture empties the Steam record before a test, because
 * the achievement checks look at everything reported so far.
 */
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/data/FileUtil.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "game/evaluation/ColorIndex.h"
#include "game/painting/Painting.h"
#include "game/painting/PaintingContainer.h"
#include "game/painting/PaintingSlot.h"
#include "game/painting/PaintingSlotIndexer.h"
#include "game/platform/SteamIntegration.h"
#include "game/state/Player.h"
#include "game/state/SerializedPainting.h"
#include "tests/game/evaluation/EvalFixtures.h"
#include "tests/support/RenderTestContext.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <thread>

namespace bm {
namespace {

using Achivement = SteamIntegration::Achivement;
namespace fs = std::filesystem;

// A wall slot as the painting code sees one.
class TestWallSlot : public Behaviour, public PaintingSlot {
public:
    // Stands for a slot with two frame models, for which a landscape painting hangs 0.28 higher.
    // Slot() sets it after Awake has had its chance to run, so it has to be in place by
    // PutPainting, not by construction.
    bool switchFrame = false;
    std::unique_ptr<PaintingContainer> container;
    // The container needs the slot's transform, which exists once the component sits on a game
    // object; GetContainer dereferences the pointer, so it must not be called before this has run.
    void Awake() override { container = std::make_unique<PaintingContainer>(transform()); }
    PaintingContainer& GetContainer() override { return *container; }
    bool SwitchFrame() const override { return switchFrame; }
};

const Color32 kRed32{255, 0, 0, 255};
const Color32 kWhite32{255, 255, 255, 255};
const Color32 kBlue32{0, 0, 255, 255};

// A canvas of palette colours by index (96 x 48: the histogram needs multiples of 16).
std::shared_ptr<Texture2D> PictureOf(const std::function<int(int x, int y)>& indexAt, int w = 96, int h = 48) {
    auto t = std::make_shared<Texture2D>(w, h);
    std::vector<Color> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px.push_back(evaltest::Palette()[static_cast<size_t>(indexAt(x, y))]);
    t->SetPixels(px);
    t->Apply();
    return t;
}

class PaintingObjectTest : public test::RenderTest {
protected:
    // The render context comes first because booting the game and creating the material and
    // texture depend on it. A failed boot stops the set-up with the boot error as its message.
    void SetUp() override {
        test::RenderTest::SetUp();
        game = std::make_unique<test::TestGame>();
        ASSERT_TRUE(game->booted()) << game->bootError();
        steam = SteamIntegration::OfPlayer();
        ASSERT_NE(steam, nullptr);
        steam->ClearRecord();
        canvasMaterial = Material::Create("Standard");
        // Blue appears in neither the white nor the red of the stored picture, so a blue pixel in
        // the composed result can only come from this texture.
        canvasMaterial->SetMainTexture(test::SolidTexture(8, 8, kBlue32));
        // Three different channel values make a copied colour recognisable when the painting's
        // material is compared with this one.
        canvasMaterial->SetColor(Color(0.5f, 0.25f, 1.0f, 1.0f));
    }
    void TearDown() override {
        // The game must go while the render context still exists, as its objects hold textures and
        // meshes.
        game.reset();
        test::RenderTest::TearDown();
        Renderer::Shutdown(); // later suites of this process may expect no renderer
    }

    // The material is passed by reference and the painting makes its own from it, so
    // canvasMaterial stays usable for further paintings in the same test.
    Painting* NewPainting() { return Painting::Create(Mesh::GetPrimitive(PrimitiveType::Quad), *canvasMaterial); }
    TestWallSlot* Slot(const char* name, bool switchFrame = false, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        auto* slot = go->AddComponent<TestWallSlot>();
        slot->switchFrame = switchFrame;
        return slot;
    }
    // Frames run faster than the evaluation's worker: give it real time, 10 s at most.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 10000 && !done(); ++i) {
            game->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more after the loop, so a condition met by the very last frame still counts.
        // The predicate therefore runs again after it has first returned true and must bear that.
        return done();
    }
    // Runs one complete evaluation. It returns void because ASSERT_TRUE needs that, and a timeout
    // leaves this helper, not the test that called it. The default of 30 seconds stays below the
    // long-session achievement.
    void Evaluate(Painting* p, const std::shared_ptr<Texture2D>& canvas, float timeSpent = 30) {
        p->timeSpent = timeSpent;
        // The easel gets the palette from entry 1 on. Entry 0 is the white of the bare canvas,
        // whose share is read from colorDominance[0].
        std::vector<Color> easel(evaltest::Palette().begin() + 1, evaltest::Palette().end());
        p->Finalize(StrokeRecorder{}, easel, canvas);
        // The run has ended once it has lowered the save lock; the painting takes the finished
        // flag in its next Update.
        ASSERT_TRUE(StepUntil([&] { return p->score().valid && Player::Instance()->lockLevel == 0; }));
        game->Step();
    }

    // Owned here so that TearDown can end the game before the render context.
    std::unique_ptr<test::TestGame> game;
    SteamIntegration* steam = nullptr;
    std::shared_ptr<Material> canvasMaterial;
};

// The material must be a separate object with equal shader, colour and texture, so that changing
// one painting leaves the others alone. The mesh, in contrast, is the same object for both sides
// of the comparison.
TEST_F(PaintingObjectTest, NewPaintingHasItsOwnMaterialAndSharesTheMesh) {
    Painting* p = NewPainting();
    GameObject* go = p->gameObject();
    EXPECT_EQ(go->name, "New Painting");
    EXPECT_EQ(go->layer, LayerMask::NameToLayer("Cardboard"));
    // If the layer name were unknown and gave a negative number, the comparison above would still
    // hold; this makes sure that the layer exists.
    EXPECT_GE(go->layer, 0);
    ASSERT_TRUE(p->rend);
    EXPECT_NE(p->rend->material, canvasMaterial);
    EXPECT_EQ(p->rend->material->shader()->name(), "Standard");
    EXPECT_EQ(p->rend->material->color(), canvasMaterial->color());
    EXPECT_EQ(p->rend->material->mainTexture(), canvasMaterial->mainTexture());
    EXPECT_EQ(go->GetComponent<MeshFilter>()->mesh, Mesh::GetPrimitive(PrimitiveType::Quad));
    EXPECT_FALSE(p->IsEvaluationReady());
    EXPECT_FALSE(p->score().valid);
    EXPECT_EQ(p->source(), nullptr);
}

// Takes a score and a picture through the stored form and builds a painting from them. White
// pixels of the stored picture act as see-through, which is why the right half must come out blue.
TEST_F(PaintingObjectTest, RebuiltPaintingComposesTheStoredPictureOverTheCanvasTexture) {
    // Left half painted red, right half still white: the white shows the canvas's own texture.
    auto picture = std::make_shared<Texture2D>(8, 8);
    std::vector<Color32> px(64, kWhite32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) px[static_cast<size_t>(y * 8 + x)] = kRed32;
    ASSERT_TRUE(picture->SetPixels32(px));
    picture->Apply();
    PaintingScore stored;
    stored.valid = true;
    stored.name = "Harbour";
    stored.originality = 0.4f;
    // 25 shares of 0.04 add up to 1, one share for each palette colour.
    stored.colorDominance.assign(25, 0.04f);
    stored.frameLevel = 2;

    // As the saved game stores it: PNG bytes, size and score.
    SerializedPainting record;
    record.bytes = picture->EncodeToPNG().value();
    record.width = record.height = 8;
    record.score = stored;
    // Decoding gives a new texture, so the pixel check below shows that the colours survived the
    // PNG.
    std::shared_ptr<Texture2D> restored = record.GetTexture();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->GetPixels32()[0], kRed32);

    Painting* p = Painting::Create(Mesh::GetPrimitive(PrimitiveType::Quad), *canvasMaterial, restored, record.score);
    EXPECT_EQ(p->gameObject()->name, "Harbour");
    EXPECT_EQ(p->source(), restored);
    EXPECT_TRUE(p->IsEvaluationReady());
    EXPECT_EQ(p->score(), stored);
    // The composed texture is a render target of the picture's size, not the picture itself, which
    // remains available as source().
    auto* composed = dynamic_cast<RenderTexture*>(p->texture().get());
    ASSERT_NE(composed, nullptr);
    EXPECT_EQ(composed->width(), 8);
    EXPECT_EQ(composed->depth(), 24);
    // Checks all 64 pixels: columns 0 to 3 keep the picture's red and columns 4 to 7 show the
    // canvas blue.
    std::vector<Color32> out = test::ReadBack(composed);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(out[static_cast<size_t>(y * 8 + x)], x < 4 ? kRed32 : kBlue32) << x << "," << y;

    // The level goes from the stored 2 to 3, which shows that the upgrade counts on from the
    // restored score.
    p->UpgradeFrame();
    EXPECT_EQ(p->score().frameLevel, 3);
    EXPECT_TRUE(game->log().Contains("Frame Upgraded!"));

    // A painting with a valid score but an empty name falls back to the name of a new one.
    PaintingScore untitled = stored;
    untitled.name.clear();
    EXPECT_EQ(Painting::Create(Mesh::GetPrimitive(PrimitiveType::Quad), *canvasMaterial, picture, untitled)
                  ->gameObject()->name,
              "New Painting");
    // Restored paintings start evaluated: no achievement is reported for them.
    game->Step(2);
    EXPECT_TRUE(steam->Reported().empty());
}

TEST_F(PaintingObjectTest, UntouchedCanvasEvaluatedReportsEmptyPaintingOnce) {
    Painting* p = NewPainting();
    Evaluate(p, PictureOf([](int, int) { return ColorIndex::White; }));
    EXPECT_EQ(p->score().colorDominance.at(0), 1.0f);
    EXPECT_TRUE(steam->WasReported(Achivement::EmptyPainting));
    EXPECT_FALSE(steam->WasReported(Achivement::FullColorPainting));
    EXPECT_FALSE(steam->WasReported(Achivement::TimeSpent15Min));
    // Whether a white canvas scores zero originality is left open; the report just has to agree
    // with the score.
    EXPECT_EQ(steam->WasReported(Achivement::ZeroOriginality), p->score().originality == 0);
    const size_t reported = steam->Reported().size();
    // Further frames must not repeat a report, so the number of entries stays as it was.
    game->Step(3);
    EXPECT_EQ(steam->Reported().size(), reported);
    EXPECT_EQ(Player::Instance()->lockLevel, 0);
}

TEST_F(PaintingObjectTest, EveryColourUsedAfterALongSessionReportsBoth) {
    Painting* p = NewPainting();
    // x * 25 / 96 runs from 0 at x = 0 to 24 at x = 95, so each of the 25 colours gets three or
    // four columns. One second over the limit passes whether the limit itself counts or not.
    Evaluate(p, PictureOf([](int x, int) { return x * 25 / 96; }), Painting::LongSessionSeconds + 1);
    for (float share : p->score().colorDominance) ASSERT_GT(share, 0.0f);
    EXPECT_TRUE(steam->WasReported(Achivement::FullColorPainting));
    EXPECT_TRUE(steam->WasReported(Achivement::TimeSpent15Min));
    EXPECT_FALSE(steam->WasReported(Achivement::EmptyPainting));
}

TEST_F(PaintingObjectTest, EvaluatedPaintingExportedTwiceGivesTwoSafelyNamedFilesInThePaintingsFolder) {
    TestWallSlot* slot = Slot("Slot");
    Painting* p = NewPainting();
    slot->GetContainer().PutPainting(p);
    auto canvas = PictureOf([](int x, int) { return x < 48 ? ColorIndex::Red : ColorIndex::White; });
    Evaluate(p, canvas);
    // The export takes its file name from the game object's name. Dots, slashes and the control
    // character are dropped, which joins the rest to "Sunset".
    p->gameObject()->name = "../../Sun/set\x01";

    auto first = p->SaveToFile();
    // A name already taken is not overwritten: the second export gets " - 2" and the third " - 3".
    auto second = p->SaveToFile();
    auto third = p->SaveToFile();
    ASSERT_TRUE(first.ok()) << first.message();
    ASSERT_TRUE(second.ok()) << second.message();
    ASSERT_TRUE(third.ok()) << third.message();
    const fs::path folder = game->dataDir() / "paintings";
    EXPECT_EQ(fs::path(*first), folder / "Sunset.png");
    EXPECT_EQ(fs::path(*second), folder / "Sunset - 2.png");
    EXPECT_EQ(fs::path(*third), folder / "Sunset - 3.png");

    // Nothing but those files was written anywhere in the game's folders.
    std::set<fs::path> pngs;
    // Two steps up from the paintings folder is the parent of the data folder, so the search
    // starts there; a title used as a raw path would have put its file within this range.
    for (const auto& e : fs::recursive_directory_iterator(game->dataDir().parent_path()))
        if (e.path().extension() == ".png") pngs.insert(e.path());
    EXPECT_EQ(pngs, (std::set<fs::path>{folder / "Sunset.png", folder / "Sunset - 2.png", folder / "Sunset - 3.png"}));

    Texture2D back(1, 1);
    auto bytes = ReadBinaryFile(*second);
    ASSERT_TRUE(bytes.ok());
    ASSERT_TRUE(back.LoadImage(*bytes).ok());
    EXPECT_EQ(back.width(), 96);
    // Pixels 0 and 95 are the two ends of the first row: 0 is below 48 and red, 95 is white.
    EXPECT_EQ(back.GetPixels32()[0], kRed32);
    EXPECT_EQ(back.GetPixels32()[95], kWhite32);
}

// A painting without a picture must fail before the folder is made, not leave an empty one behind.
TEST_F(PaintingObjectTest, ExportWithoutAPictureFailsAndWritesNothing) {
    Painting* p = NewPainting();
    EXPECT_FALSE(p->SaveToFile().ok());
    EXPECT_FALSE(fs::exists(game->dataDir() / "paintings"));
}

// The worker still needs the painting after it has been trashed, so destruction has two steps:
// renderers off at once, the object itself later. The child with its own renderer shows that
// hiding reaches down the hierarchy.
TEST_F(PaintingObjectTest, TrashedWhileEvaluatingHidesAtOnceAndGoesAfterTheEvaluation) {
    Painting* p = NewPainting();
    GameObject* child = GameObject::Create("Frame");
    child->transform()->SetParent(p->transform(), false);
    child->AddComponent<MeshFilter>()->mesh = Mesh::GetPrimitive(PrimitiveType::Cube);
    auto* childRenderer = child->AddComponent<MeshRenderer>();
    childRenderer->material = canvasMaterial;

    p->Finalize(StrokeRecorder{}, {}, PictureOf([](int, int) { return ColorIndex::White; }));
    p->MarkForDestruction();
    EXPECT_FALSE(p->rend->enabled());
    EXPECT_FALSE(childRenderer->enabled());
    // The reference turns false once the painting is destroyed, which the plain pointer p could
    // not tell.
    Ref<Painting> alive(p);
    Player* player = Player::Instance();
    // While it exists the evaluation holds the save lock; it is gone only once the run has
    // lowered the lock and asked for the save.
    bool aliveWhileEvaluating = false;
    // The predicate also notes whether the painting was seen alive under the lock. Without that
    // note, a painting destroyed at once would pass the wait too.
    ASSERT_TRUE(StepUntil([&] {
        if (alive && player->lockLevel == 1) aliveWhileEvaluating = true;
        return !alive;
    }));
    EXPECT_TRUE(aliveWhileEvaluating);
    EXPECT_EQ(player->lockLevel, 0);
    // Saving may still be running or may already have written its file by now, so either counts as
    // proof that a save was asked for.
    EXPECT_TRUE(player->IsSaving || fs::exists(game->dataDir() / "save" / "savedata.sav"));
}

// Both slots are turned alike and stand at the same place, so the positions of paintings hung in
// them can be compared directly. The first half covers putting up and taking down a portrait, the
// second the landscape pose.
TEST_F(PaintingObjectTest, ContainerHangsOrientsAndHandsOverThePainting) {
    TestWallSlot* plain = Slot("Plain");
    TestWallSlot* twoFrames = Slot("TwoFrames", true);
    plain->transform()->localRotation = Transform::EulerToQuat({0, 90, 0});
    twoFrames->transform()->localRotation = Transform::EulerToQuat({0, 90, 0});

    Painting* portrait = NewPainting();
    plain->GetContainer().PutPainting(portrait);
    EXPECT_TRUE(plain->GetContainer().hasPainting());
    EXPECT_EQ(portrait->gameObject()->tag, "Painting");
    EXPECT_EQ(portrait->transform()->parent(), plain->transform());
    EXPECT_EQ(portrait->transform()->localPosition, glm::vec3(0.0f));
    EXPECT_EQ(portrait->transform()->localRotation, glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(game->log().Contains("Painting frame synced"));
    EXPECT_EQ(game->log().Count(LogLevel::Error), 0) << "no agent spawner is no error";

    // Moved away from the slot on purpose: taking the painting must clear its parent and still
    // leave it at this world position.
    portrait->transform()->SetPosition({1, 2, 3});
    EXPECT_EQ(plain->GetContainer().TakePainting(), portrait);
    EXPECT_FALSE(plain->GetContainer().hasPainting());
    EXPECT_EQ(portrait->gameObject()->tag, "Untagged");
    EXPECT_EQ(portrait->transform()->parent(), nullptr);
    EXPECT_NEAR(glm::distance(portrait->transform()->GetPosition(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    // A second take from the emptied container gives null, and the slot is free for the next
    // painting.
    EXPECT_EQ(plain->GetContainer().TakePainting(), nullptr);

    // Landscape: turned and offset; 0.28 higher along the slot's up axis with two frame models.
    Painting* a = NewPainting();
    Painting* b = NewPainting();
    a->isPortrait = b->isPortrait = false;
    plain->GetContainer().PutPainting(a);
    twoFrames->GetContainer().PutPainting(b);
    EXPECT_EQ(a->transform()->localRotation, Painting::LandscapeRotator);
    EXPECT_EQ(a->transform()->localPosition, Painting::LandscapeOffset);
    EXPECT_NEAR(glm::distance(b->transform()->localPosition, Painting::LandscapeOffset + glm::vec3(0, 0.28f, 0)), 0.0f, 1e-6f);
    glm::vec3 up = twoFrames->transform()->GetRotation() * glm::vec3(0, 1, 0);
    // With equal slots the offset and rotation cancel out, and what remains is the lift for two
    // frame models.
    glm::vec3 lift = b->transform()->GetPosition() - a->transform()->GetPosition();
    EXPECT_NEAR(glm::distance(lift, 0.28f * up), 0.0f, 1e-5f);
    // The angle alone has no direction; the next check adds it by turning the x axis down to minus
    // y.
    EXPECT_NEAR(glm::degrees(glm::angle(Painting::LandscapeRotator)), 90.0f, 1e-3f);
    EXPECT_LT((Painting::LandscapeRotator * glm::vec3(1, 0, 0)).y, -0.999f); // -90 degrees about z
}

// The expected order is depth first: A, then B inside Corner, then C. C counts although it is
// inactive, while Elsewhere is left out because it is not under Walls.
TEST_F(PaintingObjectTest, IndexerListsTheSlotsUnderItInSceneOrder) {
    GameObject* walls = GameObject::Create("Walls");
    auto* indexer = walls->AddComponent<PaintingSlotIndexer>();
    TestWallSlot* a = Slot("A", false, walls->transform());
    GameObject* corner = GameObject::Create("Corner");
    corner->transform()->SetParent(walls->transform(), false);
    TestWallSlot* b = Slot("B", false, corner->transform());
    TestWallSlot* c = Slot("C", false, walls->transform());
    c->gameObject()->SetActive(false);
    Slot("Elsewhere");

    // Called after the slots have been created, as the list is a snapshot taken by Refresh.
    indexer->Refresh();
    ASSERT_EQ(indexer->Count(), 3u);
    EXPECT_EQ(indexer->Slot(0), a);
    EXPECT_EQ(indexer->Slot(1), b);
    EXPECT_EQ(indexer->Slot(2), c);
    EXPECT_EQ(indexer->Slot(3), nullptr);
    EXPECT_EQ(indexer->IndexOf(&b->GetContainer()), 1);
    EXPECT_EQ(indexer->IndexOf(nullptr), -1);
}

} // namespace
} // namespace bm

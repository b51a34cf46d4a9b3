// The selling loop in the first act, headless: customers come in through the door, stroll,
// look at the hung paintings, grumble or bid; a bid accepted on the card is a sale; the 19:00
// warning and the 21:00 bills settle the day.

#include "tests/support/TestGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/agents/AICustomerController.h"
#include "game/agents/AICustomerPersona.h"
#include "game/agents/AgentSpawner.h"
#include "game/agents/Exit.h"
#include "game/agents/InteractableEasel.h"
#include "game/agents/InteractablePainting.h"
#include "game/economy/EconomyOverviewUI.h"
#include "game/economy/PlayerEconomy.h"
#include "game/painting/Painting.h"
#include "game/painting/PaintingSlotIndexer.h"
#include "game/platform/SteamIntegration.h"
#include "game/progression/DayCycle.h"
#include "game/state/SaveFile.h"
#include "game/state/Player.h"
#include "game/ui/BidInstance.h"
#include "game/ui/BillsInstance.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace bm::test {
namespace {

struct CustomersRenderer {
    CustomersRenderer() { ok = Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = BRUSHMONGER_SOURCE_ASSETS}).ok(); }
    ~CustomersRenderer() { Renderer::Shutdown(); }
    bool ok = false;
};

// A picture of colour bands, and a score that reads as a long, busy, original painting.
Painting* HangPainting(int slotIndex, const std::string& title, Color32 a, Color32 b) {
    auto* easel = FindObjectOfType<InteractableEasel>();
    auto texture = std::make_shared<Texture2D>(64, 80);
    std::vector<Color32> px(64 * 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 64; ++x) px[y * 64 + x] = ((x / 8 + y / 10) % 2) ? a : b;
    texture->SetPixels32(px);
    texture->Apply();
    PaintingScore score;
    score.valid = true;
    score.name = title;
    score.originality = 0.8f;
    score.colorComplexity = 0.5f;
    score.brushLength = 0.3f;
    score.brushTime = 0.4f;
    score.brushVelocity = 0.3f;
    score.timeSpent = 240.0f;
    score.brushStrokes = 0.8f;
    score.basePrice = 160.0f;
    score.colorDominance.assign(25, 0.0f);
    score.colorDominance[0] = 0.2f;
    for (int i = 1; i <= 8; ++i) score.colorDominance[i * 3 - 1] = 0.1f;
    Painting* p = Painting::Create(easel->canvasMesh, *easel->canvasMaterial, texture, score);
    auto* slot = dynamic_cast<InteractablePainting*>(FindObjectOfType<PaintingSlotIndexer>()->Slot(slotIndex));
    slot->GetContainer().PutPainting(p);
    slot->UpdateFrame(p);
    return p;
}

// The customer whose look at a painting holds `card`, or null.
AICustomerController* BidderOf(const BidInstance* card) {
    for (const auto& ref : Player::Instance()->CurrentlyActiveCustomers) {
        AICustomerController* c = ref.Get();
        if (!c) continue;
        for (const auto& state : c->agentActionSystem->objectives)
            if (auto* look = dynamic_cast<AICustomerController::LookAtState*>(state.get()))
                for (const auto& member : look->stateList)
                    if (auto* observe = dynamic_cast<AICustomerController::ObservePaintingState*>(member.get()); observe && observe->bidCard.Get() == card)
                        return c;
    }
    return nullptr;
}

glm::vec2 WidgetCentre(Component* c) {
    auto corners = static_cast<RectTransform*>(c->transform())->GetWorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

class CustomersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(renderer.ok);
        ASSERT_TRUE(game.booted()) << game.bootError();
        game.Step(2);
        feed = UISystem::instance()->speechManager.Get();
        ASSERT_NE(feed, nullptr);
        economy = Player::Instance()->economy();
    }
    template <typename F> bool StepUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            game.Step();
        }
        return done();
    }
    // The first bid card of the feed not seen before, once it is fully open.
    BidInstance* NextBid(float seconds) {
        BidInstance* found = nullptr;
        StepUntil(
            [&] {
                for (const auto& r : feed->instances)
                    if (auto* b = dynamic_cast<BidInstance*>(r.Get()); b && !seen.contains(b->GetInstanceID())) found = b;
                return found != nullptr;
            },
            seconds);
        if (found) {
            seen.insert(found->GetInstanceID());
            game.Step(40); // opened along the pop-up curve
        }
        return found;
    }
    // A click at the screen point of a world position, through the main camera.
    void ClickWorld(const glm::vec3& world) {
        glm::vec3 p = Camera::main()->WorldToScreenPoint(world);
        ClickAt({p.x, p.y});
    }
    void Click(Component* widget) { ClickAt(WidgetCentre(widget)); }
    void ClickAt(glm::vec2 p) {
        game.MoveTo(p.x, p.y);
        game.Step();
        game.Press(p.x, p.y);
        game.Step();
        game.Release();
        game.Step();
    }
    // A screenshot for people, when BM_SHOTS names a folder; with a wall slot, from a camera
    // placed in the room in front of it for this one frame.
    void Shot(const std::string& name, Transform* slot = nullptr) {
        if (const char* dir = std::getenv("BM_SHOTS")) {
            Transform* cam = Camera::main()->transform();
            const glm::vec3 wasAt = cam->GetPosition();
            const glm::quat wasTurned = cam->GetRotation();
            if (slot) {
                const glm::vec3 p = slot->GetPosition();
                const glm::vec3 front = -slot->Forward(); // slots face the room along -Z
                cam->SetPosition(p + front * 6.0f - slot->Right() * 2.4f + glm::vec3(0.0f, 1.4f, 0.0f));
                cam->LookAt(p + front * 1.0f - glm::vec3(0.0f, 0.9f, 0.0f) - slot->Right() * 1.6f);
            }
            Renderer::DrawFrame();
            EXPECT_TRUE(Renderer::WriteScreenshot(std::string(dir) + "/" + name).ok());
            cam->SetPosition(wasAt);
            cam->SetRotation(wasTurned);
        }
    }
    int32_t Rejections() const {
        const auto& stats = SteamIntegration::OfPlayer()->StatisticIncrements();
        auto it = stats.find(SteamIntegration::StatBidRejects);
        return it == stats.end() ? 0 : it->second;
    }

    CustomersRenderer renderer;
    TestGame game{{.startScene = "Act1.1"}};
    SpeechBubbleManager* feed = nullptr;
    PlayerEconomy* economy = nullptr;
    std::set<uint64_t> seen; // the bid cards met so far
};

// A whole day: two paintings hung, customers walk in one at a time, look, grumble or bid; one
// bid accepted is a sale, one is haggled and rejected, one runs out; 19:00 warns, 21:00 settles.
TEST_F(CustomersTest, ADayOfSellingSettlesIntoTheMoney) {
    Painting* harbour = HangPainting(0, "Harbour", {200, 60, 40, 255}, {40, 90, 200, 255});
    Painting* meadow = HangPainting(3, "Meadow", {60, 170, 70, 255}, {230, 210, 60, 255});
    auto* spawner = FindObjectOfType<AgentSpawner>();
    ASSERT_FALSE(spawner->waitForFirstPainting);
    const int32_t startMoney = economy->money();
    const int64_t costs = economy->PlayerBudget().Total(); // the day's expenses, booked when the act started
    ASSERT_LT(costs, 0);

    // The first customer walks in along the path, holding the exit lock, and never through a wall.
    ASSERT_TRUE(StepUntil([&] { return !Player::Instance()->CurrentlyActiveCustomers.empty(); }, 2.0f));
    AICustomerController* first = Player::Instance()->CurrentlyActiveCustomers.front().Get();
    EXPECT_TRUE(first->qualifiedName.starts_with("Customer.Pleb.")) << first->qualifiedName;
    EXPECT_EQ(first->gameObject()->name, AICustomerController::ShortName(first->qualifiedName));
    game.Step(30);
    EXPECT_EQ(first->CurrentStateName(), "Entrance");
    EXPECT_TRUE(GameObject::FindWithTag("Exit")->GetComponent<Exit>()->locked);

    // A bid: the card names its customer and shows the painting it wants; accepting it is a sale.
    BidInstance* sold = NextBid(120.0f);
    ASSERT_NE(sold, nullptr);
    AICustomerController* buyer = BidderOf(sold);
    ASSERT_NE(buyer, nullptr);
    EXPECT_EQ(sold->header->text, buyer->DisplayName());
    Transform* slot = buyer->CurrentLookTarget();
    ASSERT_NE(slot, nullptr);
    Painting* bought = slot->GetComponent<InteractablePainting>()->container.GetPainting();
    ASSERT_TRUE(bought == harbour || bought == meadow);
    EXPECT_EQ(sold->circlePaintingImage->texture, bought->source());
    Shot("19-bid-card.png", slot);
    const float fameBefore = Player::Instance()->GetFame(buyer->agentPersona->faction);
    const int32_t budgetBefore = buyer->agentPersona->budget;
    const std::string title = bought->score().name;
    Click(sold->acceptButton.Get());
    const int32_t price = sold->bidAmount;
    ASSERT_TRUE(StepUntil([&] { return !slot->GetComponent<InteractablePainting>()->container.hasPainting(); }, 10.0f));
    EXPECT_EQ(economy->PlayerBudget().Sum(PlayerEconomy::SalesCategory), price);
    EXPECT_EQ(buyer->agentPersona->budget, budgetBefore - price);
    EXPECT_EQ(bought->transform()->parent(), buyer->transform()) << "the buyer carries the painting off";
    if (buyer->agentPersona->faction != Faction::None) EXPECT_GT(Player::Instance()->GetFame(buyer->agentPersona->faction), fameBefore);
    EXPECT_GT(Player::Instance()->GetFame(buyer->agentPersona->parentFaction), 0.0f);
    ASSERT_EQ(Player::Instance()->GetHistoricalPaintings().size(), 1u);
    EXPECT_EQ(Player::Instance()->GetHistoricalPaintings()[0].score.name, title);
    ASSERT_TRUE(StepUntil([&] { return !Player::Instance()->IsSaving && SaveFile(Player::SaveFilePath()).Exists(); }, 5.0f));
    SaveFile::Loaded saved = SaveFile(Player::SaveFilePath()).Read();
    ASSERT_EQ(saved.data.historicalPaintings.size(), 1u);
    EXPECT_EQ(saved.data.historicalPaintings[0].score.name, title);
    EXPECT_TRUE(game.log().Contains("Agent_Left_LookAt_State"));

    // The register opens the books: the sale in today's column, the cash after the payout.
    ClickWorld(GameObject::Find("Register")->transform()->GetPosition());
    auto* books = UISystem::instance()->GetPanel<EconomyOverviewUI>(UISystem::Panel::ECONOMY_OVERVIEW, false);
    ASSERT_NE(books, nullptr);
    ASSERT_TRUE(StepUntil([&] { return books->gameObject()->activeSelf() && books->session.has_value(); }, 15.0f));
    game.Step(2);
    RectTransform* today = books->currentWeekParent.Get();
    int salesRow = -1;
    for (int i = 0; i < books->categoriesParent->childCount(); ++i)
        if (books->categoriesParent->GetChild(i)->gameObject()->name == economy->PaintingsSalesCategoryName) salesRow = i;
    ASSERT_GE(salesRow, 0);
    ASSERT_EQ(today->childCount(), books->categoriesParent->childCount());
    EXPECT_EQ(today->GetChild(salesRow)->gameObject()->GetComponent<Text>()->text, "<b>" + books->StringifyInt(price) + "</b>");
    EXPECT_NE(books->cashField->text.find(std::to_string(price + startMoney)), std::string::npos);
    Shot("19-economy-overview.png");
    Click(GameObject::Find("UI/Panels/Economy Overview/Card/Close")->GetComponent<Button>());
    EXPECT_FALSE(books->session.has_value());
    EXPECT_FALSE(books->gameObject()->activeSelf());

    // A haggle changes the offer; rejecting it is a refusal and nothing is sold.
    BidInstance* haggled = NextBid(120.0f);
    ASSERT_NE(haggled, nullptr);
    const int32_t offered = haggled->bidAmount;
    Click(haggled->haggleButton.Get());
    EXPECT_NE(haggled->bidAmount, offered);
    const int32_t rejectionsBefore = Rejections();
    Click(haggled->denyButton.Get());
    ASSERT_TRUE(StepUntil([&] { return Rejections() == rejectionsBefore + 1; }, 1.0f));
    EXPECT_FALSE(haggled->accepted);

    // One left alone runs out after 36 s: another refusal.
    BidInstance* ignored = NextBid(120.0f);
    ASSERT_NE(ignored, nullptr);
    ASSERT_TRUE(StepUntil([&] { return Rejections() == rejectionsBefore + 2; }, 40.0f));
    EXPECT_EQ(economy->PlayerBudget().Sum(PlayerEconomy::SalesCategory), price);

    // 19:00 warns of the bills; 21:00 settles the day into the money and shows the bills card.
    ASSERT_TRUE(StepUntil([&] { return game.log().Contains("DAY ends!"); }, 200.0f));
    game.Step();
    bool warned = false;
    for (const auto& r : feed->instances)
        if (auto* info = dynamic_cast<InformationInstance*>(r.Get())) warned = warned || info->content->text == spawner->taxAlertText;
    EXPECT_TRUE(warned);
    BillsInstance* bills = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const auto& r : feed->instances)
                if (auto* b = dynamic_cast<BillsInstance*>(r.Get())) bills = b;
            return bills != nullptr;
        },
        40.0f));
    EXPECT_EQ(economy->money(), startMoney + price + costs);
    EXPECT_EQ(bills->balanceText->text, std::to_string(costs));
    EXPECT_EQ(bills->moneyLeftText->text, std::to_string(economy->money()));
    EXPECT_EQ(bills->header->text, spawner->taxAlertTitle);
    EXPECT_EQ(economy->LastWeekBudget.Sum(PlayerEconomy::SalesCategory), price);
    EXPECT_EQ(economy->PlayerBudget().Total(), costs) << "the next day's expenses are booked";
}

} // namespace
} // namespace bm::test

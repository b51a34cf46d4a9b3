// The selling loop in the first act, headless: customers come in through the door, stroll,
// look at the hung paintings, grumble or bid; a bid accepted on the card is a sale; the 19:00
// warning and the 21:00 bills settle the day.

#include "tests/support/TestGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/agents/AICustomerController.h"
#include "game/audio/CustomerSoundPlayer.h"
#include "game/agents/AICustomerPersona.h"
#include "game/agents/AIAgentStorage.h"
#include "game/agents/AgentCustomState.h"
#include "game/agents/AgentSpawner.h"
#include "game/agents/EndlessAgentSpawner.h"
#include "game/localisation/TranslationStore.h"
#include "game/agents/Exit.h"
#include "game/agents/InteractableEasel.h"
#include "game/agents/InteractablePainting.h"
#include "game/agents/NavPath.h"
#include "game/economy/EconomyOverviewUI.h"
#include "game/economy/PlayerEconomy.h"
#include "game/painting/Painting.h"
#include "game/painting/PaintingSlotIndexer.h"
#include "game/platform/SteamIntegration.h"
#include "game/progression/DayCycle.h"
#include "game/state/SaveFile.h"
#include "game/scenes/GameStateDump.h"
#include "game/state/Player.h"
#include "game/ui/BidInstance.h"
#include "game/ui/BillsInstance.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <set>

namespace bm::test {
namespace {

// Plays the booted game frame by frame and checks what the player would see and what the books
// record. Some tests hang paintings, which sets the act's own spawner going, and wait for bid
// cards in the feed; others copy named customers in with Bring, or build a single look or purchase
// state by hand and call it directly. Customers, cards and money meet through shared singletons,
// so a test reads a value before the act and compares it afterwards. Waits are bounded in game
// time, so a customer who gets stuck fails the test instead of hanging it.
struct CustomersRenderer {
    // A constructor cannot report failure, so the result is kept in `ok` and SetUp asserts it
    // before anything uses the renderer.
    CustomersRenderer() { ok = Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = BRUSHMONGER_SOURCE_ASSETS}).ok(); }
    ~CustomersRenderer() { Renderer::Shutdown(); }
    bool ok = false;
};

// A picture of colour bands, and a score that reads as a long, busy, original painting.
Painting* HangPainting(int slotIndex, const std::string& title, Color32 a, Color32 b, bool valid = true) {
    // The easel lends its mesh and material, so the loaded scene must hold an InteractableEasel;
    // there is no null check.
    auto* easel = FindObjectOfType<InteractableEasel>();
    auto texture = std::make_shared<Texture2D>(64, 80);
    std::vector<Color32> px(64 * 80);
    // Cells of 8 by 10 texels alternate between the colours: texel (9, 3) gives 1 + 0, odd, so
    // `a`; texel (9, 12) gives 1 + 1, even, so `b`.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 64; ++x) px[y * 64 + x] = ((x / 8 + y / 10) % 2) ? a : b;
    texture->SetPixels32(px);
    texture->Apply();
    // The score is filled in by hand and not worked out from the texels, so changing the picture
    // above does not change how customers judge it.
    PaintingScore score;
    score.valid = valid;
    score.name = title;
    score.originality = 0.8f;
    score.colorComplexity = 0.5f;
    score.brushLength = 0.3f;
    score.brushTime = 0.4f;
    score.brushVelocity = 0.3f;
    score.timeSpent = 240.0f;
    score.brushStrokes = 0.8f;
    score.basePrice = 160.0f;
    // The 25 shares add up to one: 0.2 at index 0, then the loop puts 0.1 at indices 2, 5, 8 and
    // so on up to 23, eight times in all.
    score.colorDominance.assign(25, 0.0f);
    score.colorDominance[0] = 0.2f;
    for (int i = 1; i <= 8; ++i) score.colorDominance[i * 3 - 1] = 0.1f;
    Painting* p = Painting::Create(easel->canvasMesh, *easel->canvasMaterial, texture, score);
    // The cast result is used unchecked, so `slotIndex` must name a wall slot that carries an
    // InteractablePainting. Tests later reach this slot as the painting's parent transform.
    auto* slot = dynamic_cast<InteractablePainting*>(FindObjectOfType<PaintingSlotIndexer>()->Slot(slotIndex));
    slot->GetContainer().PutPainting(p);
    slot->UpdateFrame(p);
    return p;
}

// The customer whose look at a painting holds `card`, or null.
AICustomerController* BidderOf(const BidInstance* card) {
    // The list holds references that may have outlived their customers, so dead ones are skipped.
    for (const auto& ref : Player::Instance()->CurrentlyActiveCustomers) {
        AICustomerController* c = ref.Get();
        if (!c) continue;
        // The card hangs three levels down: an objective that is a look, a member state of that
        // look that observes, and the card it holds. Call this while the customer is still at the
        // painting, since a finished look is no longer found. Callers check `card` first, because
        // null would match an observing customer without a card.
        for (const auto& state : c->agentActionSystem->objectives)
            if (auto* look = dynamic_cast<AICustomerController::LookAtState*>(state.get()))
                for (const auto& member : look->stateList)
                    if (auto* observe = dynamic_cast<AICustomerController::ObservePaintingState*>(member.get()); observe && observe->bidCard.Get() == card)
                        return c;
    }
    return nullptr;
}

// Averages two opposite corners. The cast is unchecked, so only widgets with a RectTransform may
// be passed; Click takes the result directly as a pointer position.
glm::vec2 WidgetCentre(Component* c) {
    auto corners = static_cast<RectTransform*>(c->transform())->GetWorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

// GoogleTest builds a new fixture for each test, so each one boots its own game and starts with an
// empty `seen`. The helpers either step the game or read from it, and tests mix them freely.
class CustomersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests need not
        // check again that the game booted or that the feed exists.
        ASSERT_TRUE(renderer.ok);
        ASSERT_TRUE(game.booted()) << game.bootError();
        game.Step(2);
        feed = UISystem::instance()->speechManager.Get();
        ASSERT_NE(feed, nullptr);
        economy = Player::Instance()->economy();
    }
    // Turns seconds into frames at 60 a second and tests `done` before each frame, then once more
    // after the last. A condition that already holds costs no frame; 2 seconds means at most 120
    // steps and 121 checks.
    template <typename F> bool StepUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            game.Step();
        }
        return done();
    }
    // The first bid card of the feed not seen before, once it is fully open.
    // The next new bid card, fully opened; a card that goes again while it opens (its customer
    // left the look) is passed over.
    BidInstance* NextBid(float seconds) {
        // The deadline is fixed once, so a card that vanishes while opening uses up part of the
        // same allowance and the next search gets only what is left.
        const float until = static_cast<float>(Time::time) + seconds;
        while (static_cast<float>(Time::time) < until) {
            // A Ref and not a raw pointer, because the card may be destroyed during the frames
            // stepped below; the Ref then reads as null.
            Ref<BidInstance> found;
            StepUntil(
                [&] {
                    // There is no break, so when several unseen cards stand in the feed the last
                    // one is taken. The others stay out of `seen` and can be handed out by a later
                    // call.
                    for (const auto& r : feed->instances)
                        if (auto* b = dynamic_cast<BidInstance*>(r.Get()); b && !seen.contains(b->GetInstanceID())) found = b;
                    return found.Get() != nullptr;
                },
                until - static_cast<float>(Time::time));
            if (!found.Get()) return nullptr;
            // Marked before it has opened, so a card that disappears meanwhile is not picked
            // again, and a returned card is never returned twice.
            seen.insert(found->GetInstanceID());
            // These frames are not checked against the deadline, so a card found just in time is
            // still returned a little after it.
            game.Step(40); // opened along the pop-up curve
            if (found.Get()) return found.Get();
        }
        return nullptr;
    }
    // A click at the screen point of a world position, through the main camera.
    void ClickWorld(const glm::vec3& world) {
        // The depth is dropped, so the caller must choose a point in front of the camera that no
        // widget covers.
        glm::vec3 p = Camera::main()->WorldToScreenPoint(world);
        ClickAt({p.x, p.y});
    }
    void Click(Component* widget) { ClickAt(WidgetCentre(widget)); }
    // Moving, pressing and releasing each get a frame of their own, so the UI sees the pointer
    // arrive before the press, and the press before the release. Three frames of game time have
    // therefore passed when a click returns.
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
            // The pose is saved even when no slot is given and put back after drawing, so a run
            // with screenshots plays on with the same camera as one without. DrawFrame is called
            // outside Step, so no game time passes either.
            const glm::vec3 wasAt = cam->GetPosition();
            const glm::quat wasTurned = cam->GetRotation();
            if (slot) {
                const glm::vec3 p = slot->GetPosition();
                const glm::vec3 front = -slot->Forward(); // slots face the room along -Z
                cam->SetPosition(p + front * 6.0f - slot->Right() * 2.4f + glm::vec3(0.0f, 1.4f, 0.0f));
                cam->LookAt(p + front * 1.0f - glm::vec3(0.0f, 0.9f, 0.0f) - slot->Right() * 1.6f);
            }
            Renderer::DrawFrame();
            // A screenshot that cannot be written is reported as a failure, but the test goes on
            // and the camera is still restored.
            EXPECT_TRUE(Renderer::WriteScreenshot(std::string(dir) + "/" + name).ok());
            cam->SetPosition(wasAt);
            cam->SetRotation(wasTurned);
        }
    }
    // Before the first refusal the statistic may have no entry, which counts as zero. The number
    // runs over the whole test, so callers compare it with an earlier reading and not with a fixed
    // value.
    int32_t Rejections() const {
        const auto& stats = SteamIntegration::OfPlayer()->StatisticIncrements();
        auto it = stats.find(SteamIntegration::StatBidRejects);
        return it == stats.end() ? 0 : it->second;
    }

    // A customer from the catalogue, copied in at the spawn point as the spawner does; `before`
    // may change it before its first frame.
    AICustomerController* Bring(const std::string& name, const std::function<void(GameObject*)>& before = {}) {
        // Needs a spawner in the scene, whose catalogue, container and spawn point it borrows. Its
        // queue and capacity play no part here, so a named customer comes in whatever the spawner
        // is doing.
        auto* spawner = FindObjectOfType<AgentSpawner>();
        GameObject* go = spawner->storage->InstantiateAgent(name);
        go->transform()->SetParent(spawner->agentContainer.Get());
        go->GetComponent<NavMeshAgent>()->Warp(spawner->agentSpawnPoint());
        // Runs after the warp but before any frame, the moment to change what the entrance walk
        // will read, such as the agent's speed.
        if (before) before(go);
        // The tests step at least one frame before they touch the persona of the returned
        // customer.
        return go->GetComponent<AICustomerController>();
    }
    Exit* exit() const { return GameObject::FindWithTag("Exit")->GetComponent<Exit>(); }

    // Declared before `game` on purpose: members are built in this order and destroyed in reverse,
    // so the renderer is up before the scene boots and is shut down only after the game is gone.
    CustomersRenderer renderer;
    TestGame game{{.startScene = "Act1.1"}};
    // Borrowed from the running game and filled in by SetUp; neither pointer is owned here.
    SpeechBubbleManager* feed = nullptr;
    PlayerEconomy* economy = nullptr;
    std::set<uint64_t> seen; // the bid cards met so far
};

// A whole day: two paintings hung, customers walk in one at a time, look, grumble or bid; one
// bid accepted is a sale, one is haggled and rejected, one runs out; 19:00 warns, 21:00 settles.
TEST_F(CustomersTest, ADayOfSellingSettlesIntoTheMoney) {
    // Slots 0 and 3 are both filled because customers do not look at the same painting twice and
    // one is sold halfway through: the later bids need something left on the wall.
    Painting* harbour = HangPainting(0, "Harbour", {200, 60, 40, 255}, {40, 90, 200, 255});
    Painting* meadow = HangPainting(3, "Meadow", {60, 170, 70, 255}, {230, 210, 60, 255});
    auto* spawner = FindObjectOfType<AgentSpawner>();
    ASSERT_FALSE(spawner->waitForFirstPainting);
    // Both figures are read before any sale, since the settlement at the end is checked against
    // them. The costs are negative, so they are added and not subtracted.
    const int32_t startMoney = economy->money();
    const int64_t costs = economy->PlayerBudget().Total(); // the day's expenses, booked when the act started
    ASSERT_LT(costs, 0);

    // The first customer walks in along the path, holding the exit lock, and never through a wall.
    ASSERT_TRUE(StepUntil([&] { return !Player::Instance()->CurrentlyActiveCustomers.empty(); }, 2.0f));
    AICustomerController* first = Player::Instance()->CurrentlyActiveCustomers.front().Get();
    EXPECT_TRUE(first->qualifiedName.starts_with("Customer.Pleb.")) << first->qualifiedName;
    EXPECT_EQ(first->gameObject()->name, AICustomerController::ShortName(first->qualifiedName));
    // Half a second in, the walk must have begun but cannot be over, so the state and the lock can
    // both be caught.
    game.Step(30);
    EXPECT_EQ(first->CurrentStateName(), "Entrance");
    EXPECT_TRUE(GameObject::FindWithTag("Exit")->GetComponent<Exit>()->locked);

    // A bid: the card names its customer and shows the painting it wants; accepting it is a sale.
    BidInstance* sold = NextBid(120.0f);
    ASSERT_NE(sold, nullptr);
    AICustomerController* buyer = BidderOf(sold);
    ASSERT_NE(buyer, nullptr);
    EXPECT_EQ(sold->header->text, buyer->DisplayName());
    // Taken now, while the look is still running. The slot outlives the look, so its container can
    // be checked after the sale.
    Transform* slot = buyer->CurrentLookTarget();
    ASSERT_NE(slot, nullptr);
    Painting* bought = slot->GetComponent<InteractablePainting>()->container.GetPainting();
    // Which painting draws the first bid is left open, so the test accepts either and follows the
    // one it finds.
    ASSERT_TRUE(bought == harbour || bought == meadow);
    EXPECT_EQ(sold->circlePaintingImage->texture, bought->source());
    auto* voice = buyer->GetComponent<CustomerSoundPlayer>();
    ASSERT_NE(voice, nullptr) << "every customer has a voice";
    const CustomerSoundPlayer::ClipSet& positive = voice->customerPositiveReactions;
    ASSERT_FALSE(positive.empty());
    // Any clip of the set will do, so the check is for membership and not for one fixed clip.
    EXPECT_NE(std::find(positive.begin(), positive.end(), voice->customerVoiceSource->clip), positive.end())
        << "a bid comes with a pleased murmur";
    Shot("19-bid-card.png", slot);
    // Fame, budget and title are noted before the click, because accepting the bid changes the
    // first two and sends the painting away.
    const float fameBefore = Player::Instance()->GetFame(buyer->agentPersona->faction);
    const int32_t budgetBefore = buyer->agentPersona->budget;
    const std::string title = bought->score().name;
    Click(sold->acceptButton.Get());
    // Read straight after the click, while the card still exists; the waiting below would outlast
    // it.
    const int32_t price = sold->bidAmount;
    // The purchase is a state of its own that follows the look, so the painting leaves its slot
    // some time after the click.
    ASSERT_TRUE(StepUntil([&] { return !slot->GetComponent<InteractablePainting>()->container.hasPainting(); }, 10.0f));
    EXPECT_EQ(economy->PlayerBudget().Sum(PlayerEconomy::SalesCategory), price);
    EXPECT_EQ(buyer->agentPersona->budget, budgetBefore - price);
    EXPECT_EQ(bought->transform()->parent(), buyer->transform()) << "the buyer carries the painting off";
    // A customer may belong to no faction of its own, and then only the parent faction has fame to
    // gain.
    if (buyer->agentPersona->faction != Faction::None) {
        EXPECT_GT(Player::Instance()->GetFame(buyer->agentPersona->faction), fameBefore);
    }
    // Compared with zero instead of an earlier reading, which works because this is the first sale
    // of the test.
    EXPECT_GT(Player::Instance()->GetFame(buyer->agentPersona->parentFaction), 0.0f);
    ASSERT_EQ(Player::Instance()->GetHistoricalPaintings().size(), 1u);
    EXPECT_EQ(Player::Instance()->GetHistoricalPaintings()[0].score.name, title);
    // Both halves are needed: IsSaving is also false before a save has begun, and the file alone
    // may exist while the save is still running.
    ASSERT_TRUE(StepUntil([&] { return !Player::Instance()->IsSaving && SaveFile(Player::SaveFilePath()).Exists(); }, 5.0f));
    // Reads the file back from disk, so the sale is checked as a later session would load it and
    // not only in memory.
    SaveFile::Loaded saved = SaveFile(Player::SaveFilePath()).Read();
    ASSERT_EQ(saved.data.historicalPaintings.size(), 1u);
    EXPECT_EQ(saved.data.historicalPaintings[0].score.name, title);
    EXPECT_TRUE(game.log().Contains("Agent_Left_LookAt_State"));
    nlohmann::json dump = nlohmann::json::parse(GameStateDump::Text(0));
    EXPECT_EQ(dump["soldPaintings"][0]["name"], title);
    EXPECT_EQ(dump["balance"]["running"][PlayerEconomy::SalesCategory], price);
    // One entry must match on name, faction and state together; three entries that each match on
    // one of them would not do.
    bool listed = false;
    for (const auto& c : dump["customers"])
        listed = listed || (c["name"] == buyer->gameObject()->name && c["faction"].is_string() && c["state"] == buyer->CurrentStateName());
    EXPECT_TRUE(listed) << dump["customers"].dump();

    // The register opens the books: the sale in today's column, the cash after the payout. The
    // cards of the sale take the pointer where they cover the register: they go first.
    SpeechBubbleManager* feed = UISystem::instance()->speechManager.Get();
    feed->CancelAll();
    // Cancelled cards do not leave the feed at once, so the click has to wait until the list is
    // empty.
    ASSERT_TRUE(StepUntil([&] { return feed->instances.empty(); }, 2.0f));
    ClickWorld(GameObject::Find("Register")->transform()->GetPosition());
    auto* books = UISystem::instance()->GetPanel<EconomyOverviewUI>(UISystem::Panel::ECONOMY_OVERVIEW, false);
    ASSERT_NE(books, nullptr);
    // The overview counts as open once its panel is active and its session exists; the numbers
    // below are read only after both.
    ASSERT_TRUE(StepUntil([&] { return books->gameObject()->activeSelf() && books->session.has_value(); }, 15.0f));
    game.Step(2);
    RectTransform* today = books->currentWeekParent.Get();
    // The row is looked up by its category name and then used as an index into today's column.
    // That holds only while both parents have the same number of children in the same order, hence
    // the count check.
    int salesRow = -1;
    for (int i = 0; i < books->categoriesParent->childCount(); ++i)
        if (books->categoriesParent->GetChild(i)->gameObject()->name == economy->PaintingsSalesCategoryName) salesRow = i;
    ASSERT_GE(salesRow, 0);
    ASSERT_EQ(today->childCount(), books->categoriesParent->childCount());
    EXPECT_EQ(today->GetChild(salesRow)->gameObject()->GetComponent<Text>()->text, "<b>" + books->StringifyInt(price) + "</b>");
    // Looks for the digits inside the formatted text. The sum leaves out the day's costs: with
    // 1000 at the start and a sale of 150, it must show 1150.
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
    // Whether the customer goes up or down is left open; only a changed offer is required.
    EXPECT_NE(haggled->bidAmount, offered);
    // Read just before the click, so that exactly one more refusal can be put down to it.
    const int32_t rejectionsBefore = Rejections();
    Click(haggled->denyButton.Get());
    EXPECT_FALSE(haggled->accepted); // read now: the card goes once its close has played
    ASSERT_TRUE(StepUntil([&] { return Rejections() == rejectionsBefore + 1; }, 1.0f));

    // One left alone runs out after 36 s: another refusal.
    BidInstance* ignored = NextBid(120.0f);
    ASSERT_NE(ignored, nullptr);
    Shot("19-gallery-customers.png");
    // The limit is a little above the card's own 36 seconds, part of which NextBid has already
    // used.
    ASSERT_TRUE(StepUntil([&] { return Rejections() == rejectionsBefore + 2; }, 40.0f));
    // Neither the refusal nor the expiry has added to the sales, which still stand at the first
    // price.
    EXPECT_EQ(economy->PlayerBudget().Sum(PlayerEconomy::SalesCategory), price);

    // 19:00 warns of the bills; 21:00 settles the day into the money and shows the bills card.
    ASSERT_TRUE(StepUntil([&] { return game.log().Contains("DAY ends!"); }, 200.0f));
    game.Step();
    bool warned = false;
    for (const auto& r : feed->instances)
        if (auto* info = dynamic_cast<InformationInstance*>(r.Get())) warned = warned || info->content->text == spawner->taxAlertText;
    EXPECT_TRUE(warned);
    BillsInstance* bills = nullptr;
    // The lambda keeps the card it finds in `bills`, so the wait also fetches the pointer that the
    // checks below use.
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const auto& r : feed->instances)
                if (auto* b = dynamic_cast<BillsInstance*>(r.Get())) bills = b;
            return bills != nullptr;
        },
        40.0f));
    // Say the day began with 1000, the painting fetched 150 and the costs were -80: the money must
    // then be 1070.
    EXPECT_EQ(economy->money(), startMoney + price + costs);
    game.Step(40);
    Shot("19-bills-card.png");
    // The balance line shows the costs alone; the sale is not netted into it and appears only in
    // the money left.
    EXPECT_EQ(bills->balanceText->text, std::to_string(costs));
    EXPECT_EQ(bills->moneyLeftText->text, std::to_string(economy->money()));
    EXPECT_EQ(bills->header->text, spawner->taxAlertTitle);
    // Settling moves the running budget into the past week and opens a new one, so the sale is now
    // found there, while the running total is back to the costs alone.
    EXPECT_EQ(economy->LastWeekBudget.Sum(PlayerEconomy::SalesCategory), price);
    EXPECT_EQ(economy->PlayerBudget().Total(), costs) << "the next day's expenses are booked";
}

TEST_F(CustomersTest, CustomersWalkInOneAtATimeHoldingTheExitLock) {
    // No painting is hung, so the act's spawner sends nobody and these two have the door to
    // themselves. They come in without a frame between them, so both want the lock at once.
    AICustomerController* gus = Bring("Customer.Pleb.Gus");
    AICustomerController* nora = Bring("Customer.Pleb.Nora");
    const glm::vec3 spawn = FindObjectOfType<AgentSpawner>()->agentSpawnPoint();
    game.Step(20);
    EXPECT_EQ(gus->qualifiedName, "Customer.Pleb.Gus");
    EXPECT_EQ(gus->gameObject()->name, "Gus");
    EXPECT_EQ(gus->CurrentStateName(), "Entrance");
    EXPECT_EQ(nora->CurrentStateName(), "Entrance");
    EXPECT_GT(glm::distance(gus->transform()->GetPosition(), spawn), 0.2f);
    // Copied in at the same point, the two were pushed apart at first; then Nora waits.
    const glm::vec3 waiting = nora->transform()->GetPosition();
    // The tolerance leaves room for the push apart; from here on Nora may not move by more than a
    // hundredth.
    EXPECT_LT(glm::distance(waiting, spawn), 0.5f);
    int frames = 0;
    // The loop stops after 20 seconds of frames, so a Gus who never arrives fails the assertion
    // below instead of looping forever. Lock and waiting place are checked on each frame, since a
    // short release in the middle of the walk would escape a check at the end.
    while (!gus->isIdle && frames < 60 * 20) {
        EXPECT_TRUE(exit()->locked);
        EXPECT_LT(glm::distance(nora->transform()->GetPosition(), waiting), 0.01f) << "waits for the lock at frame " << frames;
        game.Step();
        ++frames;
    }
    ASSERT_TRUE(gus->isIdle);
    EXPECT_LT(glm::distance(gus->transform()->GetPosition(), GameObject::Find("Act Manager/Entrance Path/Inside")->transform()->GetPosition()), 0.3f);
    // Within a second of Gus going idle the lock must have changed hands, which shows as Nora's
    // first real movement.
    ASSERT_TRUE(StepUntil([&] { return glm::distance(nora->transform()->GetPosition(), waiting) > 0.2f; }, 1.0f));
    EXPECT_TRUE(exit()->locked) << "now Nora's";
    ASSERT_TRUE(StepUntil([&] { return nora->isIdle; }, 20.0f));
    EXPECT_FALSE(exit()->locked);
}

// A walk that cannot advance (no speed, or a waypoint repeated) ends instead of dividing by zero.
TEST_F(CustomersTest, WalksThatCannotAdvanceEndAndReleaseTheLock) {
    // The speed has to be zero before the first frame, so it is set through the hook and not after
    // Bring returns.
    AICustomerController* still = Bring("Customer.Pleb.Patty", [](GameObject* go) { go->GetComponent<NavMeshAgent>()->speed = 0.0f; });
    const glm::vec3 spawn = still->transform()->GetPosition();
    // Twelve frames: the walk must be given up almost at once, not after some long timeout.
    ASSERT_TRUE(StepUntil([&] { return still->isIdle; }, 0.2f));
    EXPECT_FALSE(exit()->locked);
    EXPECT_EQ(still->transform()->GetPosition(), spawn) << "walked nothing";
    Object::Destroy(still->gameObject());

    auto* path = FindObjectOfType<agents::NavPath>();
    // Doubles the second waypoint, so points A, B, C become A, B, B, C and one leg has length
    // zero. The path needs at least two points for this.
    path->path.insert(path->path.begin() + 1, path->path[1]);
    AICustomerController* walker = Bring("Customer.Pleb.Gus");
    ASSERT_TRUE(StepUntil([&] { return walker->isIdle; }, 20.0f));
    // A division by the zero length would leave the position infinite or not a number, which a
    // distance check alone would not name clearly.
    EXPECT_TRUE(std::isfinite(walker->transform()->GetPosition().x));
    EXPECT_FALSE(exit()->locked);
}

TEST_F(CustomersTest, ACustomerHeldIdleDoesNotLeaveUntilReleased) {
    AICustomerController* gus = Bring("Customer.Pleb.Gus");
    ASSERT_TRUE(StepUntil([&] { return gus->isIdle; }, 20.0f));
    gus->stayIdle = true;
    // Excitement below zero is what sends an idle customer home, so from here `stayIdle` is all
    // that holds him.
    gus->agentPersona->excitement = -1.0f;
    game.Step(120);
    EXPECT_TRUE(gus->isIdle);
    EXPECT_FALSE(exit()->locked);
    gus->stayIdle = false;
    game.Step(2);
    EXPECT_EQ(gus->CurrentStateName(), "GoHome");
    EXPECT_TRUE(exit()->locked);
    // Watched through a Ref, since the raw pointer dangles once he is destroyed and must not be
    // used after this wait.
    Ref<AICustomerController> leaving(gus);
    ASSERT_TRUE(StepUntil([&] { return !leaving; }, 30.0f)) << "walked out and was destroyed";
    EXPECT_FALSE(exit()->locked);
}

TEST_F(CustomersTest, OnlyUnseenEvaluatedPaintingsAreChosen) {
    Painting* good = HangPainting(0, "Harbour", {200, 60, 40, 255}, {40, 90, 200, 255});
    HangPainting(1, "Still wet", {60, 170, 70, 255}, {230, 210, 60, 255}, false);
    // The painting in slot 1 was hung with an invalid score, so only the one in slot 0 can be a
    // candidate.
    AICustomerController* gus = Bring("Customer.Pleb.Gus");
    game.Step();
    gus->agentPersona->excitement = 1.0f;
    // The first attempt finds the good painting. The second and third find nothing, because that
    // one has now been seen and the other has no valid score.
    for (int i = 0; i < 3; ++i) {
        Transform* chosen = gus->GetPainting();
        EXPECT_EQ(chosen, i == 0 ? good->transform()->parent() : nullptr) << "attempt " << i;
    }
    // Starting from 1.0, each empty attempt costs 0.1 and the successful one costs nothing: 1.0 -
    // 0.1 - 0.1 = 0.8.
    EXPECT_FLOAT_EQ(gus->agentPersona->excitement, 0.8f) << "two attempts without a candidate";
    EXPECT_EQ(gus->paintingsLookedAt, std::vector<uint64_t>{good->GetInstanceID()});
}

// Left while its bid card is open (a pause, a scene change's freeze), a look buys nothing.
TEST_F(CustomersTest, LeavingALookWhileTheBidIsOpenIsARefusal) {
    HangPainting(0, "Harbour", {200, 60, 40, 255}, {40, 90, 200, 255});
    HangPainting(3, "Meadow", {60, 170, 70, 255}, {230, 210, 60, 255});
    BidInstance* card = NextBid(120.0f);
    ASSERT_NE(card, nullptr);
    AICustomerController* bidder = BidderOf(card);
    ASSERT_NE(bidder, nullptr);
    // Slot, budget and refusals are all read before the freeze, because the bidder's current state
    // is no longer the look afterwards.
    Transform* slot = bidder->CurrentLookTarget();
    const int32_t budget = bidder->agentPersona->budget;
    const int32_t rejections = Rejections();
    bidder->agentActionSystem->PushObjective(std::make_shared<AgentCustomState>()); // a freeze: never ends
    game.Step(2);
    EXPECT_TRUE(card->interrupted) << "the card was cancelled";
    EXPECT_EQ(Rejections(), rejections + 1);
    card->accepted = true; // an answer that comes too late changes nothing
    game.Step(60);
    // Ends the freeze by hand, and the five seconds that follow give the customer time to act on
    // the late answer if it still counted.
    bidder->agentActionSystem->StopCurrentObjective(true);
    game.Step(5 * 60);
    EXPECT_TRUE(slot->GetComponent<InteractablePainting>()->container.hasPainting());
    EXPECT_EQ(bidder->agentPersona->budget, budget);
    // Stricter than a sum of zero: the sales category has not even been entered in the budget.
    EXPECT_EQ(economy->PlayerBudget().Find(PlayerEconomy::SalesCategory), nullptr);
    // Still one refusal after the customer has carried on, so leaving the look is not counted a
    // second time.
    EXPECT_EQ(Rejections(), rejections + 1);
}

TEST_F(CustomersTest, ASaleBooksThePriceAndFameAndReportsOnlyPricesAbove9000) {
    // Each sale is made by building the purchase state and calling its OnEnter directly, without a
    // bid card or a walk, so the price can be set exactly.
    auto* steam = SteamIntegration::OfPlayer();
    AICustomerController* frank = Bring("Customer.Mats.Frank"); // Mats, parent Designer, fame gain factor 1
    game.Step();
    ASSERT_EQ(frank->agentPersona->faction, Faction::Mats);
    ASSERT_EQ(frank->agentPersona->parentFaction, Faction::Designer);
    struct Case {
        int32_t price;
        bool reported;
    };
    int slotIndex = 4;
    float mats = 0.0f, designer = 0.0f;
    // The two prices sit on either side of the limit: 9000 itself is not reported, 9001 is. The
    // record is cleared for each case so that a report cannot carry over.
    for (Case c : {Case{9000, false}, Case{9001, true}}) {
        steam->ClearRecord();
        Painting* p = HangPainting(slotIndex, "Sold " + std::to_string(c.price), {90, 90, 200, 255}, {240, 240, 240, 255});
        Transform* slot = p->transform()->parent();
        auto sale = std::make_shared<AICustomerController::TakePaintingState>(slot, frank->MakeContext(), [c] { return c.price; }, 0.1f);
        sale->OnEnter(*frank->agentActionSystem->stateContext);
        // The faction gains 0.2 and its parent a fifth of that, 0.04, whatever the price. The
        // expected totals grow with the loop, to 0.4 and 0.08 after the second sale.
        mats += 0.2f;
        designer += 0.04f;
        EXPECT_NEAR(Player::Instance()->GetFame(Faction::Mats), mats, 1e-6f) << c.price;
        EXPECT_NEAR(Player::Instance()->GetFame(Faction::Designer), designer, 1e-6f) << c.price;
        EXPECT_EQ(steam->WasReported(SteamIntegration::Achivement::Earn9000OnPainting), c.reported) << c.price;
        EXPECT_FALSE(slot->GetComponent<InteractablePainting>()->container.hasPainting());
        EXPECT_EQ(p->transform()->parent(), frank->transform());
        ++slotIndex;
    }
    // 9000 + 9001: both sales add up under the one category.
    EXPECT_EQ(economy->PlayerBudget().Sum(PlayerEconomy::SalesCategory), 18001);
    EXPECT_EQ(Player::Instance()->GetHistoricalPaintings().size(), 2u);
}

TEST_F(CustomersTest, APurchaseBeyondTheBudgetSendsTheBuyerHome) {
    Painting* p = HangPainting(0, "Harbour", {200, 60, 40, 255}, {40, 90, 200, 255});
    AICustomerController* gus = Bring("Customer.Pleb.Gus");
    game.Step();
    gus->agentPersona->budget = 20;
    // The state is never entered; its verdict and answer are filled in by hand so that only
    // OnLeave is under test.
    auto observe = std::make_shared<AICustomerController::ObservePaintingState>(p->transform()->parent(), gus->MakeContext());
    observe->evalResult.buying = true;
    observe->accepted = true;
    observe->evalResult.bid = 25;
    // Measured before leaving, since other objectives may already be waiting in the list.
    const size_t queued = gus->agentActionSystem->addedObjectives.size();
    observe->OnLeave(*gus->agentActionSystem->stateContext);
    // The price comes off the budget as the look is left, before the purchase state has run: 20 -
    // 25 = -5. A negative budget is allowed to stand, and the excitement drops so far that the
    // buyer goes home.
    EXPECT_EQ(gus->agentPersona->budget, -5);
    EXPECT_FLOAT_EQ(gus->agentPersona->excitement, -1000.0f);
    EXPECT_EQ(gus->agentActionSystem->addedObjectives.size(), queued + 1) << "the purchase follows";
}

// Japanese names its customers from the language file; every other language by their short names.
TEST_F(CustomersTest, InJapaneseACustomerIsNamedFromTheLanguageFile) {
    AICustomerController* gus = Bring("Customer.Pleb.Gus");
    game.Step();
    TranslationStore* store = TranslationStore::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(gus->DisplayName(), "Gus");
    ASSERT_TRUE(store->LoadTranslation("ja-jp"));
    const std::string name = gus->DisplayName();
    // The key leaves out the category: the customer Customer.Pleb.Gus is looked up as
    // Customer.Gus.name.
    EXPECT_EQ(name, (*store)["Customer.Gus.name"]);
    EXPECT_FALSE(name.empty());
    // No Latin letter may appear, which rules out both the short name and the bare key as a
    // fallback. The cast matters because isalpha is undefined for the negative values that UTF-8
    // bytes can take as plain char.
    EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) << name;
    // The same customer answers differently after each load, so the name is looked up when asked
    // for and not kept from the start.
    ASSERT_TRUE(store->LoadTranslation("en-gb"));
    EXPECT_EQ(gus->DisplayName(), "Gus");
}

TEST_F(CustomersTest, TheSpawnerQueuesTheBaseCategoryFirstAndKeepsToItsCapacity) {
    auto* spawner = FindObjectOfType<AgentSpawner>();
    const auto is = [](const std::string& n, const char* category) { return AgentSpawner::IsOfCategory(n, category); };
    // The second part of the name is matched as a prefix without regard to case, and the first
    // part must be Customer, which is why Special.Pleb fails.
    EXPECT_TRUE(is("Customer.Pleb.Gus", "Pleb"));
    EXPECT_TRUE(is("customer.pleb.Gus", "Pleb")) << "any case";
    EXPECT_TRUE(is("Customer.Plebeian.X", "Pleb")) << "a prefix";
    EXPECT_FALSE(is("Customer.Punk.Max", "Pleb"));
    EXPECT_FALSE(is("Special.Pleb", "Pleb"));

    HangPainting(0, "Harbour", {200, 60, 40, 255}, {40, 90, 200, 255});
    // Taken between the two paintings: the first one starts the routine, and an equal handle after
    // the second shows it was not started over.
    const RoutineHandle routine = spawner->customerSpawner;
    HangPainting(3, "Meadow", {60, 170, 70, 255}, {230, 210, 60, 255});
    EXPECT_EQ(spawner->customerSpawner, routine) << "the second painting starts nothing";
    game.Step(2);
    ASSERT_EQ(spawner->agentContainer->childCount(), 1);
    const std::string first = spawner->agentContainer->GetChild(0)->GetComponent<AICustomerController>()->qualifiedName;
    EXPECT_TRUE(is(first, "Pleb")) << first;
    // 4 plebs, then the 5 Mats and 4 Punk customers; one pleb has come in.
    ASSERT_EQ(spawner->agentList.size(), 12u);
    // Three plebs are left at the front after the first has come in. The names behind them must
    // not be plebs, none may occur twice, and the customer already present may not be queued
    // again.
    for (size_t i = 0; i < spawner->agentList.size(); ++i) {
        const std::string& n = spawner->agentList[i];
        EXPECT_EQ(is(n, "Pleb"), i < 3) << i << " " << n;
        EXPECT_EQ(std::count(spawner->agentList.begin(), spawner->agentList.end(), n), 1) << n;
        EXPECT_NE(n, first);
    }
    std::deque<std::string> fresh = spawner->GetFreshCustomerList();
    EXPECT_EQ(fresh.size(), 12u);
    EXPECT_EQ(std::find(fresh.begin(), fresh.end(), first), fresh.end()) << "never someone present";

    // One customer is present, so a capacity of one is already used up; the refused call must also
    // leave the queue as it was.
    spawner->customerCapacity = 1;
    const size_t queued = spawner->agentList.size();
    EXPECT_EQ(spawner->SpawnNext(), nullptr) << "full";
    EXPECT_EQ(spawner->agentList.size(), queued);
    spawner->customerCapacity = 6;
    // Cut to exactly three, the largest queue that still triggers a refill. Without one, two names
    // would be left after the spawn instead of 11.
    spawner->agentList.resize(3);
    GameObject* next = spawner->SpawnNext();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(spawner->agentList.size(), 11u) << "three or fewer: a fresh list of the 12 absent, less the one spawned";
}

TEST_F(CustomersTest, AnEndlessGameSchedulesNoBills) {
    for (bool endless : {false, true}) {
        // Set before the clock and the spawner are created, so that they already find the right
        // mode when they set up their daily events.
        Player::Instance()->IsEndlessMode = endless;
        GameObject* go = GameObject::Create(endless ? "Endless Act" : "Story Act");
        auto* clock = go->AddComponent<DayCycle>();
        go->AddComponent<AgentSpawner>();
        game.Step();
        // 09:00 and 19:00 always; the 19:00 warning and the 21:00 bills in a story game only.
        EXPECT_EQ(clock->dailyEvents.size(), endless ? 2u : 4u) << (endless ? "endless" : "story");
    }
    // The flag belongs to the shared player, so it is put back once both cases are done.
    Player::Instance()->IsEndlessMode = false;
}

TEST_F(CustomersTest, TheEndlessSpawnerStartsAtOnceWithItsPoolOfCategories) {
    GameObject* go = GameObject::Create("Endless Spawner");
    go->AddComponent<AIAgentStorage>();
    auto* endless = go->AddComponent<EndlessAgentSpawner>();
    // The pool is filled before the first frame, as the routine starts on its own. The lower-case
    // "punk" also shows that categories are matched without regard to case.
    endless->customerPool = {"punk", "Hipster"};
    endless->agentSpawnLocation = FindObjectOfType<AgentSpawner>()->agentSpawnLocation;
    game.Step(3);
    EXPECT_FALSE(FindObjectOfType<AgentSpawner>()->customerSpawner.IsRunning()) << "the act's own spawner waits for a painting";
    ASSERT_EQ(endless->agentContainer->childCount(), 1) << "no painting needed";
    game.Step();
    const std::string first = endless->agentContainer->GetChild(0)->GetComponent<AICustomerController>()->qualifiedName;
    EXPECT_TRUE(AgentSpawner::IsOfCategory(first, "Pleb")) << "every routine opens with the base category: " << first;
    const std::deque<std::string> fresh = endless->GetFreshCustomerList();
    // The pleb who has come in is not of the pool's categories, so nobody has to be left out of
    // the list: 4 + 2 = 6.
    EXPECT_EQ(fresh.size(), 6u) << "4 punks and 2 hipsters";
    for (const std::string& n : fresh) EXPECT_TRUE(AgentSpawner::IsOfCategory(n, "Punk") || AgentSpawner::IsOfCategory(n, "Hipster")) << n;
}

} // namespace
} // namespace bm::test

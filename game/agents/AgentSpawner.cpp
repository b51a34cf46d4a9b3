/*
 * Fills an act with customers from a shuffled queue of catalogue names and settles the day's bills
 * on clock events. Start must run first, since it finds the clock and the catalogue and makes the
 * container that spawning needs. From then on two paths run apart: the spawn routine, which makes
 * one SpawnNext attempt per random interval, and the daily events, which save the game and show
 * cards. The children of the container serve both as the capacity count and as the list of
 * customers to leave out of a fresh queue.
 */
#include "game/agents/AgentSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/agents/AIAgentStorage.h"
#include "game/agents/AICustomerController.h"
#include "game/economy/PlayerEconomy.h"
#include "game/progression/DayCycle.h"
#include "game/state/Player.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace bm {

BM_REGISTER_COMPONENT(AgentSpawner, Behaviour) {
    t.Field("agentSpawnLocation", &AgentSpawner::agentSpawnLocation);
    t.Field("minSpawnInterval", &AgentSpawner::minSpawnInterval);
    t.Field("maxSpawnInterval", &AgentSpawner::maxSpawnInterval);
    t.Field("baseCustomerCategory", &AgentSpawner::baseCustomerCategory);
    t.Field("firstCustomerCategory", &AgentSpawner::firstCustomerCategory);
    t.Field("secondCustomerCategory", &AgentSpawner::secondCustomerCategory);
    t.Field("customerCapacity", &AgentSpawner::customerCapacity);
    t.Field("criticName", &AgentSpawner::criticName);
    t.Field("taxIcon", &AgentSpawner::taxIcon);
    t.Field("taxAlertTitle", &AgentSpawner::taxAlertTitle, TranslateableAttribute{});
    t.Field("taxAlertText", &AgentSpawner::taxAlertText, TranslateableAttribute{});
    t.Field("waitForFirstPainting", &AgentSpawner::waitForFirstPainting);
    t.Field("playerExpenses", &AgentSpawner::playerExpenses, TranslateableAttribute{});
    t.Message("OnFirstPaintingPlaced", &AgentSpawner::OnFirstPaintingPlaced);
}

void AgentSpawner::Start() {
    dayCycle = gameObject()->GetComponent<DayCycle>();
    storage = gameObject()->GetComponent<AIAgentStorage>();
    Player* player = Player::Instance();
    if (DayCycle* clock = dayCycle.Get()) {
        // A missing player counts as a story game, so the bills events are scheduled then too.
        if (!player || !player->IsEndlessMode) {
            clock->AddScheduledDailyEvent([this](const DayCycleEvent::Context&) { AlertTaxManSpawning(); }, TimeSpan::FromHoursMinutes(19, 0));
            clock->AddScheduledDailyEvent([this](const DayCycleEvent::Context&) { SpawnTaxMan(); }, TimeSpan::FromHoursMinutes(21, 0));
        }
        clock->AddScheduledDailyEvent([this](const DayCycleEvent::Context&) { DayBegin(); }, TimeSpan::FromHoursMinutes(9, 0));
        // Shares 19:00 with the bills warning; this one only logs.
        clock->AddScheduledDailyEvent([this](const DayCycleEvent::Context&) { DayEnd(); }, TimeSpan::FromHoursMinutes(19, 0));
    } else {
        Log::Error("AgentSpawner on {}: no DayCycle on the same object; no daily events", gameObject()->name);
    }
    GameObject* container = GameObject::Create("Agent Container", gameObject()->scene());
    // At the origin and unrotated, the container adds no offset or turn to the customers parented
    // to it.
    container->transform()->SetPosition(glm::vec3(0.0f));
    container->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    agentContainer = container->transform();
}

void AgentSpawner::DayBegin() { Log::Info("DAY begins!"); }
void AgentSpawner::DayEnd() { Log::Info("DAY ends!"); }

glm::vec3 AgentSpawner::agentSpawnPoint() const {
    Transform* at = agentSpawnLocation.Get();
    return at ? at->GetPosition() : transform()->GetPosition();
}

// A prefix test, so category "Pleb" accepts "customer.pleb02" and "Customer.Plebeian" alike. The
// size check must come first, because std::equal reads as many characters of `name` as the prefix
// has.
bool AgentSpawner::IsOfCategory(const std::string& name, const std::string& category) {
    const std::string prefix = "Customer." + category;
    if (name.size() < prefix.size()) return false;
    // The characters are taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    return std::equal(prefix.begin(), prefix.end(), name.begin(), [](unsigned char a, unsigned char b) {
        return std::tolower(a) == std::tolower(b);
    });
}

std::deque<std::string> AgentSpawner::Shuffled(const std::vector<std::string>& names) {
    std::vector<std::pair<float, std::string>> keyed;
    keyed.reserve(names.size());
    // Each name draws its key once, before sorting; drawing random numbers inside the comparison
    // would give the sort an inconsistent order.
    for (const std::string& n : names) keyed.emplace_back(Random::Range(0.0f, 1.0f), n);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::deque<std::string> out;
    for (auto& [key, n] : keyed) out.push_back(std::move(n));
    return out;
}

// Yields an empty queue without a catalogue. One filter call covers all three categories, so a
// name that fits two of them is still tested only once.
std::deque<std::string> AgentSpawner::GetFreshCustomerList() {
    AIAgentStorage* catalogue = storage.Get();
    if (!catalogue) return {};
    std::vector<std::string> candidates = catalogue->ListMatchingAgents([this](const std::string& n) {
        return IsOfCategory(n, baseCustomerCategory) || IsOfCategory(n, firstCustomerCategory) || IsOfCategory(n, secondCustomerCategory);
    });
    const std::vector<std::string> present = PresentCustomers();
    // The comparison is exact, unlike the category test: a customer is left out only if its
    // qualifiedName equals the catalogue name, case included.
    std::erase_if(candidates, [&](const std::string& n) { return std::find(present.begin(), present.end(), n) != present.end(); });
    return Shuffled(candidates);
}

std::vector<std::string> AgentSpawner::PresentCustomers() const {
    std::vector<std::string> present;
    if (Transform* container = agentContainer.Get())
        for (AICustomerController* c : container->gameObject()->GetComponentsInChildren<AICustomerController>()) {
            Log::Info("{}", c->qualifiedName);
            present.push_back(c->qualifiedName);
        }
    return present;
}

void AgentSpawner::ResetList() { agentList = GetFreshCustomerList(); }

// Makes at most one customer per call and returns null whenever it can't; the caller simply tries
// again after the next interval.
GameObject* AgentSpawner::SpawnNext() {
    // Runs before the capacity check, so even an attempt in a full room can rebuild the queue. A
    // queue of 4 spawns one and drops to 3; the next attempt discards those 3 for a fresh list.
    // When 3 or fewer candidates exist, every attempt reshuffles.
    if (agentList.size() <= 3) agentList = GetFreshCustomerList();
    Transform* container = agentContainer.Get();
    AIAgentStorage* catalogue = storage.Get();
    // With a capacity of 6, a container of 5 children admits one more and a container of 6
    // refuses. The name is still in the queue at this point, so a refusal doesn't use it up.
    if (agentList.empty() || !container || !catalogue || container->childCount() >= customerCapacity) return nullptr;
    const std::string name = agentList.front();
    // Taken off before the copy is made, so a name that fails to instantiate is skipped rather
    // than tried again next time.
    agentList.pop_front();
    GameObject* customer = catalogue->InstantiateAgent(name);
    if (!customer) return nullptr;
    customer->transform()->SetParent(container);
    if (NavMeshAgent* nav = customer->GetComponent<NavMeshAgent>()) nav->Warp(agentSpawnPoint());
    else customer->transform()->SetPosition(agentSpawnPoint());
    if (Transform* at = agentSpawnLocation.Get()) customer->transform()->SetRotation(at->GetRotation());
    return customer;
}

// Builds the opening queue itself, then loops without end; only stopping the routine ends it.
Routine AgentSpawner::CustomerSpawner() {
    co_await NextFrame{};
    agentList.clear();
    if (AIAgentStorage* catalogue = storage.Get())
        agentList = Shuffled(catalogue->ListMatchingAgents([this](const std::string& n) { return IsOfCategory(n, baseCustomerCategory); }));
    // The fresh list contains the base category again, so names already queued are skipped. With
    // base names A and B queued as B, A and a fresh list of C, A, B, the queue becomes B, A, C.
    for (std::string& n : GetFreshCustomerList())
        if (std::find(agentList.begin(), agentList.end(), n) == agentList.end()) agentList.push_back(std::move(n));
    for (;;) {
        SpawnNext();
        // The wait follows every attempt, successful or not, so a place that frees up is filled at
        // the next attempt and not at once.
        co_await Seconds{Random::Range(minSpawnInterval, maxSpawnInterval)};
    }
}

void AgentSpawner::OnFirstPaintingPlaced() {
    if (!waitForFirstPainting) return;
    // Cleared before starting, so later paintings don't start a second routine beside the first.
    waitForFirstPainting = false;
    StartCustomerSpawning();
}

void AgentSpawner::StartCustomerSpawning() { customerSpawner = StartRoutine(CustomerSpawner()); }

void AgentSpawner::StopCustomerSpawning() {
    if (customerSpawner.IsValid()) customerSpawner.Stop();
}

// Takes the first match in the catalogue's order. The visitor is not put under agentContainer
// here, unlike a customer in SpawnNext.
GameObject* AgentSpawner::SpawnSpecialObject(const std::string& agentName) {
    AIAgentStorage* catalogue = storage.Get();
    const std::string prefix = "Special." + agentName;
    std::vector<std::string> names =
        catalogue ? catalogue->ListMatchingAgents([&](const std::string& n) { return n.starts_with(prefix); }) : std::vector<std::string>{};
    // A missing catalogue also ends here as an empty list, which is why `catalogue` can be used
    // below without a check.
    if (names.empty()) {
        Log::Error("AgentSpawner: no special visitor named \"{}\"", agentName);
        return nullptr;
    }
    GameObject* visitor = catalogue->InstantiateAgent(names.front());
    if (visitor) visitor->transform()->SetPosition(agentSpawnPoint());
    return visitor;
}

void AgentSpawner::AlertTaxManSpawning() {
    // Saves before looking for the UI, so the save doesn't depend on a card being shown.
    if (Player* p = Player::Instance()) p->SaveGame();
    UISystem* ui = UISystem::instance();
    SpeechBubbleManager* speech = ui ? ui->speechManager.Get() : nullptr;
    if (!speech) return;
    if (InformationInstance* card = speech->CreateTimedNotification(taxAlertTitle, taxAlertText, 12.0f, InformationInstance::NotificationType::Warning,
                                                                    taxIcon, true))
        card->StartRoutine(card->PlaySequence(nullptr));
}

// The order matters: add up the costs, flush, book the new daily expenses, show the card, save.
// Without an economy it stops before any of this, the save included.
void AgentSpawner::SpawnTaxMan() {
    Player* player = Player::Instance();
    PlayerEconomy* economy = player ? player->economy() : nullptr;
    if (!economy) {
        Log::Error("AgentSpawner: no economy; the day's bills are not settled");
        return;
    }
    // Summed before the flush, while the money on the card is read after it. Amounts keep their
    // sign and sales are left out: items of -50 and -20 beside 200 of sales give -70.
    int64_t balance = 0;
    for (const PlayerBalance::Category& c : economy->PlayerBudget().budgetItems())
        if (c.name != PlayerEconomy::SalesCategory)
            for (const BalanceItem& item : c.items) balance += item.amount;
    economy->FlushBalance();
    economy->AddDailyExpenses(playerExpenses);
    UISystem* ui = UISystem::instance();
    if (SpeechBubbleManager* speech = ui ? ui->speechManager.Get() : nullptr)
        if (BillsInstance* card = speech->CreateTimedBills(taxAlertTitle, std::to_string(balance), std::to_string(economy->money()), 8.0f,
                                                           BillsInstance::NotificationType::Info, taxIcon))
            card->StartRoutine(card->PlaySequence(nullptr));
    // Comes last so that the save holds the settled money, and outside the card's conditions so
    // that it happens without a UI too.
    player->SaveGame();
}

} // namespace bm

#pragma once
// AgentSpawner: brings the customers into an act scene and drives the day's money cycle.
// Lives on the act's manager object beside the DayCycle and the ActManager; the act manager
// reads its daily expenses when the act starts. When it starts it takes the day cycle and
// the agent catalogue (AIAgentStorage) of its object, schedules the day's events and makes
// the "Agent Container" that every spawned customer lives under.
//
// Spawning starts when the first painting is hung (OnFirstPaintingPlaced): every 15 to 35 s
// the next catalogue name of `agentList` is copied in at the spawn location, unless
// `customerCapacity` customers are present. The first queue is the base category's customers,
// then a fresh list; a queue down to 3 names is replaced by a fresh list: the customers of the
// base, first and second categories who are not present, in random order.
//
// Daily, in a story game: 19:00 the bills warning (a save and a warning card), 21:00 the bills:
// the day's costs settle into the money and a bills card shows them and the money left.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/economy/PlayerExpense.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace bm {

class AIAgentStorage;
class DayCycle;
class Transform;

class AgentSpawner : public Behaviour {
public:
    // --- taken when it starts ----------------------------------------------------------------
    Ref<DayCycle> dayCycle;
    Ref<AIAgentStorage> storage;

    // --- editor fields -----------------------------------------------------------------------
    Ref<Transform> agentSpawnLocation;      // where new customers appear and which way they face
    float minSpawnInterval = 15.0f;         // seconds between spawn attempts, at least
    float maxSpawnInterval = 35.0f;         // and at most
    std::string baseCustomerCategory = "Pleb";
    std::string firstCustomerCategory = "Mats";
    std::string secondCustomerCategory = "Punk";
    int32_t customerCapacity = 6;           // most customers present at once
    std::string criticName = "Dizurozu";
    std::shared_ptr<Sprite> taxIcon;        // image on the bills warning and the bills card
    std::string taxAlertTitle = "Economy";  // header of the bills warning and the bills card
    std::string taxAlertText = "Bills inbound!";
    bool waitForFirstPainting = true;       // spawning starts when the first painting is hung
    std::vector<PlayerExpense> playerExpenses; // the daily expenses (the act manager books them)

    // --- state -------------------------------------------------------------------------------
    Ref<Transform> agentContainer;          // parent of every spawned customer
    RoutineHandle customerSpawner;          // the running spawn routine
    std::deque<std::string> agentList;      // catalogue names waiting to be spawned

    // Starts the spawn routine the first time a painting is hung (while waitForFirstPainting).
    void OnFirstPaintingPlaced();
    // Starts a spawn routine (a running one is not stopped) and stores its handle.
    void StartCustomerSpawning();
    // Stops the routine whose handle is stored, if any.
    void StopCustomerSpawning();
    // The name of the first "Special." + agentName template, copied in at the spawn location,
    // and its component T; null (an error) when no template matches.
    template <typename T> T* SpawnSpecial(const std::string& agentName);
    GameObject* SpawnSpecialObject(const std::string& agentName);
    void ResetList();
    // The customers of the three categories who are not present, in random order.
    virtual std::deque<std::string> GetFreshCustomerList();
    glm::vec3 agentSpawnPoint() const;

    // The day's events.
    void DayBegin();
    void DayEnd();
    void AlertTaxManSpawning();
    void SpawnTaxMan();

    // Whether `name` is a customer of `category`: begins with "Customer." + category, any case.
    static bool IsOfCategory(const std::string& name, const std::string& category);
    // `names` in random order: a random key in [0, 1] each, sorted by key.
    static std::deque<std::string> Shuffled(const std::vector<std::string>& names);
    // The catalogue names of the customers under agentContainer (each logged).
    std::vector<std::string> PresentCustomers() const;
    // One spawn attempt: the next queued name, if there is room (the queue refreshed first
    // when it holds 3 names or fewer). The spawned customer, or null.
    GameObject* SpawnNext();

    void Start() override;

protected:
    virtual Routine CustomerSpawner();
};

template <typename T> T* AgentSpawner::SpawnSpecial(const std::string& agentName) {
    GameObject* go = SpawnSpecialObject(agentName);
    return go ? go->GetComponent<T>() : nullptr;
}

} // namespace bm

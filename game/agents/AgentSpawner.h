#pragma once
// AgentSpawner: brings the customers into an act scene and drives the day's money cycle.
// Lives on the act's manager object beside the DayCycle and the ActManager; the act manager
// reads its daily expenses when the act starts. When it starts it takes the day cycle and
// the agent catalogue (AIAgentStorage) of its object. Its spawn routine and day-cycle
// callbacks come with the customers.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/economy/PlayerExpense.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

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

    void Start() override;
};

} // namespace bm

#pragma once
// ProgressionTracker: the component on an act's manager object that decides when the act is
// won or lost. It listens to the Player's fame and the economy's money; the subclasses say
// what a win is (a critic's visit in a story act, a euphoric phase in a final act).
//
//   Start (first frame): take the ActManager of the same object, subscribe OnFameUpdate.
//
// PauseAllAgents holds every character of the scene facing a look point (backing away when
// it comes closer than 1.4 units) until something stops that objective. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/agents/AgentActionSystem.h"

#include <cstdint>

#include <glm/glm.hpp>

namespace bm {

class ActManager;
class Transform;

class ProgressionTracker : public Behaviour {
public:
    // Agents closer to the look point than this back away from it.
    static constexpr float BackAwayDistance = 1.4f;

    Ref<ActManager> actManager; // the act manager of the same object, taken at start

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Subscribed to the Player's OnFameUpdate by Start.
    virtual void OnFameUpdate() = 0;

    // Pushes on every agent action system of the scene a state that holds the agent facing
    // `lookPoint` (its animation driver off) until the objective is stopped.
    void PauseAllAgents(Transform* lookPoint);
    // The look-at hold of one agent, as PauseAllAgents pushes it.
    static AgentActionSystem::StatePtr MakeLookAtState(GameObject* agent, Ref<Transform> lookPoint);
    // One fixed step of the hold: the new position and rotation of an agent at `position`
    // with `rotation`, and the animator speed, for a look point at `look`.
    struct LookStep {
        glm::vec3 move{0.0f}; // displacement this step
        float speed = 0.0f;   // the animator's "Speed"
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    static LookStep LookAtStep(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& look, float dt);

protected:
    virtual void Win() = 0;
    virtual void Lose() = 0;
    // Listens to the economy's money: at 0 or below, once, sets `lostFlag` and calls Lose().
    void SubscribeLoseOnMoney(bool& lostFlag);

private:
    ListenerId fameListener_ = 0;
    ListenerId moneyListener_ = 0;
};

} // namespace bm

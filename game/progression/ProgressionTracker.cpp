/*
 * Connects an act's win and lose decisions to the player's fame and money events, and builds the
 * hold that turns characters toward a look point. Start stores the fame listener's id,
 * SubscribeLoseOnMoney the money listener's, and OnDestroy removes both, with 0 meaning not
 * subscribed. PauseAllAgents gives each action system its own state from MakeLookAtState, whose
 * fixed step applies what LookAtStep computes.
 */
#include "game/progression/ProgressionTracker.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/agents/AgentAnimator.h"
#include "game/agents/AgentCustomState.h"
#include "game/agents/TurnMath.h"
#include "game/economy/PlayerEconomy.h"
#include "game/progression/ActManager.h"
#include "game/state/Player.h"

namespace bm {

BM_REGISTER_COMPONENT(ProgressionTracker, Behaviour) {}

void ProgressionTracker::Start() {
    actManager.Reset(GetComponent<ActManager>());
    if (Player* player = Player::Instance()) fameListener_ = player->OnFameUpdate.Add([this] { OnFameUpdate(); }, this);
}

void ProgressionTracker::Update() {}

void ProgressionTracker::OnDestroy() {
    Player* player = Player::Instance();
    if (!player) return;
    if (fameListener_ != 0) player->OnFameUpdate.Remove(fameListener_);
    if (moneyListener_ != 0)
        if (PlayerEconomy* economy = player->economy()) economy->OnMoneyChange.Remove(moneyListener_);
}

// `lostFlag` is captured by reference, so it must live as long as the subscription;
// WinProgressionTracker passes its own member.
void ProgressionTracker::SubscribeLoseOnMoney(bool& lostFlag) {
    Player* player = Player::Instance();
    PlayerEconomy* economy = player ? player->economy() : nullptr;
    if (!economy) {
        Log::Error("{}: no player economy; running out of money cannot lose this act", gameObject()->name);
        return;
    }
    moneyListener_ = economy->OnMoneyChange.Add(
        [this, &lostFlag](int32_t amount) {
            // With amounts 5, 0 and -20 in turn, 5 is ignored, 0 sets the flag and loses, and -20
            // stops at the flag. The flag is set before Lose() so that a money change raised
            // inside it cannot lose twice.
            if (amount > 0 || lostFlag) return;
            lostFlag = true;
            Lose();
        },
        this);
}

ProgressionTracker::LookStep ProgressionTracker::LookAtStep(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& look,
                                                            float dt) {
    LookStep step;
    step.rotation = rotation;
    const glm::vec3 offset = position - look;
    const float length = glm::length(offset);
    // No direction exists when both points coincide; returning here avoids a division by zero.
    if (length < 1e-6f) return step;
    const glm::vec3 unit = offset / length;
    if (length < BackAwayDistance) {
        // The retreat speeds up as the gap closes: 3 units a second at distance 1, 6 at 0.5. With
        // dt 0.02 the first gives a move of 0.06.
        step.speed = 3.0f / length;
        step.move = unit * step.speed * dt;
    }
    glm::quat wanted;
    if (turn::FlatLookRotation(-unit, wanted)) {
        const float angle = turn::Angle(rotation, wanted);
        // The turn is a share of the remaining angle, so it eases out: with dt 0.02 it is a tenth,
        // 90 degrees left giving a step of 9, then 81 giving 8.1.
        step.rotation = turn::RotateTowards(rotation, wanted, dt * angle * 5.0f);
    }
    return step;
}

AgentActionSystem::StatePtr ProgressionTracker::MakeLookAtState(GameObject* agent, Ref<Transform> lookPoint) {
    auto state = std::make_shared<AgentCustomState>();
    Ref<GameObject> self(agent);
    auto setDriver = [self](bool on) {
        if (GameObject* go = self.Get())
            if (AgentAnimator* driver = go->GetComponent<AgentAnimator>()) driver->SetEnabled(on);
    };
    state->onEnter = Command{[setDriver](AgentActionSystem::State::Context&, const std::any&) { setDriver(false); }, {}};
    state->onLeave = Command{[setDriver](AgentActionSystem::State::Context&, const std::any&) { setDriver(true); }, {}};
    state->onFixedUpdate = CommandB{[self, lookPoint](AgentActionSystem::State::Context&, const std::any&) {
        GameObject* go = self.Get();
        Transform* look = lookPoint.Get();
        if (!go || !look) return true;
        Transform* body = go->transform();
        const LookStep step = LookAtStep(body->GetPosition(), body->GetRotation(), look->GetPosition(), Time::fixedDeltaTime);
        if (step.speed > 0.0f) {
            NavMeshAgent* nav = go->GetComponent<NavMeshAgent>();
            const glm::vec3 to = body->GetPosition() + step.move;
            if (nav && nav->enabled() && nav->isOnNavMesh()) nav->Warp(to);
            else body->SetPosition(to);
        }
        if (Animator* anim = go->GetComponentInChildren<Animator>()) anim->SetFloat("Speed", step.speed);
        body->SetRotation(step.rotation);
        return true;
    }, {}};
    return state;
}

void ProgressionTracker::PauseAllAgents(Transform* lookPoint) {
    Ref<Transform> look(lookPoint);
    for (AgentActionSystem* system : FindObjectsOfType<AgentActionSystem>())
        system->PushObjective(MakeLookAtState(system->gameObject(), look));
}

} // namespace bm

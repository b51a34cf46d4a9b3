#pragma once
// AICustomerController: a customer's whole visit, run on its AgentActionSystem. It walks in
// along the act's NavPath with a swaying gait (holding the exit lock), then idles: every 0.3 to
// 1 s it either strolls to a free standing spot (IdleSpotSelector) or goes to look at a painting
// it has not seen. A look walks to a vantage point in front of the slot, turns to it and judges
// the painting by the persona's taste: a grumble bubble, or a bid card the player can accept,
// haggle or reject; an accepted bid is a sale (register, money, fame, history, save) and the
// customer carries the painting off. Its excitement drains with time, rises with paintings it
// likes; below zero it walks to the exit (again holding the lock) and out along the path in
// reverse, and its object is destroyed.
//
//   stack: [Idle, Entrance] → [Idle] (+ Empty / MoveTo spot / LookAt …) → [Idle, GoHome] → [Idle, Exit]
//
// A look that is left while its bid card is still open (a pause, a scene change's freeze)
// cancels the card and counts as a refusal: only a card that ended accepted buys. Main thread.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/agents/AgentCoroutineState.h"
#include "game/agents/AgentMoveToState.h"
#include "game/agents/AgentStateSequence.h"
#include "game/evaluation/CustomerPaintingEvaluator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace bm {

class AgentActionSystem;
class AICustomerPersona;
class AudioSource;
class BidInstance;
class Exit;
class NotificationInstance;
class Texture;
struct Sprite;

class AICustomerController : public Behaviour {
public:
    using EvaluationResult = CustomerPaintingEvaluator::EvaluationResult;
    using State = AgentActionSystem::State;

    // What every customer state shares.
    struct AIContext {
        AICustomerController* aiController = nullptr;
        AICustomerPersona* aiPersona = nullptr;
        std::function<Transform*()> getLookableFunc;
        std::function<EvaluationResult(Transform*)> evaluatePaintingFunc;
    };

    // The bottom of the visit: decides, never ends.
    class IdleState : public State {
    public:
        AIContext aiContext;
        float wait = 0.0f; // seconds until the next decision
        explicit IdleState(AIContext context) : aiContext(std::move(context)) {}
        void OnEnter(Context& context) override;
        void OnLeave(Context& context) override;
        bool Update(Context& context) override;
        bool LateUpdate(Context& context) override;
    };

    // Walks to the exit holding its lock, then hands over to the exit walk.
    class GoHomeState : public State {
    public:
        std::shared_ptr<AgentMoveToState> moveState;
        bool finished = false;
        Ref<Exit> exit;
        GoHomeState();
        void OnEnter(Context& context) override;
        void OnLeave(Context& context) override;
        bool Update(Context& context) override;
        bool FixedUpdate(Context& context) override;
        bool LateUpdate(Context& context) override;
    };

    // The walk out; leaving it destroys the customer.
    class ExitState : public AgentCoroutineState {
    public:
        Routine Coroutine(Context& context) override;
        void OnLeave(Context& context) override;
    };

    // Walk to a vantage point, turn to the slot, observe, pause a frame, release the slot.
    class LookAtState : public AgentStateSequence {
    public:
        Ref<Transform> target;
        LookAtState(Transform* slot, const AIContext& context);
        void OnLeave(Context& context) override;
    };

    class TakePaintingState;

    // The judgement: a bid card or a grumble bubble; the purchase sequence on a bid accepted.
    class ObservePaintingState : public AgentCoroutineState {
    public:
        AgentActionSystem::StatePtr internalState; // the purchase sequence
        Ref<Transform> speechBubbleTransform;
        EvaluationResult evalResult;
        std::shared_ptr<Sprite> authorImage;
        std::shared_ptr<Texture> paintingTexture;
        bool isPortrait = true;
        AIContext aiContext;
        bool accepted = false;       // written by the bid card's completion
        Ref<BidInstance> bidCard;    // the open bid card, if any
        bool leftEarly = false;      // left while its card was open: a refusal

        ObservePaintingState(Transform* slot, AIContext context);
        void OnEnter(Context& context) override;
        void OnLeave(Context& context) override;
        Routine Coroutine(Context& context) override;

    private:
        bool started_ = false;
        std::shared_ptr<TakePaintingState> takeState_;
        void Refused();
    };

    // The sale, in one step.
    class TakePaintingState : public AgentStateSequence {
    public:
        Ref<Transform> target;
        AIContext aiContext;
        std::function<int32_t()> price;
        float fameGain = 0.0f;
        TakePaintingState(Transform* slot, AIContext context, std::function<int32_t()> priceFunc, float gain);
        void OnEnter(Context& context) override;
        bool LateUpdate(Context& context) override;
    };

    // --- components of the same object, taken when it starts ---------------------------------
    Ref<AgentActionSystem> agentActionSystem;
    Ref<AICustomerPersona> agentPersona;

    // --- template fields ---------------------------------------------------------------------
    Ref<AudioSource> bellSource;
    float excitementFromPainting = 0.4f;
    Ref<Transform> speechBubbleTransform; // above the head: bubbles and bid cards follow it

    // --- state -------------------------------------------------------------------------------
    bool stayIdle = false;  // the idle state makes no decisions while set
    bool isIdle = false;    // the idle state is current
    std::vector<uint64_t> paintingsLookedAt; // instance ids of the paintings already chosen
    std::string qualifiedName;              // the full catalogue name

    // The short name (the object's name once started), or its "ja-jp" translation.
    std::string DisplayName() const;
    // The short name of a catalogue name: the part after its last ".".
    static std::string ShortName(const std::string& qualified);
    // A slot with an unseen, evaluated painting, chosen at random; none (and excitement −0.1)
    // without one.
    Transform* GetPainting();
    // The persona's verdict on the slot's painting; excitement rises by excitementFromPainting
    // × 2 for a wish to buy, × 0.2 otherwise.
    EvaluationResult EvaluatePainting(Transform* slot);
    AIContext MakeContext();
    // The entrance and the exit walks.
    Routine Enter();
    Routine Leave();
    // Seconds a grumble bubble stays: characters × 2.7 / 14 + 6.
    static float BubbleLifetime(const std::string& dialogue);
    // The sway of the walks: sin(π c sin(π b sin(π a t))).
    static float Sway(int a, float b, float c, float t);
    // Sends the customer home at its next idle step.
    void OnDayOver();
    // What the customer is doing: the name of its current state.
    std::string CurrentStateName() const;
    // The painting it looks at now, if any.
    Transform* CurrentLookTarget() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine Walk(bool reverse);
};

} // namespace bm

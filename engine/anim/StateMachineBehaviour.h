#pragma once
// StateMachineBehaviour: code attached to an animator state in the controller file
// ("behaviours": [{"type": "OnDoorFinish", ...fields}]). Every Animator gets its own
// instances. Register the type in its .cpp:
//   BM_REGISTER_STATE_BEHAVIOUR(OnDoorFinish);
// Fields beyond "type" are read through the reflection registry (BM_REGISTER_RECORD).

#include "engine/anim/AnimatorStateMachine.h"
#include "engine/core/Reflection.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace bm {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    // When a transition into the state starts.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    // Every animator step while the state is current.
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    // When the transition away from the state has ended.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}

    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    static void Register(std::string name, Factory factory);
    // Null for an unknown type.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
};

} // namespace bm

#define BM_REGISTER_STATE_BEHAVIOUR(T)                                                                   \
    static const bool BM_REFLECT_CAT(bmStateBehaviour_, T) = [] {                                        \
        ::bm::StateMachineBehaviour::Register(#T, [] { return std::make_unique<T>(); });                 \
        return true;                                                                                      \
    }()

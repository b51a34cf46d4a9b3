#pragma once
// AnimatorStateMachine: runs an AnimatorController on plain data: parameters, the current
// and next state of each layer, transitions, blend weights and clip events. The Animator
// component drives one per object and applies the pose; tests can drive it directly.
//
// Per Update and layer: the state's normalised time advances by dt × speed / length; during
// a transition both states advance and the transition's weight grows over its duration.
// Outside a transition the "Any State" transitions, then those of the current state, are
// tried in order; the first whose conditions hold (and whose exit time has come) starts,
// and the triggers it tested are consumed. State enter is reported when a transition to
// the state starts; exit when the transition away from it ends.

#include "engine/anim/AnimatorController.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

struct AnimatorStateInfo {
    std::string name;
    int state = -1;
    float normalizedTime = 0.0f; // 1 per pass through the state; keeps growing while it loops
    float length = 0.0f;         // seconds of one pass at speed 1
    float speed = 1.0f;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class AnimatorStateMachine {
public:
    struct Listener {
        virtual ~Listener() = default;
        virtual void OnStateEnter(int /*layer*/, int /*state*/) {}
        virtual void OnStateExit(int /*layer*/, int /*state*/) {}
        virtual void OnStateUpdate(int /*layer*/, int /*state*/) {}
        virtual void OnClipEvent(const ClipEvent& /*event*/) {}
    };

    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController& controller() const { return *controller_; }

    // --- parameters: false when there is no parameter of that name and type ------------------
    bool SetFloat(std::string_view name, float value);
    bool SetInteger(std::string_view name, int value);
    bool SetBool(std::string_view name, bool value);
    bool SetTrigger(std::string_view name);
    bool ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    // Bools, and triggers: true while set and not yet consumed.
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return controller_->FindParameter(name) >= 0; }

    void Update(float dt, Listener* listener = nullptr);

    // --- queries ------------------------------------------------------------------------------
    int layerCount() const { return static_cast<int>(layers_.size()); }
    bool IsInTransition(int layer) const;
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    AnimatorStateInfo GetNextStateInfo(int layer) const; // state -1 outside a transition
    float TransitionProgress(int layer) const;           // 0..1, 0 outside a transition
    // Any state of a layer; its time is 0 unless it is the current or next state.
    AnimatorStateInfo GetStateInfo(int layer, int state) const;

    // The clips that make up a layer's pose now, with their local time and weight (summing to 1).
    struct ClipSample {
        int clip;
        float time;
        float weight;
    };
    void SampleLayer(int layer, std::vector<ClipSample>& out) const;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int current = 0;
        float time = 0.0f; // normalised, unwrapped
        int next = -1;
        float nextTime = 0.0f;
        float elapsed = 0.0f;
        float duration = 0.0f;
        bool entered = false;
    };

    int Param(std::string_view name, AnimatorParameterType type) const;
    float StateLength(int layer, int state) const;
    bool StateLoops(int layer, int state) const;
    void BlendWeights(const AnimatorStateDef& s, std::vector<float>& w) const;
    void AddStateSamples(int layer, int state, float normalized, float weight, std::vector<ClipSample>& out) const;
    void FireEvents(int layer, int state, float from, float to, Listener* listener) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void StartTransition(int layer, const AnimatorTransition& t, Listener* listener);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<LayerState> layers_;
};

} // namespace bm

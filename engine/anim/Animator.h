#pragma once
// Animator: plays an AnimatorController (assets/animators/<controller>.json) on its object.
// Clips move, turn and scale the named child parts; parts or channels a state does not
// key keep the pose they had when the animator bound them. Steps once per frame after
// Update and routines, before LateUpdate, by the scaled frame time × speed.
// Clip events call the named message on this object (receiver optional).
//
//   animator->SetFloat("Speed", 1.2f);
//   animator->SetTrigger("Wave");
//   if (animator->GetCurrentAnimatorStateInfo(0).IsName("Wave")) ...

#include "engine/anim/AnimatorStateMachine.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace bm {

class Animator : public Behaviour {
public:
    std::string controller; // name of the controller asset
    float speed = 1.0f;

    // Unknown names or types are logged once per name and ignored.
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    bool IsInTransition(int layer) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    // True once a controller is loaded.
    bool isInitialized() const { return machine_ != nullptr; }

    // Loads `controller` and binds its tracks to the parts below this object; false if it cannot.
    bool Rebind();
    // Advances by dt seconds (already scaled) and applies the pose (the frame step).
    void Step(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Ref<Transform> target;
        glm::vec3 rest[3]; // position, Euler degrees, scale
        std::array<bool, 9> animated{};
    };
    struct TrackTarget {
        int binding;
        int channel;
        const ClipTrack* track;
    };
    class Events;
    friend class Events;

    void Warn(std::string_view name) const;
    void ApplyPose();
    AnimatorStateInfo InfoFor(int layer, int state) const;

    std::shared_ptr<const AnimatorController> asset_;
    std::unique_ptr<AnimatorStateMachine> machine_;
    std::vector<Binding> bindings_;
    std::vector<std::vector<TrackTarget>> clipTargets_; // per clip
    // Behaviour instances per layer and state.
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> behaviours_;
    mutable std::set<std::string, std::less<>> warned_;
};

} // namespace bm

#pragma once
// Behaviour: a component with an enabled flag and the lifecycle callbacks.
//
// Order for one behaviour:
//   Awake      when created on an active object, or at the first activation of an object created inactive
//   OnEnable   after Awake and whenever it becomes enabled and active in the hierarchy
//   Start      once, before its first Update, never inside the call that created it
//   FixedUpdate / Update / LateUpdate   every fixed step / frame, only after Start
//   OnDisable  when disabled, deactivated or destroyed (if it was enabled)
//   OnDestroy  when destroyed (deferred to the end of the frame), if it was awoken
//
// Routines (see Routine.h) are hosted by a behaviour: they keep running while it is
// disabled, stop when its game object is deactivated, and die with it.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace bm {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its game object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a routine; its body runs at once up to its first wait. Fails (logs an
    // error, returns an empty handle) when the game object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Calls the registered zero-argument message `method` on this component after `delaySeconds`.
    void Invoke(std::string_view method, float delaySeconds);
    void CancelInvoke();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable delivered and no OnDisable since
    bool registered_ = false;
    size_t listIndex_ = 0; // position in the world's behaviour list while registered
};

} // namespace bm

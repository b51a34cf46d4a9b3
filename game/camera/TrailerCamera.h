#pragma once
// TrailerCamera: a developer tool for recording trailers, a camera flown by an animation
// controller. Its child "Camera" holds the Animator (states: "starter" by default, one state
// per recorded clip, entered while the bool "Playing" is set and the integer "Clip" names it,
// left for "starter" when "Playing" clears) and the camera of its first child is the one shown.
//
//   Left Ctrl held     plays: "Playing" set, the trailer camera shown
//   Left Ctrl up       "Playing" cleared, back to "starter"
//   Right Ctrl held    placing: the scene transitioner is held off, keypad 0-9 choose the
//                      next clip (8 and 9 at once), the arrows (or A/D, W/S) move the camera by
//                      2 units a second over the ground, `positionIndicator` shows
//   Right Ctrl up      the transitioner back on, "Clip" = the chosen clip, the indicator hidden
//
//   scene file: { "type": "TrailerCamera", "positionIndicator": {"ref": "Trailer Rig/Marker"} }

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace bm {

class Animator;
class Camera;
class GameObject;

class TrailerCamera : public Behaviour {
public:
    static constexpr float MoveSpeed = 2.0f; // units per second

    Ref<Animator> anmtr;
    Ref<GameObject> positionIndicator;
    int saveChoice = 0;

    void Start() override;
    void Update() override;

private:
    Camera* ShownCamera() const;
    // The scene transitioner component, found by its registered type name; null if there is none.
    static Behaviour* SceneTransitioner();
};

} // namespace bm

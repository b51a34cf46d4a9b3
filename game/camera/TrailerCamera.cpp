/*
 * Polls two modifier keys each frame: one plays the selected clip through the child camera, the
 * other moves the rig and picks the next clip. The choice is held in `saveChoice` and reaches the
 * Animator's "Clip" when the placing key is released. The children play separate parts: the
 * Animator is found by the name "Camera", the shown camera by being first in order.
 */
#include "game/camera/TrailerCamera.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace bm {

BM_REGISTER_COMPONENT(TrailerCamera, Behaviour) {
    t.Field("positionIndicator", &TrailerCamera::positionIndicator);
    t.Field("saveChoice", &TrailerCamera::saveChoice);
}

namespace {

constexpr const char* kTrailerKeypad[] = {"keypad 0", "keypad 1", "keypad 2", "keypad 3", "keypad 4",
                                          "keypad 5", "keypad 6", "keypad 7", "keypad 8", "keypad 9"};

// -1, 0 or 1 from two pairs of keys.
float TrailerAxis(const char* negative, const char* negativeAlt, const char* positive, const char* positiveAlt) {
    // Opposite keys held together cancel to 0, and a key and its alternative count once.
    float v = 0.0f;
    if (Input::GetKey(negative) || Input::GetKey(negativeAlt)) v -= 1.0f;
    if (Input::GetKey(positive) || Input::GetKey(positiveAlt)) v += 1.0f;
    return v;
}

void TrailerShow(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

} // namespace

// Looked up at each call, so it follows changes in child order; null without children or when the
// first child has no Camera.
Camera* TrailerCamera::ShownCamera() const {
    const auto& children = transform()->children();
    return children.empty() ? nullptr : children.front()->gameObject()->GetComponent<Camera>();
}

Behaviour* TrailerCamera::SceneTransitioner() {
    Behaviour* found = nullptr;
    World::VisitAll(false, [&](GameObject* go) {
        for (const auto& c : go->components()) {
            const TypeInfo* type = TypeRegistry::OfComponent(c.get());
            // The walk isn't cut short, so the `found` test keeps the first match. Comparing the
            // registered name avoids needing the class's header.
            if (!found && type && type->name == "SceneTransitioner") found = dynamic_cast<Behaviour*>(c.get());
        }
    });
    return found;
}

void TrailerCamera::Start() {
    for (Transform* child : transform()->children())
        if (child->gameObject()->name == "Camera") anmtr.Reset(child->gameObject()->GetComponent<Animator>());
    if (!anmtr) Log::Warning("TrailerCamera: no Animator on a child named \"Camera\"");
    else anmtr->SetInteger("Clip", 0);
    // The trailer camera starts hidden, so that it draws only while the play key is held.
    if (Camera* c = ShownCamera()) c->SetEnabled(false);
    TrailerShow(positionIndicator.Get(), false);
}

void TrailerCamera::Update() {
    Animator* animator = anmtr.Get();
    Camera* shown = ShownCamera();
    if (Input::GetKey("left ctrl")) {
        if (animator) animator->SetBool("Playing", true);
        if (shown) shown->SetEnabled(true);
    } else if (shown) {
        shown->SetEnabled(false);
    }
    if (Input::GetKeyUp("left ctrl") && animator) animator->SetBool("Playing", false);

    // Looked up afresh each frame rather than kept, so no pointer outlives a scene change.
    Behaviour* transitioner = SceneTransitioner();
    if (Input::GetKey("right ctrl")) {
        if (transitioner) transitioner->SetEnabled(false);
        for (int digit = 0; digit < 10; ++digit) {
            if (!Input::GetKeyDown(kTrailerKeypad[digit])) continue;
            // Keypad 3 only sets saveChoice to 3 and "Clip" changes on release; keypad 9 also sets
            // "Clip" to 9 at once.
            saveChoice = digit;
            if (digit >= 8 && animator) animator->SetInteger("Clip", digit);
        }
        TrailerShow(positionIndicator.Get(), true);
        const float horizontal = TrailerAxis("left", "a", "right", "d");
        const float vertical = TrailerAxis("down", "s", "up", "w");
        // Scaling by deltaTime keeps the speed independent of the frame rate: a 0.02 s frame moves
        // 0.04 units along a pressed axis.
        transform()->Translate(glm::vec3(horizontal, 0.0f, vertical) * (MoveSpeed * Time::deltaTime));
        Log::Info("TrailerCamera: horizontal axis {}", horizontal);
    }
    if (Input::GetKeyUp("right ctrl")) {
        if (transitioner) transitioner->SetEnabled(true);
        // With no digit pressed during the hold, this sets the earlier choice again, 0 at first.
        if (animator) animator->SetInteger("Clip", saveChoice);
        TrailerShow(positionIndicator.Get(), false);
    }
}

} // namespace bm

/*
 * Switches cameras by number key: 1 is the camera that was main at Start, 2 to 9 are the first
 * eight of `cameras`, and later ones have no key. `current` remembers which one to switch off.
 */
#include "game/camera/CameraSwapper.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <string>

namespace bm {

BM_REGISTER_COMPONENT(CameraSwapper, Behaviour) { t.Field("cameras", &CameraSwapper::cameras); }

namespace {

constexpr const char* kSwapperDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

} // namespace

void CameraSwapper::Start() {
    cams.clear();
    Ref<Camera> main;
    main.Reset(Camera::main());
    cams.push_back(main);
    cams.insert(cams.end(), cameras.begin(), cameras.end());
    current = main;
}

void CameraSwapper::Update() {
    const size_t keys = std::min(cams.size(), std::size(kSwapperDigits));
    for (size_t i = 0; i < keys; ++i) {
        if (!Input::GetKeyDown(kSwapperDigits[i]) || !cams[i]) continue;
        // Off comes before on, so pressing the key of the current camera leaves it enabled.
        if (Camera* c = current.Get()) c->SetEnabled(false);
        cams[i]->SetEnabled(true);
        current = cams[i];
    }
}

} // namespace bm

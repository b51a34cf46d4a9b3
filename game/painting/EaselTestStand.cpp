/*
 * Prepares a painter in a single pass of Start. The palette and slider listeners come first, each
 * group also giving the painter a starting value, then the broadcast, and last the new painting,
 * so colour and size are already set when painting begins.
 */
#include "game/painting/EaselTestStand.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/painting/CanvasPainter.h"

#include <cmath>

namespace bm {

BM_REGISTER_COMPONENT(EaselTestStand, Behaviour) {
    t.Field("painter", &EaselTestStand::painter);
    t.Field("canvasMesh", &EaselTestStand::canvasMesh);
    t.Field("palette", &EaselTestStand::palette);
    t.Field("brushSizeSlider", &EaselTestStand::brushSizeSlider);
    t.Field("brushmongerAnim", &EaselTestStand::brushmongerAnim);
}

float EaselTestStand::BrushSizeForSlider(float value) {
    // Slider value 2.6 gives 6.2, then trunc(3.1) = 3 and a size of 7, the same as slider value 3,
    // so fractional values give odd sizes too.
    float size = 2.0f * value + 1.0f;
    return 2.0f * std::trunc(size * 0.5f) + 1.0f;
}

void EaselTestStand::Start() {
    CanvasPainter* p = painter.Get();
    if (!p) {
        Log::Error("EaselTestStand: no painter set");
        return;
    }

    bool first = true;
    if (GameObject* buttons = palette.Get()) {
        for (GameObject* entry : buttons->ChildObjects()) {
            auto* image = entry->GetComponent<Image>();
            auto* button = entry->GetComponent<Button>();
            // Children without both components are skipped and don't use up `first`, so the
            // starting colour is that of the first usable button.
            if (!image || !button) continue;
            // Copied at wiring time: tinting the image later does not change the colour its button
            // picks.
            Color c = image->color;
            button->onClick.AddListener([p, c] { p->color.SetValue(c); }, this);
            if (first) p->color.SetValue(c);
            first = false;
        }
    }
    if (first) Log::Warning("EaselTestStand: the palette has no colour buttons");

    if (Slider* slider = brushSizeSlider.Get()) {
        slider->onValueChanged.AddListener([p](float v) { p->brushSize.SetValue(BrushSizeForSlider(v)); }, this);
        // Applies the slider's present value at once, so the size is right before anyone moves it.
        p->brushSize.SetValue(BrushSizeForSlider(slider->value()));
    }

    // Climbs to the topmost ancestor, so that the broadcast reaches the whole hierarchy and not
    // only the painter's branch.
    GameObject* root = p->gameObject();
    while (GameObject* up = root->ParentObject()) root = up;
    root->BroadcastMessage("Initialize");

    p->brushmongerAnim = brushmongerAnim;
    p->NewPainting(canvasMesh.Get());
    p->BeginPainting();
    // The tool has its cursor target now: show the outline without waiting for a size change.
    p->ResizePreview();
}

} // namespace bm

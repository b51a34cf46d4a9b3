#pragma once
// Image: a UI graphic that shows a sprite (or a plain colour without one) stretched over its
// rect, or only a filled part of it:
//   Simple   the whole sprite
//   Filled   fillAmount (0..1) of it: Horizontal / Vertical from fillOrigin (0 left or bottom,
//            1 right or top), or Radial360 around the centre starting at fillOrigin (0 bottom,
//            1 right, 2 top, 3 left), clockwise or not.
// overrideSprite (set by selectable transitions) replaces sprite while it is set.

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElementSource.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace bm {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic, public LayoutElementSource {
public:
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> overrideSprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }

    void PopulateMesh(UIMesh& mesh) override;
    LayoutSizes GetLayoutSizes(int axis) const override;
    // Sets the rect's size to the sprite's pixel size.
    void SetNativeSize();

private:
    friend struct ImageFields;
    float fillAmount_ = 1.0f;
};

} // namespace bm

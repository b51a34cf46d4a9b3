#pragma once
// ToggleButton: a button with two sprites. A click flips `state`; targetGraphic shows onSprite
// while on and offSprite while off, and a sprite-swap button's pressed sprite previews the
// other state.

#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace bm {

class Button;
class Image;

class ToggleButton : public Behaviour {
public:
    Ref<Image> targetGraphic;
    std::shared_ptr<Sprite> onSprite;
    std::shared_ptr<Sprite> offSprite;
    bool state = false;
    Ref<Button> button;

    void StateChange(bool newState);
    void Start() override;

private:
    void ApplyPressedSprite();
};

} // namespace bm

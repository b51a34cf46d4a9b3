#pragma once
// UIAnimatedSprite: plays a sprite sequence on its own image forwards (Show) or backwards (Hide)
// over `duration` seconds of game time, paced by playbackCurve; a hide started during a show
// runs back from the frame reached. hoverImage is shown while the pointer is over it and the
// sequence is hidden.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <vector>

namespace bm {

class Image;

class UIAnimatedSprite : public Behaviour {
public:
    UIAnimatedSprite();

    std::vector<std::shared_ptr<Sprite>> animation;
    float duration = 1.0f;
    AnimationCurve playbackCurve;
    Ref<Image> hoverImage;
    Ref<Image> image;
    bool visible = false;
    float progress = 0.0f;
    RoutineHandle currentRoutine;
    bool hovering = false;

    void Show();
    void Hide();
    void Toggle();

    void Start() override;

private:
    Routine ShowRoutine();
    Routine HideRoutine();
    void ShowFrame(float curveValue, int& lastIndex);
};

} // namespace bm

#pragma once
// ShowIntroductionNotification: a short introduction card for acts without a
// GameIntroductor: `hoursUntilAppearance` in-game hours after the act starts it shows
// `header` and `text` (13 s, unfolded).

#include "engine/core/Behaviour.h"

#include <cstdint>
#include <memory>
#include <string>

namespace bm {

struct Sprite;

class ShowIntroductionNotification : public Behaviour {
public:
    std::shared_ptr<Sprite> introductionSprite;
    int32_t hoursUntilAppearance = 1;
    std::string header = "Introduction";
    std::string text = "Click the easel to start painting.";

    static constexpr float CardSeconds = 13.0f;

    void Start() override;
};

} // namespace bm

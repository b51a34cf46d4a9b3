#pragma once
// ReplaceIfZazevu: on an Image; shows the chosen avatar's entry of `sprites` (in avatar
// order) whenever it is enabled and on every language change. An avatar outside `sprites`
// is logged as an error and leaves the sprite as it is.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace bm {

class Image;
struct Sprite;

class ReplaceIfZazevu : public Behaviour {
public:
    std::vector<std::shared_ptr<Sprite>> sprites;
    Ref<Image> img;              // the Image on the same object
    std::shared_ptr<Sprite> src; // its sprite when the component was created

    void Awake() override;
    void OnEnable() override;
    void UpdateSwap();
};

} // namespace bm

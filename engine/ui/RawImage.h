#pragma once
// RawImage: a UI graphic that shows any texture (a Texture2D or a render target) over its rect,
// through uvRect (normalised texture coordinates, default the whole texture).

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace bm {

class Texture;

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void PopulateMesh(UIMesh& mesh) override;
};

} // namespace bm

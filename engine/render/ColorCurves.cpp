#include "engine/render/ColorCurves.h"

#include "engine/core/Reflection.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <vector>

namespace bm {

BM_REGISTER_COMPONENT(ColorCurves, Behaviour) {
    t.Field("red", &ColorCurves::red);
    t.Field("green", &ColorCurves::green);
    t.Field("blue", &ColorCurves::blue);
    t.Field("saturation", &ColorCurves::saturation);
}

void ColorCurves::UpdateCurves() {
    if (!lookup_) {
        lookup_ = std::make_shared<Texture2D>(LookupSize, 1);
        lookup_->SetWrapMode(TextureWrapMode::Clamp);
    }
    std::vector<Color> row(LookupSize);
    for (int i = 0; i < LookupSize; ++i) {
        float x = static_cast<float>(i) / static_cast<float>(LookupSize - 1);
        row[static_cast<size_t>(i)] = Color(std::clamp(red.Evaluate(x), 0.0f, 1.0f), std::clamp(green.Evaluate(x), 0.0f, 1.0f),
                                            std::clamp(blue.Evaluate(x), 0.0f, 1.0f), 1.0f);
    }
    lookup_->SetPixels(row);
    lookup_->Apply();
}

const std::shared_ptr<Texture2D>& ColorCurves::LookupTexture() {
    if (!lookup_) UpdateCurves();
    return lookup_;
}

} // namespace bm

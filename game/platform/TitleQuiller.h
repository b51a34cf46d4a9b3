#pragma once
// TitleQuiller: enables exactly one of four title images by the loaded language: Zazevu's
// in "zazevu", the Japanese one in "ja-jp", the Chinese one in "zh", and the default `image`
// (the Image on the same object) in every other language. When created and on every
// language change.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace bm {

class Image;

class TitleQuiller : public Behaviour {
public:
    Ref<Image> image;
    Ref<Image> zazevuImage;
    Ref<Image> japaneseImage;
    Ref<Image> chineseImage;

    void Awake() override;
    void UpdateImage();
};

} // namespace bm

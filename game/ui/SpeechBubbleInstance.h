#pragma once
// SpeechBubbleInstance: a character's speech bubble in the feed: the speaker's name, portrait
// and words, and optionally the painting being talked about (a round thumbnail in the bubble,
// and a framed picture in the world bubble drawn over the speaker). It lives exactly
// `duration` seconds, opening and closing along the pop-up curve; Cancel sends it straight
// into its closing.

#include "game/ui/NotificationInstance.h"

#include <memory>
#include <string>
#include <vector>

namespace bm {

class Image;
class RawImage;
class Text;
class Texture;
struct Sprite;

class SpeechBubbleInstance : public NotificationInstance {
public:
    // The bubble drawn over the speaker in the world.
    Ref<RectTransform> worldBubble;
    // Every widget that shows the speaker's name, and every widget that shows the words.
    std::vector<Ref<Text>> authorFields;
    std::vector<Ref<Text>> contentBoxes;
    // The painting: portrait frame, landscape frame and round thumbnail.
    Ref<RawImage> paintingImage;
    Ref<RawImage> landscapeImage;
    Ref<RawImage> circlePaintingImage;
    // The speaker's portrait.
    Ref<Image> authorImage;
    bool inWorld = false;
    bool inWorldLast = true;
    // Engine time at which the bubble's sequence began.
    float startTime = 0.0f;

    void SetText(const std::string& author, const std::string& text, std::shared_ptr<Sprite> authorSprite);
    void SetPainting(std::shared_ptr<Texture> texture, bool isPortrait);
    bool shouldShowWorldBubble() const { return inWorld; }

    Routine PlaySequence(Transform* followPoint) override;
    void Cancel() override;

    void Awake() override;
};

} // namespace bm

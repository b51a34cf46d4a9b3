/*
 * Decodes a sold painting's picture and maps scene names to acts by exact, case-sensitive
 * comparison. A new act scene has to be added to the list here, or its paintings are filed as
 * Unknown.
 */
#include "game/state/SerializedHistoricalPainting.h"

#include "game/state/SavedTexture.h"

namespace bm {

std::shared_ptr<Texture2D> SerializedHistoricalPainting::GetTexture() const {
    return SavedTexture::Decode(bytes, width, height);
}

SerializedHistoricalPainting::Act SerializedHistoricalPainting::ActOfScene(const std::string& sceneName) {
    if (sceneName == "Act1.1") return Act::Act1;
    if (sceneName == "Act2.1" || sceneName == "Act2.2") return Act::Act2;
    if (sceneName == "Act3.1" || sceneName == "Act3.2" || sceneName == "Act3.3" || sceneName == "Act3.4") return Act::Act3;
    return Act::Unknown;
}

} // namespace bm

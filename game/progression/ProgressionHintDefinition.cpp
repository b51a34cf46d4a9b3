#include "game/progression/ProgressionHintDefinition.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Sprite.h"

#include <algorithm>

namespace bm {

bool ProgressionHintDefinition::AllowedIn(const std::string& sceneName) const {
    return acts.empty() || std::find(acts.begin(), acts.end(), sceneName) != acts.end();
}

BM_REGISTER_RECORD(ProgressionHintDefinition) {
    t.Field("title", &ProgressionHintDefinition::title);
    t.Field("fame", &ProgressionHintDefinition::fame);
    t.Field("factions", &ProgressionHintDefinition::factions);
    t.Field("notificationImage", &ProgressionHintDefinition::notificationImage);
    t.Field("acts", &ProgressionHintDefinition::acts);
    t.Field("text", &ProgressionHintDefinition::text);
    t.Field("hintData", &ProgressionHintDefinition::hintData);
}

} // namespace bm

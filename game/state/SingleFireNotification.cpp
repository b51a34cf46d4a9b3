/*
 * Makes hint records that have a new guid and have not fired, and registers both fields by name
 * for reflection.
 */
#include "game/state/SingleFireNotification.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

namespace bm {

SingleFireNotification SingleFireNotification::Fresh() { return {Random::Guid(), false}; }

BM_REGISTER_RECORD(SingleFireNotification) {
    t.Field("guid", &SingleFireNotification::guid);
    t.Field("hasTriggered", &SingleFireNotification::hasTriggered);
}

} // namespace bm

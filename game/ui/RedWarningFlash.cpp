/*
 * Maps the time since Start onto a gradient. The span is read once from a card higher up, through
 * the type registry by name, so this code needs no header of the card's class.
 */
#include "game/ui/RedWarningFlash.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"

namespace bm {

BM_REGISTER_COMPONENT(RedWarningFlash, Behaviour) {
    t.Field("colors", &RedWarningFlash::colors);
    t.Field("timeScale", &RedWarningFlash::timeScale);
}

namespace {
// The "duration" field of the nearest component of type `typeName` (or derived) above `go`.
std::optional<float> DurationAbove(GameObject* go, const char* typeName) {
    // The search begins at the object itself and goes on past objects without the field or with a
    // value that is not a number.
    for (GameObject* g = go; g; g = g->ParentObject()) {
        BoundField f = TypeRegistry::FieldOf(g->GetComponent(typeName), "duration");
        if (!f) continue;
        WriteContext ctx;
        nlohmann::json v = f.Write(ctx);
        if (v.is_number()) return v.get<float>();
    }
    return std::nullopt;
}
} // namespace

void RedWarningFlash::Start() {
    startTime = static_cast<float>(Time::time);
    // Without a positive duration, the timeScale set in the scene stays in use.
    if (auto d = DurationAbove(gameObject(), "BidInstance"); d && *d > 0.0f) timeScale = *d;
    else Log::Warning("RedWarningFlash: no bid card above \"{}\"; the flash spans {} s", gameObject()->GetPath(), timeScale);
}

void RedWarningFlash::Update() {
    // With a span of 8 s, 2 s after the start reads the gradient at 0.25.
    if (Image* image = GetComponent<Image>(); image && timeScale > 0.0f)
        image->color = colors.Evaluate((static_cast<float>(Time::time) - startTime) / timeScale);
}

} // namespace bm

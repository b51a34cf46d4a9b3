#pragma once
// SerializedStrokeRecord: the stored form of a StrokeRecorder inside the saved game.

#include "game/common/SerializedVector.h"

#include <optional>
#include <vector>

namespace bm {

struct SerializedStrokeRecord {
    struct SerializedStroke {
        float time = 0;
        float startTime = 0;
        float distance = 0;
        friend bool operator==(const SerializedStroke&, const SerializedStroke&) = default;
    };

    float RequiredDistance = 12.0f;
    std::optional<SerializedStroke> stroke; // the open stroke, if any
    SerializedVector previousControlPoint;
    SerializedVector currentControlPoint;
    std::vector<SerializedStroke> strokes;

    friend bool operator==(const SerializedStrokeRecord&, const SerializedStrokeRecord&) = default;
};

} // namespace bm

#pragma once
// StrokeRecorder: measures how a painting was made. Each press of the primary button on
// the canvas is a stroke with its drawn length and duration; tools feed positions with
// UpdateStroke and end the stroke with DumpStroke on release.
//
// Control points are accepted only when at least RequiredDistance from the previous one,
// so small movements add up. Times use the game clock (scaled seconds since the start).

#include "game/painting/SerializedStrokeRecord.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace bm {

class StrokeRecorder {
public:
    struct Stroke {
        float time = 0;      // open: sum of frame times of accepted steps; closed: duration
        float startTime = 0; // game clock at the first step
        float distance = 0;  // sum of distances between control points

        void Add(float t, float d) {
            time += t;
            distance += d;
        }
        void Finish();
    };

    struct StrokeResults {
        float medianLength = 0;
        float medianTime = 0;
        float velocity = 0;
        int nStrokes = 0;
    };

    StrokeRecorder() = default;
    explicit StrokeRecorder(const SerializedStrokeRecord& record);

    void UpdateStroke(const glm::vec3& newPos);
    void DumpStroke();
    // Sorts `strokes` in place (by distance, then by time, which it keeps).
    StrokeResults CalculateResults();
    SerializedStrokeRecord Serialize() const;
    void Clear();

    float RequiredDistance = 12.0f;
    std::shared_ptr<Stroke> stroke; // the open stroke, also in `strokes`
    glm::vec3 previousControlPoint{0};
    glm::vec3 currentControlPoint{0};
    std::vector<std::shared_ptr<Stroke>> strokes;
};

} // namespace bm

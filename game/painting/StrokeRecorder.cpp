/*
 * Turns a stream of pointer positions into strokes with a length and a duration, and sums them up.
 * The first UpdateStroke after a DumpStroke opens a stroke and later ones extend it; DumpStroke
 * closes it and fixes its duration. CalculateResults counts every stroke in the list, so an open
 * one enters with its provisional time.
 */
#include "game/painting/StrokeRecorder.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace bm {
namespace {
SerializedStrokeRecord::SerializedStroke Store(const StrokeRecorder::Stroke& s) { return {s.time, s.startTime, s.distance}; }
std::shared_ptr<StrokeRecorder::Stroke> Restore(const SerializedStrokeRecord::SerializedStroke& s) {
    auto r = std::make_shared<StrokeRecorder::Stroke>();
    r->time = s.time;
    r->startTime = s.startTime;
    r->distance = s.distance;
    return r;
}
} // namespace

// Replaces the time summed by Add with the full span, pauses included: started at 10 and finished
// at 12.5 gives 2.5.
void StrokeRecorder::Stroke::Finish() { time = static_cast<float>(Time::time) - startTime; }

StrokeRecorder::StrokeRecorder(const SerializedStrokeRecord& record) {
    RequiredDistance = record.RequiredDistance;
    previousControlPoint = record.previousControlPoint.ToVector();
    currentControlPoint = record.currentControlPoint.ToVector();
    if (record.stroke) stroke = Restore(*record.stroke);
    for (const auto& s : record.strokes) strokes.push_back(Restore(s));
}

void StrokeRecorder::UpdateStroke(const glm::vec3& newPos) {
    currentControlPoint = newPos;
    if (!stroke) {
        stroke = std::make_shared<Stroke>();
        stroke->startTime = static_cast<float>(Time::time);
        // The list shares the object with `stroke`, so later additions show up in both.
        strokes.push_back(stroke);
        // Makes the first distance zero, so the jump from the last stroke's end is not counted.
        previousControlPoint = currentControlPoint;
    }
    float d = glm::distance(currentControlPoint, previousControlPoint);
    // The previous point stays put until the distance is reached: with 12 required, straight moves
    // of 5, 4 and 4 add nothing, nothing, then 13.
    if (d >= RequiredDistance) {
        stroke->Add(Time::deltaTime, d);
        previousControlPoint = currentControlPoint;
    }
}

void StrokeRecorder::DumpStroke() {
    if (stroke) {
        stroke->Finish();
        stroke.reset();
    }
    previousControlPoint = glm::vec3(0);
    currentControlPoint = glm::vec3(0);
}

StrokeRecorder::StrokeResults StrokeRecorder::CalculateResults() {
    StrokeResults r;
    int n = static_cast<int>(strokes.size());
    if (n <= 0) return r;
    r.nStrokes = n;
    // Velocity divides the totals, so long strokes weigh more: 10 in 1 s and 50 in 3 s give 15.
    float totalTime = 0, totalDistance = 0;
    for (const auto& s : strokes) {
        totalTime += s->time;
        totalDistance += s->distance;
    }
    // Strokes without any duration have no speed: report 0 rather than dividing by zero.
    r.velocity = totalTime != 0.0f ? totalDistance / totalTime : 0.0f;
    // With an even count this is the upper of the two middle strokes: index 2 of 4, with no
    // averaging.
    size_t mid = static_cast<size_t>(n / 2);
    std::stable_sort(strokes.begin(), strokes.end(), [](const auto& a, const auto& b) { return a->distance < b->distance; });
    r.medianLength = strokes[mid]->distance;
    std::stable_sort(strokes.begin(), strokes.end(), [](const auto& a, const auto& b) { return a->time < b->time; });
    r.medianTime = strokes[mid]->time;
    return r;
}

SerializedStrokeRecord StrokeRecorder::Serialize() const {
    SerializedStrokeRecord rec;
    rec.RequiredDistance = RequiredDistance;
    if (stroke) rec.stroke = Store(*stroke);
    rec.previousControlPoint = SerializedVector(previousControlPoint);
    rec.currentControlPoint = SerializedVector(currentControlPoint);
    for (const auto& s : strokes) rec.strokes.push_back(Store(*s));
    return rec;
}

// The control points may stay, since the next UpdateStroke sets both when it opens a stroke.
void StrokeRecorder::Clear() {
    strokes.clear();
    stroke.reset();
}

} // namespace bm

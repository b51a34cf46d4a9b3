#pragma once
// Time: the frame clock. Written only by the engine's frame loop; read everywhere.
//
// deltaTime = min(unscaled frame time, maximumDeltaTime) * timeScale. Fixed steps of
// fixedDeltaTime run while fixedTime + fixedDeltaTime <= time, so none at time scale 0
// and several per frame at high scales. Inside FixedUpdate deltaTime reads fixedDeltaTime.

#include <cstdint>

namespace bm {

struct Time {
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline double time = 0.0;          // scaled seconds since start
    static inline double unscaledTime = 0.0;  // unscaled seconds since start
    static inline double fixedTime = 0.0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1.0f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline uint64_t frameCount = 0; // frames begun so far; the current frame's number inside a frame
    static inline bool inFixedStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        time = unscaledTime = fixedTime = 0.0;
        fixedDeltaTime = 0.02f;
        timeScale = 1.0f;
        maximumDeltaTime = 1.0f / 3.0f;
        frameCount = 0;
        inFixedStep = false;
    }
};

} // namespace bm

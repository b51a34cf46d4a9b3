#pragma once
// FrustumJitter: temporal anti-aliasing, an image effect (see PostProcess.h). Each frame the
// camera's projection is shifted by a sub-pixel offset (a Halton 2,3 sequence of 8, times
// `jitterScale` pixels) and the picture is blended into a history: each pixel is found where
// it was in the last frame (from the depth and both frames' view-projections), the history's
// colour is clamped to the range of the pixel's neighbours (so moving things do not leave
// ghosts) and kept at `feedback`. Edges converge to smooth values over some frames instead of
// shimmering. The history starts again when the effect is enabled or the size changes.
//
//   scene file: { "type": "FrustumJitter", "feedback": 0.9 }

#include "engine/core/Behaviour.h"
#include "engine/render/RenderTexture.h"

#include <glm/glm.hpp>

#include <memory>

namespace bm {

class FrustumJitter : public Behaviour {
public:
    static constexpr int SampleCount = 8;

    float feedback = 0.9f;    // share of the history kept each frame, 0..0.98
    float jitterScale = 1.0f; // size of the offsets in pixels

    // The sub-pixel offset of sample `index` (mod SampleCount), in pixels, within -0.5..0.5.
    static glm::vec2 SampleOffset(int index);

    void OnEnable() override;
    void OnDisable() override;

    // What the post process keeps from frame to frame.
    struct History {
        std::shared_ptr<RenderTexture> frames[2];
        int current = 0; // frames[current] holds the last resolved frame
        bool valid = false;
        int frame = 0;   // the sample of the next frame
        glm::mat4 previousViewProjection{1.0f};
    };
    History history;
};

} // namespace bm

#pragma once
// RandomClip: a uniformly chosen member of a clip set (engine Random), or null for an empty set.

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

#include <memory>
#include <vector>

namespace bm {

inline std::shared_ptr<AudioClip> RandomClip(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}

} // namespace bm

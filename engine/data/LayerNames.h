#pragma once
// Reads a layers file (assets/layers.json) into LayerMask's names.

#include "engine/core/Status.h"

#include <string>

namespace bm {

// On failure (no file, bad JSON, bad entry) the names stay as they were.
[[nodiscard]] Status LoadLayerNames(const std::string& file);

} // namespace bm

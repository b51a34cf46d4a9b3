#pragma once
// The headless renderer the drawing benchmarks share: started once per process over the
// source assets; a failure ends the program with `what` and the reason.

#include "engine/render/Renderer.h"

#include <cstdio>
#include <cstdlib>

namespace bm::bench {

inline void EnsureHeadlessRenderer(const char* what) {
    if (Renderer::IsInitialized()) return;
    Status s = Renderer::Init({.headless = true, .width = 64, .height = 64, .assetsDir = BRUSHMONGER_SOURCE_ASSETS});
    if (!s) {
        std::fprintf(stderr, "%s benchmark: %s\n", what, s.message().c_str());
        std::exit(1);
    }
}

} // namespace bm::bench

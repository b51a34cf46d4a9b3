#pragma once
// HistAccessGuard: holds the permit of CanvasEvaluator::histAccess for its scope, so the
// permit comes back on every way out, an exception included.
//
//   { HistAccessGuard hold; stored = HistogramEvaluator::Load(); ... }

#include <semaphore>

namespace bm {

class HistAccessGuard {
public:
    HistAccessGuard();
    ~HistAccessGuard();
    HistAccessGuard(const HistAccessGuard&) = delete;
    HistAccessGuard& operator=(const HistAccessGuard&) = delete;
};

} // namespace bm

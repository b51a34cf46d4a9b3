#pragma once
// SInputTest: an input diagnostic. Every frame it rebuilds an eight-line report read
// straight from the platform input manager (not through InputService):
// "Fire1", mouse button 0, pointer position, touch count, and type, phase, position and
// tap count of touch 0 ("N/A" without a touch).

#include "engine/core/Behaviour.h"

#include <string>

namespace bm {

class SInputTest : public Behaviour {
public:
    void Update() override;
    static std::string BuildReport();

    // The current report; a text element on the same object shows it.
    std::string text;
};

} // namespace bm

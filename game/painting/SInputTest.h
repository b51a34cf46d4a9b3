#pragma once
// SInputTest: an input diagnostic placed on a text element. Every frame it replaces the
// text of the Text on its object with an eight-line report read straight from the platform
// input manager (not through InputService): "Fire1", mouse button 0, pointer position,
// touch count, and type, phase, position and tap count of touch 0 ("N/A" without a touch).

#include "engine/core/Behaviour.h"

#include <string>

namespace bm {

class Text;

class SInputTest : public Behaviour {
public:
    void Awake() override;
    void Update() override;
    static std::string BuildReport();

private:
    Ref<Text> text_;
};

} // namespace bm

#pragma once
// InputService: the one facade through which the game reads the pointer and named
// buttons. It forwards to its source `input`, a StandardInput chosen when it is created.
// Sample() reads the whole pointer of a frame at once (the canvas painter does, once per
// frame, and hands it to its brush tool).

#include "game/painting/IInput.h"
#include "game/common/MonoSingleton.h"

#include <memory>

namespace bm {

class InputService : public MonoSingleton<InputService> {
public:
    void Awake() override;

    glm::vec3 mousePosition() const { return input->mousePosition(); }
    glm::vec2 mouseScrollDelta() const { return input->mouseScrollDelta(); }
    bool GetButton(const std::string& name) const { return input->GetButton(name); }
    bool GetButtonDown(const std::string& name) const { return input->GetButtonDown(name); }
    bool GetButtonUp(const std::string& name) const { return input->GetButtonUp(name); }
    PointerSample Sample() const { return input->Sample(); }
    void SampleInto(PointerSample& out) const { input->SampleInto(out); }

    std::unique_ptr<IInput> input;
};

} // namespace bm

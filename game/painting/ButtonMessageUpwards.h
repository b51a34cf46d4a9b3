#pragma once
// ButtonMessageUpwards: a scene trigger that forwards a named button to the objects above it.
// In the frame the button goes down (read through InputService, "Submit" unless the scene
// says otherwise) it sends `message` upwards from its object: the object itself, then its
// parent, grandparent, ... (no receiver required).
//
//   { "type": "ButtonMessageUpwards", "buttonName": "Submit", "message": "OnSubmit" }

#include "engine/core/Behaviour.h"

#include <string>

namespace bm {

class ButtonMessageUpwards : public Behaviour {
public:
    std::string buttonName = "Submit";
    std::string message;

    void Update() override;
};

} // namespace bm

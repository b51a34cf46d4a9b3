#pragma once
// MeshFilter: which mesh a game object shows; its MeshRenderer draws it.
//
//   scene file: { "type": "MeshFilter", "mesh": "Cube" }

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace bm {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh; // shared with other filters; null shows nothing
};

} // namespace bm

/*
 * Adds a plane or box to the geometry that NavSystem::Rebuild collects for the mesh. Enabling or
 * disabling a source only marks the sources dirty, so several changes in one frame lead to a
 * single rebuild in the next navigation step.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavSystem.h"

#include <glm/gtc/matrix_transform.hpp>

namespace bm {

BM_REGISTER_ENUM(NavSourceShape, {{"Plane", NavSourceShape::Plane}, {"Box", NavSourceShape::Box}});

BM_REGISTER_COMPONENT(NavMeshSource, Behaviour) {
    t.Field("shape", &NavMeshSource::shape);
    t.Field("center", &NavMeshSource::center);
    t.Field("size", &NavMeshSource::size);
    t.Field("area", &NavMeshSource::area);
}

bool NavMeshSource::AppendTo(NavGeometry& geometry) const {
    int index = NavAreas::GetAreaFromName(area);
    if (index < 0) {
        Log::Error("NavMeshSource \"{}\": unknown navigation area \"{}\"", gameObject()->GetPath(), area);
        return false;
    }
    // The offset is applied before the object's matrix, so center is scaled and turned with the
    // object.
    glm::mat4 m = glm::translate(transform()->LocalToWorldMatrix(), center);
    // A plane ignores size.y.
    if (shape == NavSourceShape::Plane) geometry.AddQuad(m, {size.x, size.z}, index);
    else geometry.AddBox(m, size, index);
    return true;
}

void NavMeshSource::OnEnable() {
    NavSystem::EnsureInstalled();
    NavSystem::MarkSourcesDirty();
}

void NavMeshSource::OnDisable() { NavSystem::MarkSourcesDirty(); }

} // namespace bm

/*
 * Exposes the mesh build settings as component fields and copies them into a NavBuildSettings,
 * which NavSystem::Rebuild reads when it builds the mesh.
 */
#include "engine/nav/NavMeshSettings.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(NavMeshSettings, Behaviour) {
    t.Field("cellSize", &NavMeshSettings::cellSize);
    t.Field("cellHeight", &NavMeshSettings::cellHeight);
    t.Field("agentHeight", &NavMeshSettings::agentHeight);
    t.Field("agentRadius", &NavMeshSettings::agentRadius);
    t.Field("agentMaxClimb", &NavMeshSettings::agentMaxClimb);
    t.Field("agentMaxSlope", &NavMeshSettings::agentMaxSlope);
    t.Field("tileSize", &NavMeshSettings::tileSize);
}

NavBuildSettings NavMeshSettings::ToBuildSettings() const {
    // minRegionSize has no field here and keeps its NavBuildSettings default of 0.4. A setting
    // added to this component must also be copied below to have an effect.
    NavBuildSettings s;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.agentHeight = agentHeight;
    s.agentRadius = agentRadius;
    s.agentMaxClimb = agentMaxClimb;
    s.agentMaxSlope = agentMaxSlope;
    s.tileSize = tileSize;
    return s;
}

} // namespace bm

/*
 * Builds a tiled Detour mesh with Recast and answers nearest-point and path queries on it. Build
 * keeps a copy of the geometry and settings, because each later tile rebuild rasterizes from them
 * again. Obstacle calls only edit the obstacle table and mark the tiles they touch; queries see
 * the change after RebuildDirtyTiles. Build and RebuildDirtyTiles both go through ReplaceTile,
 * which calls BuildTileData and swaps the result into the mesh. Polygon flags written there hold
 * one bit per area, and FilterFor matches them against the caller's area mask.
 */
#include "engine/nav/NavMesh_internal.h"

#include "engine/core/Log.h"
#include "engine/nav/NavAreas.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bm {

namespace {

// Recast's area byte: 0 blocks; walkable area i is stored as i + 1 until the Detour polygons are made.
unsigned char RecastArea(int area) {
    return NavAreas::IsWalkable(area) ? static_cast<unsigned char>(area + 1) : RC_NULL_AREA;
}

// Frees Recast intermediates when a tile build leaves its scope.
struct TileScratch {
    // All start null and Recast's free functions accept null, so a build can return at any stage.
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~TileScratch() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// Rounds up: 15 gives 16, and 0 or 1 gives 1.
unsigned int NextPow2(unsigned int v) {
    unsigned int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Rounds down, so it is exact for the powers of two it is given here: 16 gives 4.
unsigned int Log2(unsigned int v) {
    unsigned int r = 0;
    while (v > 1) {
        v >>= 1;
        ++r;
    }
    return r;
}

// Ground footprint of an obstacle: four corners on the XZ plane plus its height range.
struct Footprint {
    // x, y, z triples in order around the rectangle, as rcMarkConvexPolyArea expects.
    float verts[12];
    float ymin, ymax;
    // Bounds in the ground plane: the y component holds world z.
    glm::vec2 min, max;
};

// Only the heading of the rotation counts: the forward axis is flattened onto XZ and pitch or roll
// does not change the rectangle's size. With centre (10, 5) in XZ, size 2 by 4 and no rotation, f
// is (0, 1), r is (1, 0) and the first corner is (9, 3).
Footprint FootprintOf(const NavObstacleShape& s) {
    glm::vec3 fwd = s.rotation * glm::vec3(0, 0, 1);
    glm::vec2 f(fwd.x, fwd.z);
    // A forward axis pointing straight up or down has no heading to normalize, so +Z stands in.
    f = glm::length(f) > 1e-5f ? glm::normalize(f) : glm::vec2(0, 1);
    glm::vec2 r(f.y, -f.x);
    glm::vec3 h = glm::abs(s.size) * 0.5f;
    Footprint fp{};
    fp.ymin = s.center.y - h.y;
    fp.ymax = s.center.y + h.y;
    const float sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
    fp.min = glm::vec2(1e30f);
    fp.max = glm::vec2(-1e30f);
    for (int i = 0; i < 4; ++i) {
        glm::vec2 p = glm::vec2(s.center.x, s.center.z) + r * (sx[i] * h.x) + f * (sz[i] * h.z);
        fp.verts[i * 3 + 0] = p.x;
        fp.verts[i * 3 + 1] = s.center.y;
        fp.verts[i * 3 + 2] = p.y;
        fp.min = glm::min(fp.min, p);
        fp.max = glm::max(fp.max, p);
    }
    return fp;
}

} // namespace

NavMesh::Impl::~Impl() { Free(); }

// Drops the built mesh but keeps settings, geometry and obstacles, so obstacles added earlier are
// cut into the next Build. The query goes first because it points into the mesh.
void NavMesh::Impl::Free() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
    tilesX = tilesZ = 0;
    dirtyTiles.clear();
}

// A polygon passes when its flags share a bit with the mask. Area 3 carries flag 8, so a mask of 8
// admits it and a mask of 7 does not. Detour flags are 16 bits wide, hence the cut.
dtQueryFilter NavMesh::Impl::FilterFor(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    return filter;
}

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

bool NavMesh::IsValid() const { return impl_->mesh != nullptr; }
const NavBuildSettings& NavMesh::settings() const { return impl_->settings; }

// Unlike Free, this also forgets geometry and obstacles. The id counter is left running, so ids
// handed out earlier are not reused.
void NavMesh::Clear() {
    impl_->Free();
    impl_->geometry = {};
    impl_->obstacles.clear();
}

namespace {

// Builds one tile's Detour data; null data (and true) when the tile holds no walkable polygon.
bool BuildTileData(const NavMesh::Impl& m, int tx, int tz, unsigned char*& outData, int& outSize) {
    outData = nullptr;
    outSize = 0;
    const NavBuildSettings& s = m.settings;
    rcContext ctx(false);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding favours clearance: height and radius go up to whole cells, climb goes down. With
    // 0.25 cells, a radius of 0.3 becomes 2 cells and a climb of 0.4 becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    int regionCells = std::max(1, static_cast<int>(s.minRegionSize / cfg.cs));
    // Recast wants an area in cells, so the side length is squared: a size of 2 with 0.25 cells
    // gives 8 * 8 = 64.
    cfg.minRegionArea = regionCells * regionCells;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // The extra rim lets erosion and region building see past the tile edge, so neighbouring tiles
    // meet without a false border. A radius of 2 cells gives a rim of 5, and a 64-cell tile is
    // rasterized at 74 by 74.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = 1.0f * cfg.ch;

    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    // Must use the same origin and tile width that Build passes to Detour, or tiles would sit away
    // from their grid coordinates.
    float tmin[3] = {m.boundsMin.x + tx * tileWorld, m.boundsMin.y, m.boundsMin.z + tz * tileWorld};
    float tmax[3] = {tmin[0] + tileWorld, m.boundsMax.y, tmin[2] + tileWorld};
    cfg.bmin[0] = tmin[0] - cfg.borderSize * cfg.cs;
    cfg.bmin[1] = tmin[1];
    cfg.bmin[2] = tmin[2] - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = tmax[0] + cfg.borderSize * cfg.cs;
    cfg.bmax[1] = tmax[1];
    cfg.bmax[2] = tmax[2] + cfg.borderSize * cfg.cs;

    // Triangles overlapping the tile (with its border).
    const NavGeometry& g = m.geometry;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    for (int t = 0; t < g.TriangleCount(); ++t) {
        const glm::vec3& a = g.vertices[g.indices[t * 3]];
        const glm::vec3& b = g.vertices[g.indices[t * 3 + 1]];
        const glm::vec3& c = g.vertices[g.indices[t * 3 + 2]];
        glm::vec3 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
        // Height needs no test, since every tile spans the full vertical bounds of the geometry.
        if (hi.x < cfg.bmin[0] || lo.x > cfg.bmax[0] || hi.z < cfg.bmin[2] || lo.z > cfg.bmax[2]) continue;
        tris.insert(tris.end(), {g.indices[t * 3], g.indices[t * 3 + 1], g.indices[t * 3 + 2]});
        areas.push_back(RecastArea(g.areas[t]));
    }
    // Success with null data tells ReplaceTile to leave this grid cell empty; the later checks for
    // no contours and no polygons do the same.
    if (tris.empty()) return true;
    // Recast reads the vertices as packed floats. The whole array is passed, so the selected
    // triangles keep their indices unchanged.
    const float* verts = &g.vertices[0].x;
    const int nverts = static_cast<int>(g.vertices.size());
    const int ntris = static_cast<int>(areas.size());
    // Clears the area of faces that are too steep or face downwards, judged by their normal, so
    // winding matters. Clearing keeps the area indices of the remaining triangles, and cleared
    // ones are still rasterized as solid.
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris.data(), ntris, areas.data());

    TileScratch sc;
    sc.hf = rcAllocHeightfield();
    if (!sc.hf || !rcCreateHeightfield(&ctx, *sc.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, *sc.hf, cfg.walkableClimb)) return false;
    // This filter must run before the ledge filter: it makes low steps within climb height
    // walkable again and would otherwise undo ledge removal.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *sc.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *sc.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *sc.hf);

    sc.chf = rcAllocCompactHeightfield();
    if (!sc.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *sc.hf, *sc.chf)) return false;
    // Obstacles are cut out before erosion, so the agent radius is kept around them too.
    for (const auto& [id, shape] : m.obstacles) {
        Footprint fp = FootprintOf(shape);
        if (fp.max.x < cfg.bmin[0] || fp.min.x > cfg.bmax[0] || fp.max.y < cfg.bmin[2] || fp.min.y > cfg.bmax[2]) continue;
        // Only floor whose height lies between ymin and ymax is blocked. A box centred at y 1 with
        // height 2 covers 0 to 2 and cuts a floor at 0; raised by 1 it would leave that floor
        // alone.
        rcMarkConvexPolyArea(&ctx, fp.verts, 4, fp.ymin, fp.ymax, RC_NULL_AREA, *sc.chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *sc.chf)) return false;
    // The watershed partitioning in rcBuildRegions reads this field, so it has to come first.
    if (!rcBuildDistanceField(&ctx, *sc.chf)) return false;
    if (!rcBuildRegions(&ctx, *sc.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    sc.cset = rcAllocContourSet();
    if (!sc.cset || !rcBuildContours(&ctx, *sc.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *sc.cset)) return false;
    if (sc.cset->nconts == 0) return true;
    sc.pmesh = rcAllocPolyMesh();
    if (!sc.pmesh || !rcBuildPolyMesh(&ctx, *sc.cset, cfg.maxVertsPerPoly, *sc.pmesh)) return false;
    sc.dmesh = rcAllocPolyMeshDetail();
    if (!sc.dmesh || !rcBuildPolyMeshDetail(&ctx, *sc.pmesh, *sc.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *sc.dmesh))
        return false;
    if (sc.pmesh->npolys == 0) return true;

    std::vector<unsigned short> flags(sc.pmesh->npolys);
    for (int i = 0; i < sc.pmesh->npolys; ++i) {
        unsigned char a = sc.pmesh->areas[i];
        // Undoes the shift made by RecastArea: byte 4 becomes area 3 again, with flag 1 << 3 = 8.
        // Detour stores both, so queries return plain area indices.
        int area = a == RC_NULL_AREA ? 0 : a - 1;
        sc.pmesh->areas[i] = static_cast<unsigned char>(area);
        flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams p{};
    p.verts = sc.pmesh->verts;
    p.vertCount = sc.pmesh->nverts;
    p.polys = sc.pmesh->polys;
    p.polyAreas = sc.pmesh->areas;
    p.polyFlags = flags.data();
    p.polyCount = sc.pmesh->npolys;
    p.nvp = sc.pmesh->nvp;
    p.detailMeshes = sc.dmesh->meshes;
    p.detailVerts = sc.dmesh->verts;
    p.detailVertsCount = sc.dmesh->nverts;
    p.detailTris = sc.dmesh->tris;
    p.detailTriCount = sc.dmesh->ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tx;
    p.tileY = tz;
    p.tileLayer = 0;
    // Bounds come from the polygon mesh, where Recast has already taken the rim off, and not from
    // cfg, which still includes it.
    std::memcpy(p.bmin, sc.pmesh->bmin, sizeof(p.bmin));
    std::memcpy(p.bmax, sc.pmesh->bmax, sizeof(p.bmax));
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    return dtCreateNavMeshData(&p, &outData, &outSize);
}

// Builds the new data before removing the old tile, so a failed build leaves the old one in place.
// Removing a tile that does not exist has no effect.
bool ReplaceTile(NavMesh::Impl& m, int tx, int tz) {
    unsigned char* data = nullptr;
    int size = 0;
    if (!BuildTileData(m, tx, tz, data, size)) {
        Log::Error("NavMesh: building tile ({}, {}) failed", tx, tz);
        return false;
    }
    m.mesh->removeTile(m.mesh->getTileRefAt(tx, tz, 0), nullptr, nullptr);
    if (!data) return true;
    // With DT_TILE_FREE_DATA the mesh owns the buffer once addTile succeeds; on failure it still
    // belongs to this function.
    if (dtStatusFailed(m.mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        Log::Error("NavMesh: adding tile ({}, {}) failed", tx, tz);
        return false;
    }
    return true;
}

} // namespace

// The previous mesh is freed first, so a failed Build leaves no mesh at all. Obstacles already
// registered are cut out as the tiles are built.
Status NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& settings) {
    Impl& m = *impl_;
    m.Free();
    m.settings = settings;
    m.geometry = geometry;
    if (settings.cellSize <= 0.0f || settings.cellHeight <= 0.0f || settings.tileSize < 8)
        return Status::Error("NavMesh: cell sizes must be positive and tiles at least 8 cells wide");
    if (geometry.indices.size() != geometry.areas.size() * 3)
        return Status::Error("NavMesh: the geometry needs three indices and one area per triangle");
    for (int i : geometry.indices)
        if (i < 0 || i >= static_cast<int>(geometry.vertices.size())) return Status::Error("NavMesh: triangle index out of range");
    if (!geometry.Bounds(m.boundsMin, m.boundsMax)) return Status::Error("NavMesh: no walkable geometry");
    // Adds headroom: flat ground at y 0 with an agent height of 2 gets vertical bounds of 0 to 2.
    m.boundsMax.y += settings.agentHeight;

    const float tileWorld = static_cast<float>(settings.tileSize) * settings.cellSize;
    // A partly covered last tile counts as a whole one: 25 units with 10-unit tiles make 3. The
    // lower limit of 1 covers geometry without extent along an axis.
    m.tilesX = std::max(1, static_cast<int>(std::ceil((m.boundsMax.x - m.boundsMin.x) / tileWorld)));
    m.tilesZ = std::max(1, static_cast<int>(std::ceil((m.boundsMax.z - m.boundsMin.z) / tileWorld)));
    // Tile and polygon indices share 22 bits of Detour's 32-bit reference, leaving the 10 salt
    // bits that Detour requires. A 5 by 3 grid has 15 tiles, rounded up to 16, so 4 bits go to
    // tiles and 18 to polygons in each tile.
    unsigned int tileBits = std::min(14u, Log2(NextPow2(static_cast<unsigned int>(m.tilesX * m.tilesZ))));
    if (tileBits == 0) tileBits = 1;
    unsigned int polyBits = 22 - tileBits;

    dtNavMeshParams params{};
    params.orig[0] = m.boundsMin.x;
    params.orig[1] = m.boundsMin.y;
    params.orig[2] = m.boundsMin.z;
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = static_cast<int>(1u << tileBits);
    params.maxPolys = static_cast<int>(1u << polyBits);
    m.mesh = dtAllocNavMesh();
    m.query = dtAllocNavMeshQuery();
    if (!m.mesh || !m.query || dtStatusFailed(m.mesh->init(&params)) || dtStatusFailed(m.query->init(m.mesh, 4096))) {
        m.Free();
        return Status::Error("NavMesh: out of memory");
    }
    for (int z = 0; z < m.tilesZ; ++z)
        for (int x = 0; x < m.tilesX; ++x)
            if (!ReplaceTile(m, x, z)) {
                m.Free();
                return Status::Error(fmt::format("NavMesh: building tile ({}, {}) failed", x, z));
            }
    return Status::Ok();
}

namespace {
// Without a mesh there is nothing to mark; the obstacle is already stored for the next Build.
void MarkDirty(NavMesh::Impl& m, const NavObstacleShape& shape) {
    if (!m.mesh) return;
    Footprint fp = FootprintOf(shape);
    const NavBuildSettings& s = m.settings;
    const float tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
    // At least as wide as the tile rim in BuildTileData, ceil(radius / cell) + 3 cells, so a
    // neighbour that sees the obstacle only in its rim is rebuilt too. With 16-unit tiles from 0,
    // radius 0.5 and cell 0.25, the pad is 1.5, and a footprint from 14.5 to 15.5 in x marks
    // columns 0 and 1.
    const float pad = s.agentRadius + 4.0f * s.cellSize;
    // Floor, not truncation: a position just left of the mesh must give -1, not column 0. The
    // loops clamp to the grid, so an obstacle outside it marks nothing.
    int x0 = static_cast<int>(std::floor((fp.min.x - pad - m.boundsMin.x) / tileWorld));
    int x1 = static_cast<int>(std::floor((fp.max.x + pad - m.boundsMin.x) / tileWorld));
    int z0 = static_cast<int>(std::floor((fp.min.y - pad - m.boundsMin.z) / tileWorld));
    int z1 = static_cast<int>(std::floor((fp.max.y + pad - m.boundsMin.z) / tileWorld));
    for (int z = std::max(0, z0); z <= std::min(m.tilesZ - 1, z1); ++z)
        for (int x = std::max(0, x0); x <= std::min(m.tilesX - 1, x1); ++x) m.dirtyTiles.insert({x, z});
}
} // namespace

int NavMesh::AddObstacle(const NavObstacleShape& shape) {
    int id = impl_->nextObstacleId++;
    impl_->obstacles[id] = shape;
    MarkDirty(*impl_, shape);
    return id;
}

// Marks both the old and the new footprint, so the place the obstacle left becomes walkable again.
// Unknown ids are ignored.
void NavMesh::UpdateObstacle(int id, const NavObstacleShape& shape) {
    auto it = impl_->obstacles.find(id);
    if (it == impl_->obstacles.end()) return;
    MarkDirty(*impl_, it->second);
    it->second = shape;
    MarkDirty(*impl_, shape);
}

void NavMesh::RemoveObstacle(int id) {
    auto it = impl_->obstacles.find(id);
    if (it == impl_->obstacles.end()) return;
    // Has to precede the erase, which destroys the shape being read.
    MarkDirty(*impl_, it->second);
    impl_->obstacles.erase(it);
}

bool NavMesh::HasDirtyTiles() const { return !impl_->dirtyTiles.empty(); }

// Returns how many tiles were processed, including those that end up with no polygons.
int NavMesh::RebuildDirtyTiles() {
    Impl& m = *impl_;
    if (!m.mesh) {
        m.dirtyTiles.clear();
        return 0;
    }
    int n = 0;
    for (auto [x, z] : m.dirtyTiles) {
        ReplaceTile(m, x, z);
        ++n;
    }
    m.dirtyTiles.clear();
    return n;
}

std::optional<NavHit> NavMesh::FindNearestPoint(const glm::vec3& position, float maxDistance, int areaMask) const {
    const Impl& m = *impl_;
    if (!m.query || maxDistance < 0.0f) return std::nullopt;
    dtQueryFilter filter = Impl::FilterFor(areaMask);
    float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success with a zero reference when the search box holds no matching polygon,
    // so both are checked.
    if (dtStatusFailed(m.query->findNearestPoly(&position.x, ext, &filter, &ref, nearest)) || ref == 0) return std::nullopt;
    glm::vec3 p(nearest[0], nearest[1], nearest[2]);
    float d = glm::distance(p, position);
    // The search covers a box, whose corners lie farther out than maxDistance. With a limit of 1,
    // a point offset by (0.9, 0, 0.9) is in the box but about 1.27 away, and is rejected.
    if (d > maxDistance) return std::nullopt;
    unsigned char area = 0;
    m.mesh->getPolyArea(ref, &area);
    return NavHit{p, d, area};
}

// Snaps both ends to the mesh, finds a corridor of polygons, then pulls it straight into corner
// points. The result has no corners when either end finds no polygon within the snap box.
NavPath NavMesh::FindPath(const glm::vec3& start, const glm::vec3& end, int areaMask, float snap) const {
    NavPath out;
    const Impl& m = *impl_;
    if (!m.query) return out;
    dtQueryFilter filter = Impl::FilterFor(areaMask);
    float ext[3] = {snap, snap, snap};
    dtPolyRef sref = 0, eref = 0;
    float spos[3], epos[3];
    m.query->findNearestPoly(&start.x, ext, &filter, &sref, spos);
    m.query->findNearestPoly(&end.x, ext, &filter, &eref, epos);
    if (!sref || !eref) return out;
    constexpr int MaxPolys = 512;
    dtPolyRef polys[MaxPolys];
    int npolys = 0;
    if (dtStatusFailed(m.query->findPath(sref, eref, spos, epos, &filter, polys, &npolys, MaxPolys)) || npolys == 0) return out;
    // When the goal cannot be reached, Detour returns a corridor to the polygon nearest to it, so
    // the last polygon tells whether the path is complete.
    out.complete = polys[npolys - 1] == eref;
    float target[3] = {epos[0], epos[1], epos[2]};
    // The end point must lie on the corridor, so a partial path stops at the spot on its last
    // polygon closest to the goal.
    if (!out.complete) m.query->closestPointOnPoly(polys[npolys - 1], epos, target, nullptr);
    constexpr int MaxCorners = 256;
    float corners[MaxCorners * 3];
    int ncorners = 0;
    m.query->findStraightPath(spos, target, polys, npolys, corners, nullptr, nullptr, &ncorners, MaxCorners);
    for (int i = 0; i < ncorners; ++i) out.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return out;
}

int NavMesh::TileCount() const {
    const Impl& m = *impl_;
    if (!m.mesh) return 0;
    int n = 0;
    const dtNavMesh* mesh = m.mesh;
    // Slots outnumber tiles because the maximum is a power of two, and a slot without a header is
    // unused.
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
        if (const dtMeshTile* t = mesh->getTile(i); t && t->header) ++n;
    return n;
}

// Sums over the filled slots, so the count follows tile rebuilds.
int NavMesh::PolygonCount() const {
    const Impl& m = *impl_;
    if (!m.mesh) return 0;
    int n = 0;
    const dtNavMesh* mesh = m.mesh;
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
        if (const dtMeshTile* t = mesh->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

} // namespace bm

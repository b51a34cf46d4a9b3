// Navigation costs on a gallery-sized room (30 x 20 m: outer walls, two partitions with
// doorways, pillars and benches): building the mesh at scene load, and one frame's crowd
// step with 8 agents that keep walking to new points (a frame at 60 Hz has 16.7 ms).

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavSystem.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <random>
#include <vector>

namespace bm {
namespace {

// Measures navigation at four levels: a full mesh build, a crowd update on a bare mesh, an
// obstacle switched on and off, and the engine's whole navigation step. All four use the same list
// of blocks, either as raw geometry or as scene components. A mesh has to be built before spots
// are drawn from it or agents placed on it. The random generators have fixed seeds, so starting
// points and destinations come from the same sequence in every run.
struct Block {
    glm::vec3 center, size;
};

std::vector<Block> GalleryBlocks() {
    std::vector<Block> b = {
        {{0, 1.5f, 10.1f}, {30.4f, 3, 0.2f}}, {{0, 1.5f, -10.1f}, {30.4f, 3, 0.2f}},
        {{15.1f, 1.5f, 0}, {0.2f, 3, 20}},     {{-15.1f, 1.5f, 0}, {0.2f, 3, 20}},
        // partitions with a 2 m doorway each
        {{-5, 1.5f, 5.5f}, {0.2f, 3, 9}},      {{-5, 1.5f, -5.5f}, {0.2f, 3, 9}},
        {{5, 1.5f, 5.5f}, {0.2f, 3, 9}},       {{5, 1.5f, -5.5f}, {0.2f, 3, 9}},
    };
    for (float x : {-10.0f, 0.0f, 10.0f})
        for (float z : {-5.0f, 5.0f}) b.push_back({{x, 1.25f, z}, {1, 2.5f, 1}});
    for (float x : {-10.0f, 0.0f, 10.0f}) b.push_back({{x, 0.25f, 0}, {3, 0.5f, 0.6f}});
    return b;
}

NavGeometry GalleryGeometry() {
    NavGeometry g;
    g.AddQuad(glm::mat4(1.0f), {30, 20}, NavAreas::Walkable);
    for (const Block& b : GalleryBlocks()) g.AddBox(glm::translate(glm::mat4(1.0f), b.center), b.size, NavAreas::NotWalkable);
    return g;
}

// Draws points up to 1 m from the outer walls and retries until the mesh returns a hit, so spots
// inside pillars or benches are drawn again. On a mesh with no walkable ground the loop would not
// end.
glm::vec3 RandomSpot(NavMesh& mesh, std::mt19937& rng) {
    std::uniform_real_distribution<float> x(-14, 14), z(-9, 9);
    for (;;)
        if (auto hit = mesh.FindNearestPoint({x(rng), 0, z(rng)}, 0.2f, NavAreas::AllAreas)) return hit->position;
}

void BM_NavMeshBuildGallery(benchmark::State& state) {
    // Gathered once outside the loop, so the time covers the build and not the listing of blocks.
    NavGeometry g = GalleryGeometry();
    NavMesh mesh;
    for (auto _ : state) {
        Status s = mesh.Build(g, {});
        if (!s) state.SkipWithError(s.message().c_str());
        benchmark::DoNotOptimize(mesh.PolygonCount());
    }
    state.counters["tiles"] = mesh.TileCount();
    state.counters["polygons"] = mesh.PolygonCount();
}
BENCHMARK(BM_NavMeshBuildGallery)->Unit(benchmark::kMillisecond);

void BM_NavCrowdStep8Walking(benchmark::State& state) {
    NavMesh mesh;
    if (Status s = mesh.Build(GalleryGeometry(), {}); !s) state.SkipWithError(s.message().c_str());
    // Declared after the mesh it is initialised with, so it is destroyed first.
    NavCrowd crowd;
    (void)crowd.Init(mesh);
    std::mt19937 rng(7);
    std::vector<int> agents;
    for (int i = 0; i < 8; ++i) {
        agents.push_back(crowd.AddAgent(RandomSpot(mesh, rng), {.radius = 0.3f, .speed = 1.6f}));
        crowd.SetDestination(agents.back(), RandomSpot(mesh, rng));
    }
    int frames = 0;
    for (auto _ : state) {
        crowd.Update(1.0f / 60.0f);
        ++frames;
        // Choosing new destinations is kept out of the measured time. Agents without a path get a
        // new one after each update, so the crowd does not come to rest during a long run.
        state.PauseTiming();
        for (int a : agents)
            if (!crowd.GetState(a).hasPath) crowd.SetDestination(a, RandomSpot(mesh, rng));
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(frames);
}
BENCHMARK(BM_NavCrowdStep8Walking)->Unit(benchmark::kMicrosecond);

// Switching a character-sized obstacle on or off: the tiles under it are rebuilt.
void BM_NavObstacleToggle(benchmark::State& state) {
    NavMesh mesh;
    if (Status s = mesh.Build(GalleryGeometry(), {}); !s) state.SkipWithError(s.message().c_str());
    // Zero means the obstacle is absent. Iterations alternate between adding and removing it, so
    // the result averages both directions.
    int id = 0;
    int rebuilt = 0;
    for (auto _ : state) {
        if (id) {
            mesh.RemoveObstacle(id);
            id = 0;
        } else {
            // Stands on the floor, from y 0 to 1.8, in the open part of the middle room.
            id = mesh.AddObstacle({.center = {2.5f, 0.9f, 2.5f}, .size = {0.6f, 1.8f, 0.6f}});
        }
        rebuilt += mesh.RebuildDirtyTiles();
    }
    // 400 tiles rebuilt over 200 iterations give 2 per toggle.
    state.counters["tilesPerToggle"] = static_cast<double>(rebuilt) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavObstacleToggle)->Unit(benchmark::kMillisecond);

// The whole navigation step of a frame with 8 NavMeshAgent components (plan, crowd, move and turn).
void BM_NavSystemStep8Walking(benchmark::State& state) {
    EngineConfig c;
    c.assetsDir = BRUSHMONGER_SOURCE_ASSETS;
    c.dataDir = (std::filesystem::temp_directory_path() / "brushmonger-bench").string();
    c.configDir = c.dataDir;
    (void)Engine::Init(c);
    auto* floor = GameObject::Create("Floor")->AddComponent<NavMeshSource>();
    floor->size = {30, 0, 20};
    for (const Block& b : GalleryBlocks()) {
        auto* s = GameObject::Create("Block")->AddComponent<NavMeshSource>();
        s->transform()->SetPosition(b.center);
        s->shape = NavSourceShape::Box;
        s->size = b.size;
        s->area = "Not Walkable";
    }
    (void)NavSystem::Rebuild();
    std::mt19937 rng(7);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 8; ++i) {
        GameObject* go = GameObject::Create("Walker");
        // Placed on the mesh before the agent component is added, so the agent starts from a
        // walkable point.
        go->transform()->SetPosition(RandomSpot(NavSystem::mesh(), rng));
        auto* a = go->AddComponent<NavMeshAgent>();
        a->radius = 0.3f;
        a->speed = 1.6f;
        agents.push_back(a);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // A path still pending counts as busy; without that test an agent waiting for its plan
        // would be given another destination on the next frame.
        for (NavMeshAgent* a : agents)
            if (!a->hasPath() && !a->pathPending()) a->SetDestination(RandomSpot(NavSystem::mesh(), rng));
        state.ResumeTiming();
        NavSystem::Step(1.0f / 60.0f);
    }
    Engine::Shutdown();
}
BENCHMARK(BM_NavSystemStep8Walking)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace bm

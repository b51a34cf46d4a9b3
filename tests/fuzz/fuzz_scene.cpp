// Scene files: JSON text → SceneLoader (objects, components, fields, references, templates).
// A load either builds the whole file or nothing, and a failure names the file.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "tests/fuzz/FuzzSupport.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bm::fuzz::Session session(BRUSHMONGER_FUZZ_FIXTURES "/scene");
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;

    bm::Scene* scene = bm::World::CreateScene("fuzz");
    const size_t before = bm::World::ObjectCount();
    auto roots = bm::SceneLoader::LoadSceneJson(doc, "fuzz.json", scene);
    if (roots) {
        for (bm::GameObject* r : *roots) FUZZ_CHECK(r->scene() == scene);
    } else {
        FUZZ_CHECK(roots.message().starts_with("fuzz.json: "), roots.message());
        bm::World::FlushDestroyed();
        FUZZ_CHECK(bm::World::ObjectCount() == before, roots.message());
    }
    bm::World::UnloadScene(scene);
    bm::World::FlushDestroyed();
    FUZZ_CHECK(bm::World::ObjectCount() == before);
    return 0;
}

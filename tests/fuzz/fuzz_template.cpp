// Template files: a resource file → Resources::LoadTemplate → Instantiate, then a clone of
// the live result (written back to JSON and built again). A clone of a built object never fails.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "tests/fuzz/FuzzSupport.h"

#include <nlohmann/json.hpp>

namespace {

size_t TreeSize(const bm::GameObject* go) {
    size_t n = 1;
    for (const bm::Transform* t : go->transform()->children()) n += TreeSize(t->gameObject());
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bm::fuzz::Session session(BRUSHMONGER_FUZZ_FIXTURES "/scene");
    static bm::Scene* scene = bm::World::CreateScene("fuzz");
    // Text that is not one JSON object is refused (and logged) by LoadTemplate itself;
    // skipping it here keeps the console quiet.
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return 0;

    bm::fuzz::WriteFile(session.assets() / "resources/Fuzz/Input.json", bm::fuzz::Bytes(data, size));
    bm::Resources::ClearCache();
    auto templ = bm::Resources::LoadTemplate("Fuzz/Input");
    FUZZ_CHECK(templ && templ->root == doc);

    bm::World::SetActiveScene(scene);
    const size_t before = bm::World::ObjectCount();
    auto built = bm::SceneLoader::BuildInert(nlohmann::json::array({templ->root}), templ->file, scene);
    if (!built) {
        FUZZ_CHECK(built.message().starts_with(templ->file + ": "), built.message());
        FUZZ_CHECK(bm::World::ObjectCount() == before, built.message());
        return 0;
    }
    bm::GameObject* original = built->front();
    bm::World::FinishConstruction(original);
    bm::Ref<bm::GameObject> alive(original);
    if (alive && !original->IsDestroying()) {
        bm::GameObject* clone = bm::Instantiate(original);
        FUZZ_CHECK(clone != nullptr);
        FUZZ_CHECK(TreeSize(clone) == TreeSize(original));
    }
    bm::World::UnloadScene(scene);
    bm::World::FlushDestroyed();
    FUZZ_CHECK(bm::World::ObjectCount() == before);
    scene = bm::World::CreateScene("fuzz");
    return 0;
}

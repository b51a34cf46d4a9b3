/*
 * Starts the engine in two ways: over the real assets, for tests of shipped content, or over a
 * temporary folder that each test fills through WriteAsset. Both keep data and config in temporary
 * folders.
 */
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>

namespace bm::test {

Status InitEngineOnSourceAssets(const TempDir& dir, std::optional<uint32_t> seed) {
    EngineConfig cfg;
    cfg.assetsDir = BRUSHMONGER_SOURCE_ASSETS;
    cfg.dataDir = dir.str();
    cfg.configDir = dir.str();
    if (seed) {
        cfg.seed = *seed;
        cfg.hasSeed = true;
    }
    return Engine::Init(cfg);
}

void EngineFixture::SetUp() {
    // The assets folder starts out empty, so the input settings are copied in before the engine
    // starts.
    std::filesystem::copy_file(std::filesystem::path(BRUSHMONGER_SOURCE_ASSETS) / "input.json", assets_.path() / "input.json");
    EngineConfig c;
    c.assetsDir = assets_.str();
    c.dataDir = data_.str();
    c.configDir = config_.str();
    // A fixed seed keeps the engine's seeded randomness the same from run to run.
    c.seed = 7;
    c.hasSeed = true;
    ASSERT_TRUE(Engine::Init(c).ok());
}

void EngineFixture::TearDown() { Engine::Shutdown(); }

void EngineFixture::WriteAsset(const std::string& relativePath, const std::string& text) {
    auto p = assets_.path() / relativePath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

void EngineFixture::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Engine::Step(dt);
}

} // namespace bm::test

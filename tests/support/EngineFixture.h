#pragma once
// EngineFixture: a bare engine (no game singletons) over a temporary assets folder that
// a test fills with the files it needs, plus temporary data and config folders.

#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace bm::test {

// Starts a bare engine over the real assets, with its data and config folders in `dir`.
Status InitEngineOnSourceAssets(const TempDir& dir, std::optional<uint32_t> seed = std::nullopt);

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the temporary assets folder (e.g. "resources/T/Box.json").
    void WriteAsset(const std::string& relativePath, const std::string& text);
    void Step(int frames = 1, float dt = 1.0f / 60.0f);

    TempDir assets_, data_, config_;
    LogCapture log_;
};

} // namespace bm::test

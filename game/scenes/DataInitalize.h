#pragma once
// DataInitalize: the boot scene's one job. On its first frame it logs "Load Main" and
// "Loading Main scene" and loads the main menu scene "main" in place of the boot scene; it
// logs "Loaded Main" in the frame it sees the load done, then removes its object (kept across
// the load for that).

#include "engine/core/Behaviour.h"

#include <memory>

namespace bm {

struct AsyncOperation;

class DataInitalize : public Behaviour {
public:
    static constexpr const char* MainScene = "main";

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<AsyncOperation> load_;
};

} // namespace bm

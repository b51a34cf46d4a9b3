#pragma once
// OpenPanelOnStart: opens `panel` on the panel stack when its scene starts (the lose scene
// opens LOSE_PANEL this way).
//
//   scene file: { "type": "OpenPanelOnStart", "panel": "LOSE_PANEL" }

#include "engine/core/Behaviour.h"
#include "game/ui/UISystem.h"

namespace bm {

class OpenPanelOnStart : public Behaviour {
public:
    UISystem::Panel panel = UISystem::Panel::NONE;

    void Start() override;
};

} // namespace bm

#pragma once
// ActUILoader: brings the game's UI canvas into an act scene that is started directly. When it
// is created and no UI system exists yet, it instantiates "UI/Canvas" (tablets) or
// "UI/Mobile/Canvas" (phones), whose UISystem keeps it across scene loads. Once the scene
// transitioner loads the UI at boot, this finds it present and does nothing.

#include "engine/core/Behaviour.h"

#include <string>

namespace bm {

class ActUILoader : public Behaviour {
public:
    static constexpr const char* TabletTemplate = "UI/Canvas";
    static constexpr const char* PhoneTemplate = "UI/Mobile/Canvas";

    void Awake() override;
};

} // namespace bm

#pragma once
// OpenEulaOnClick: a click on the Button of its object opens `eulaUrl` in the browser.

#include "engine/core/Behaviour.h"

#include <string>

namespace bm {

class OpenEulaOnClick : public Behaviour {
public:
    std::string eulaUrl;
    void Start() override;
};

} // namespace bm

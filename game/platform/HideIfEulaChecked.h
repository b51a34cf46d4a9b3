#pragma once
// HideIfEulaChecked: hides every object of `eulas` whenever it is enabled once the licence
// terms are accepted (EulaButton).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <vector>

namespace bm {

class HideIfEulaChecked : public Behaviour {
public:
    std::vector<Ref<GameObject>> eulas;
    void OnEnable() override;
};

} // namespace bm

#pragma once
// IndependentInformationInstance: an information notice that lives in its scene rather than in
// the feed and plays its life on its own from its first frame (without auto-expansion). When
// its life has ended it runs `onComplete`, if one is set.

#include "game/ui/InformationInstance.h"

namespace bm {

class IndependentInformationInstance : public InformationInstance {
public:
    std::function<void()> onComplete;

    void Start() override;

private:
    Routine RunOnItsOwn();
};

} // namespace bm

#pragma once
// EulaButton: the licence terms' accept button. The preference "EulaAccepted" is 1 once the
// player has accepted them. On start it shows `tosObject` (the terms screen) exactly while
// they are not accepted; a click (or the message "Accept") stores the acceptance and hides it.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace bm {

class EulaButton : public Behaviour {
public:
    static constexpr const char* AcceptedPref = "EulaAccepted";
    static bool IsAccepted();

    Ref<GameObject> tosObject;

    void Start() override;
    void Accept();
};

} // namespace bm

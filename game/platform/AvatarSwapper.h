#pragma once
// AvatarSwapper: on a button; each click switches to the next avatar (Brushmonger, Zazevu,
// Vorlan, then Brushmonger again) through AvatarSelection. `nameText`, if set, shows the
// current avatar's entry of `avatarNames` (in avatar order, translated). After a swap it sends
// "UpdateSwap" down its own object, so the avatar's pictures on the button follow.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace bm {

class Text;

class AvatarSwapper : public Behaviour {
public:
    Ref<Text> nameText;
    std::vector<std::string> avatarNames;

    void Start() override;
    // Sets the avatar after the current one.
    void Swap();

private:
    void ShowName();
};

} // namespace bm

#pragma once
// SaveDataManager: a singleton, created without a template, that holds a save record of its
// own and does nothing with it. The saved game is kept by Player (through SaveService);
// nothing reads this record.

#include "game/common/MonoSingleton.h"
#include "game/state/SaveData.h"

#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace bm {

class InteractablePainting;
class Player;
class PlayerEconomy;

class SaveDataManager : public MonoSingleton<SaveDataManager> {
public:
    SaveData saveData;

    // Has no effect.
    void Populate(Player* player, PlayerEconomy* playerEconomy, const std::vector<Ref<InteractablePainting>>& paintings,
                  const std::string& sceneName);
};

} // namespace bm

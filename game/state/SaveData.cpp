/*
 * Builds the starting record by setting a few fields over the defaults of its declaration.
 */
#include "game/state/SaveData.h"

namespace bm {

SaveData SaveData::Fresh(int32_t startMoney) {
    SaveData data;
    data.CanContinue = false;
    data.money = startMoney;
    data.fame.assign(8, 0.0f);
    data.sceneName = "Act1.1";
    data.easelPainting.hasPainting = false;
    return data;
}

} // namespace bm

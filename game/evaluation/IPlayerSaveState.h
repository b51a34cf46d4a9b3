#pragma once
// IPlayerSaveState: what an evaluation run needs from the player state: the endless-mode
// flag, the save lock (a count; saving and scene changes wait while it is above 0) and
// the save request. Main thread only.

namespace bm {

class IPlayerSaveState {
public:
    virtual ~IPlayerSaveState() = default;
    virtual bool IsEndlessMode() const = 0;
    virtual void LockSaving() = 0;
    virtual void UnlockSaving() = 0;
    virtual void SaveGame() = 0;
};

} // namespace bm

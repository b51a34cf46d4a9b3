#pragma once
// StorageProblemNotice: tells the player on screen when the game cannot keep their things —
// the saved game or the settings cannot be written (a read-only folder, a file in the way, a
// full disk). The old files stay as they were and play goes on; the notice says so.
//
// A process-wide object copied from "Singleton/StorageProblemNotice" at boot, before the
// other singletons, so that it hears every failure; its `panel` (an overlay canvas holding
// the `message` text) stays inactive, costing no frame time, while all is well. It listens to StorageReport: while any store's latest write failed,
// the panel is shown with one line per failing store (its text from the template, "{0}"
// standing for the problem); once every store is written again, the panel hides.
// Main thread only.

#include "engine/core/Event.h"
#include "game/common/MonoSingleton.h"
#include "game/common/ResourceSingleton.h"

#include <string>

namespace bm {

class Text;

class StorageProblemNotice : public MonoSingleton<StorageProblemNotice> {
public:
    static constexpr ResourceSingletonAttribute resourceSingleton{.Path = "", .order = 0};

    Ref<GameObject> panel;
    Ref<Text> message;
    std::string saveText = "{0}";        // the saved game ("save")
    std::string preferencesText = "{0}"; // the settings ("preferences")
    std::string otherText = "{0}";       // any other store

    void Awake() override;
    void OnDestroy() override;

    bool shown() const;

private:
    void Refresh();
    std::string LineFor(const std::string& store, const std::string& problem) const;

    ListenerId failedListener_ = 0;
    ListenerId recoveredListener_ = 0;
};

} // namespace bm

/*
 * Keeps an on-screen panel in step with the stores StorageReport lists as failing. Awake
 * subscribes to failures and recoveries, and either event reruns Refresh, which rebuilds the whole
 * text from the list instead of using the event's own data. OnDestroy removes both listeners by
 * the ids saved in Awake.
 */
#include "game/ui/StorageProblemNotice.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/data/Prefs.h"
#include "engine/data/StorageReport.h"
#include "engine/ui/Text.h"
#include "game/state/SaveService.h"

#include <fmt/format.h>

namespace bm {

BM_REGISTER_COMPONENT(StorageProblemNotice, Behaviour) {
    t.Field("panel", &StorageProblemNotice::panel);
    t.Field("message", &StorageProblemNotice::message);
    t.Field("saveText", &StorageProblemNotice::saveText);
    t.Field("preferencesText", &StorageProblemNotice::preferencesText);
    t.Field("otherText", &StorageProblemNotice::otherText);
}

void StorageProblemNotice::Awake() {
    if (!panel || !message) Log::Error("StorageProblemNotice on {}: needs its panel and message text", gameObject()->name);
    failedListener_ = StorageReport::onFailed.Add([this](const StorageProblem&) { Refresh(); }, this);
    recoveredListener_ = StorageReport::onRecovered.Add([this](const std::string&) { Refresh(); }, this);
    // Picks up failures reported before the listeners were added, and hides the panel when there
    // are none.
    Refresh();
}

void StorageProblemNotice::OnDestroy() {
    StorageReport::onFailed.Remove(failedListener_);
    StorageReport::onRecovered.Remove(recoveredListener_);
}

bool StorageProblemNotice::shown() const { return panel && panel->activeSelf(); }

std::string StorageProblemNotice::LineFor(const std::string& store, const std::string& problem) const {
    const std::string& layout = store == SaveService::StoreName ? saveText : store == Prefs::StoreName ? preferencesText : otherText;
    // The layout is known only at run time, so a bad placeholder throws here and the bare problem
    // is shown instead. A good one such as "Not saved: {0}" with "disk full" gives "Not saved:
    // disk full".
    try {
        return fmt::format(fmt::runtime(layout), problem);
    } catch (const fmt::format_error& e) {
        // Logged once, since each Refresh formats the same text again.
        Log::ErrorOnce("StorageProblemNotice: the text \"{}\" is broken ({})", layout, e.what());
        return problem;
    }
}

void StorageProblemNotice::Refresh() {
    std::string lines;
    for (const auto& [store, problem] : StorageReport::Failing()) {
        if (!lines.empty()) lines += '\n';
        lines += LineFor(store, problem);
    }
    if (message) message->text = lines;
    if (panel) panel->SetActive(!lines.empty());
}

} // namespace bm

/*
 * Keeps a map from each failing store to its latest problem and raises events as reports arrive.
 */
#include "engine/data/StorageReport.h"

namespace bm {

namespace {
std::map<std::string, std::string>& FailingStores() {
    static std::map<std::string, std::string> failing;
    return failing;
}
} // namespace

void StorageReport::Failed(const std::string& store, std::string problem) {
    // Stored before the event is raised, so a listener that calls Failing() already sees this
    // problem.
    FailingStores()[store] = problem;
    onFailed.Invoke(StorageProblem{store, std::move(problem)});
}

void StorageReport::Succeeded(const std::string& store) {
    if (FailingStores().erase(store) == 0) return;
    onRecovered.Invoke(store);
}

const std::map<std::string, std::string>& StorageReport::Failing() { return FailingStores(); }

void StorageReport::Reset() { FailingStores().clear(); }

} // namespace bm

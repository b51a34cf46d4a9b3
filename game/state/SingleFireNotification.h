#pragma once
// SingleFireNotification: the saved state of one one-shot hint, matched to its hint
// definition by guid when a game is continued.

#include <string>

namespace bm {

struct SingleFireNotification {
    std::string guid;
    bool hasTriggered = false;

    friend bool operator==(const SingleFireNotification&, const SingleFireNotification&) = default;
};

} // namespace bm

#pragma once
// SingleFireNotification: the identity and fired state of one one-shot hint. The hint
// definitions carry fixed guids; the saved game stores these records and a continued game
// matches them to the definitions by guid.

#include <string>

namespace bm {

struct SingleFireNotification {
    std::string guid;
    bool hasTriggered = false;

    // A record with a fresh random guid (36 characters, 8-4-4-4-12 hexadecimal digits).
    static SingleFireNotification Fresh();

    friend bool operator==(const SingleFireNotification&, const SingleFireNotification&) = default;
};

} // namespace bm

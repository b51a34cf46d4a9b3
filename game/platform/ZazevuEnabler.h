#pragma once
// ZazevuEnabler: a hidden keyboard code. Each frame it matches the characters typed against
// `code`; a wrong character restarts the match (and may itself begin it again). When the
// whole code has been typed it loads the language `translationName` and disables itself, so
// it works once per scene visit. The code is a setting of the scene, not of the program.

#include "engine/core/Behaviour.h"

#include <string>

namespace bm {

class ZazevuEnabler : public Behaviour {
public:
    std::string code;
    std::string translationName = "zazevu";
    int codeIter = 0; // characters of `code` matched so far

    void Start() override;
    void Update() override;
    // Advances the match if `c` is the next character of the code.
    bool CheckEntry(char c);
    void SwitchToZazevu();
};

} // namespace bm

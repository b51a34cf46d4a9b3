#pragma once
// ProgressionAgentDialogue: one line a progression visitor speaks while it views the painting:
// wait `delay` seconds, then (unless `noDialogue`) a speech bubble with `line` for `duration`.

#include "engine/audio/AudioClip.h"

#include <pugixml.hpp>

#include <memory>
#include <string>

namespace bm {

struct ProgressionAgentDialogue {
    float delay = 0.0f;       // seconds to wait before it
    bool noDialogue = false;  // only wait
    float duration = 0.0f;    // seconds the bubble stays
    std::string line;
    std::shared_ptr<AudioClip> iSeeSound; // played once with the line; may be empty

    // line = the translation of prefix + ".line".
    void Translate(const std::string& prefix);
    // The line as a language-file entry under `parent`: whitespace, the comment
    // "agent line '<line>'", whitespace, <field id="prefix.line">line</field> ("<>" as "[]").
    void Write(const std::string& prefix, pugi::xml_node parent) const;
};

} // namespace bm

#pragma once
// EndScreenTextSequencePart: one text of an ending's epilogue, shown by the credits panel for
// `duration` seconds after fading in, then faded out over FadeTime. Translatable like the
// other scene texts: Translate reads prefix + ".text", Write emits it as a language-file field.

#include <pugixml.hpp>

#include <string>

namespace bm {

struct EndScreenTextSequencePart {
    static constexpr float FadeTime = 0.5f;

    std::string text;
    float duration = 4.0f; // seconds it takes to fade in and then stays

    // Logs the warning "TRANSLTATED title subtitle"; text = the translation of prefix + ".text".
    void Translate(const std::string& prefix);
    // Under `parent` (the "translations" element): "\n\t", the comment "End screen text", "\n\t",
    // then <field id="prefix.text">text</field> with "<" and ">" written as "[" and "]".
    void Write(const std::string& prefix, pugi::xml_node parent) const;
};

} // namespace bm

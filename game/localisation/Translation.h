#pragma once
// Translation: one available language, as listed on the translation store's template.

#include <string>

namespace bm {

struct Translation {
    bool primary = false;       // the fallback language
    std::string key = "en-gb";  // names the language file "Translation/<key>"; stored in the "Language" preference
    std::string name = "English"; // shown in the language menu
};

} // namespace bm

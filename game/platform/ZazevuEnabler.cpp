/*
 * Feeds typed characters through CheckEntry, with codeIter as the progress kept between frames, so
 * the code may be spread over many of them.
 */
#include "game/platform/ZazevuEnabler.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "game/localisation/TranslationStore.h"

namespace bm {

BM_REGISTER_COMPONENT(ZazevuEnabler, Behaviour) {
    t.Field("code", &ZazevuEnabler::code);
    t.Field("translationName", &ZazevuEnabler::translationName);
}

void ZazevuEnabler::Start() { codeIter = 0; }

void ZazevuEnabler::Update() {
    // With an empty code the length test below would hold at the first key typed.
    if (code.empty()) return;
    for (char c : Input::inputString()) {
        if (!CheckEntry(c)) {
            codeIter = 0;
            // The failed character may open a new attempt: for the code "abc", typing "ababc"
            // drops to 0 at the second "a", counts it as 1, and completes.
            CheckEntry(c);
        }
        if (codeIter >= static_cast<int>(code.size())) {
            SwitchToZazevu();
            codeIter = 0;
            SetEnabled(false);
            return;
        }
    }
}

bool ZazevuEnabler::CheckEntry(char c) {
    if (codeIter < 0 || codeIter >= static_cast<int>(code.size()) || code[static_cast<size_t>(codeIter)] != c) return false;
    ++codeIter;
    return true;
}

void ZazevuEnabler::SwitchToZazevu() {
    if (TranslationStore* store = TranslationStore::Instance()) store->LoadTranslation(translationName);
}

} // namespace bm

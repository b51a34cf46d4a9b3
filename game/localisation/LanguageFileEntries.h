#pragma once
// LanguageFileEntries: the texts a complete language file holds, keyed as the game looks
// them up, with each text as written in the file ("<" and ">" as "[" and "]").
//
//   CollectEntries(roots, entries)   every tree's translatable fields (records through their
//                                    Write) and every TranslateableObject under `roots`
//   CollectGameEntries()             the same over every scene and every resource template,
//                                    built without being brought to life
//   CodeTextKeys                     the keys the code looks up directly; each module adds
//                                    its own with a static CodeTextKeys::Registrar
//   WriteLanguageFile(entries)       the XML of a language file, entries sorted by key

#include "engine/core/Status.h"

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bm {

class GameObject;

using LanguageEntries = std::map<std::string, std::string>;

// Adds the entries of the trees under `roots`. A key met twice with different texts keeps
// its first text and is logged.
void CollectEntries(const std::vector<GameObject*>& roots, LanguageEntries& out);

// The scenes ("scenes/*.json") and templates (resource JSON files whose root object has a
// name) of the assets folder, each built, walked and discarded. The code's keys are not
// among them (their texts live only in the language files).
Result<LanguageEntries> CollectGameEntries();

class CodeTextKeys {
public:
    struct Registrar {
        Registrar(std::initializer_list<const char*> keys);
    };
    static const std::set<std::string>& All();
};

std::string WriteLanguageFile(const LanguageEntries& entries);

} // namespace bm

#pragma once
// TranslationStore: the process-wide store of translated texts. Knows the available languages
// (`translations`, from its template "Singleton/TranslationStore"), loads the file of the chosen
// language ("Translation/<key>") into a map from text key to text, and raises
// onLanguageChanged after every successful load.
//
//   std::string title = (*TranslationStore::Instance())["Act1.1.Manager.AgentSpawner.taxAlertTitle"];
//
// Lookups replace "[" and "]" by "<" and ">" (rich-text tags inside XML text). A key the loaded
// language lacks falls back to the primary language, then to "", and is logged once.
// A language file that is missing or broken is logged and the store keeps the language it had
// (at creation: the primary language). Main thread only.
//
// Texts copied out of the language at run time (a card's header, the epilogue's line, a
// label code filled from a translated field) follow a change too: after the listeners ran,
// every text component that shows exactly a text of the previous language, and no text of
// the new one, gets the new language's text of that key (except in a switched-off tree).

#include "engine/core/Event.h"
#include "game/localisation/Translation.h"
#include "game/common/MonoSingleton.h"
#include "game/common/ResourceSingleton.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bm {

class Transform;

class TranslationStore : public MonoSingleton<TranslationStore> {
public:
    static constexpr ResourceSingletonAttribute resourceSingleton{.Path = "", .order = 1000};
    static constexpr const char* LanguagePrefsKey = "Language";
    static constexpr const char* ResourceFolder = "Translation/";

    std::vector<Translation> translations{Translation{true, "en-gb", "English"}};
    Event<> onLanguageChanged;

    // Loads `langKey` if it is one of `translations`; otherwise (with a warning) keeps the loaded
    // language, or, when none is loaded yet, loads the first primary language. Returns true if a
    // file was loaded.
    bool LoadTranslation(const std::string& langKey);

    // The text of `key` with "[" → "<" and "]" → ">"; see the fallback rules above.
    std::string operator[](std::string_view key) const;
    // The text of `key` (loaded language, else the primary one) with the same replacements;
    // nothing when neither has the key. Logs nothing.
    std::optional<std::string> Find(std::string_view key) const;
    const std::unordered_map<std::string, std::string>& Translations() const { return texts_; }
    // The loaded language's text for `shown`, a text of the language loaded before: nothing
    // when `shown` is a text of the loaded language or was no text of the one before. Of two
    // keys with the same text, the first in key order wins.
    std::optional<std::string> FollowChange(const std::string& shown) const;
    // The key of the loaded language; empty before the first successful load.
    const std::string& currentKey() const { return currentKey_; }
    // The first primary entry of `translations`, or null.
    const Translation* PrimaryTranslation() const;

    void Awake() override;

    // The key of field `field` declared by class `declaringClass` on a component of
    // `transform`, in the tree of `root` whose keys start with sceneName + "." + objectName:
    //   on the root itself:  sceneName.objectName.Class.field
    //   on another object:   sceneName.objectName.Child.Grandchild.Class.field  (names from
    //                        the root's child down to the object)
    static std::string GetXmlString(const Transform* transform, const Transform* root, std::string_view declaringClass,
                                    std::string_view field, std::string_view sceneName, std::string_view objectName);

private:
    using TextMap = std::unordered_map<std::string, std::string>;
    static bool ReadLanguageFile(const std::string& key, TextMap& out);
    // Every text with its key, as Find gives them (the first key in key order for a text).
    TextMap ShownTexts() const;
    void FollowShownTexts();
    const Translation* FindTranslation(std::string_view key) const;

    TextMap texts_;
    TextMap primaryTexts_; // the primary language, when another one is loaded
    TextMap previousKeys_; // the language loaded before: shown text → key
    TextMap currentKeys_;  // the loaded language: shown text → key
    std::string currentKey_;
    mutable std::unordered_set<std::string> reportedMissing_;
};

} // namespace bm

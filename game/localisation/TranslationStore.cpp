/*
 * Holds the texts of the chosen language, backed by those of the primary one, and answers lookups
 * by key. Awake picks the starting language and hands it to LoadTranslation, which reads into
 * local maps and replaces the store's state only once the chosen file has parsed. It then rebuilds
 * the reverse index from shown text to key, tells the listeners and lastly rewrites Text
 * components still showing the language before. That last pass needs previousKeys_ and
 * currentKeys_ to move on together with the texts.
 */
#include "game/localisation/TranslationStore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "game/localisation/TranslateObjectTreeOnLoad.h"
#include "game/localisation/XmlTranslation.h"

#include <algorithm>

namespace bm {

BM_REGISTER_RECORD(Translation) {
    t.Field("primary", &Translation::primary);
    t.Field("key", &Translation::key);
    t.Field("name", &Translation::name);
}

BM_REGISTER_COMPONENT(TranslationStore, Behaviour) {
    t.Field("translations", &TranslationStore::translations);
}

void TranslationStore::Awake() {
    texts_.clear();
    const Translation* primary = PrimaryTranslation();
    // A stored preference wins even if it names no listed language; LoadTranslation then falls
    // back to the primary one, because nothing is loaded yet.
    std::string key = Prefs::HasKey(LanguagePrefsKey) ? Prefs::GetString(LanguagePrefsKey)
                                                      : (primary ? primary->key : std::string());
    LoadTranslation(key);
}

const Translation* TranslationStore::PrimaryTranslation() const {
    auto it = std::find_if(translations.begin(), translations.end(), [](const Translation& t) { return t.primary; });
    return it == translations.end() ? nullptr : &*it;
}

const Translation* TranslationStore::FindTranslation(std::string_view key) const {
    auto it = std::find_if(translations.begin(), translations.end(), [&](const Translation& t) { return t.key == key; });
    return it == translations.end() ? nullptr : &*it;
}

// Fills `out` only on success. The texts go in exactly as the file has them, since brackets are
// replaced at lookup.
bool TranslationStore::ReadLanguageFile(const std::string& key, TextMap& out) {
    std::string path = ResourceFolder + key;
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Translation: language file {} is missing", path);
        return false;
    }
    auto parsed = XmlTranslation::Parse(*text, path);
    if (!parsed) {
        Log::Error("Translation: {}", parsed.message());
        return false;
    }
    TextMap map;
    for (const XmlTranslationItem& field : parsed->fields)
        if (!map.emplace(field.id, field.value).second)
            Log::Warning("Translation: {} repeats id \"{}\"; keeping its first text", path, field.id);
    out = std::move(map);
    return true;
}

bool TranslationStore::LoadTranslation(const std::string& langKey) {
    const Translation* primary = PrimaryTranslation();
    const Translation* chosen = FindTranslation(langKey);
    if (!chosen) {
        // An empty currentKey_ means no load has succeeded yet. After that, an unknown key must
        // not disturb the language in use.
        if (!currentKey_.empty()) {
            Log::Warning("Translation: there is no language \"{}\"; keeping {}", langKey, currentKey_);
            return false;
        }
        if (primary) Log::Warning("Translation: there is no language \"{}\"; using the primary language {}", langKey, primary->key);
        chosen = primary;
    }
    if (!chosen) {
        Log::Error("Translation: no primary language among {} languages; no texts loaded", translations.size());
        return false;
    }

    Log::Info("LOADING TRANSLATION FOR {}", chosen->key);
    TextMap loaded;
    if (!ReadLanguageFile(chosen->key, loaded)) {
        // Retrying makes sense only at the first load and only if the primary language is not the
        // one that just failed. Both pointers point into `translations`, so comparing them
        // compares entries.
        if (!currentKey_.empty() || !primary || chosen == primary) return false;
        // At creation a broken language falls back to the primary one.
        chosen = primary;
        Log::Info("LOADING TRANSLATION FOR {}", chosen->key);
        if (!ReadLanguageFile(chosen->key, loaded)) return false;
    }

    TextMap fallback;
    // The result is ignored on purpose: without the primary file the chosen language still works,
    // only its missing keys have no fallback. If the primary language itself is loaded, the
    // fallback map stays empty.
    if (primary && chosen != primary) ReadLanguageFile(primary->key, fallback);

    currentKey_ = chosen->key;
    texts_ = std::move(loaded);
    primaryTexts_ = std::move(fallback);
    reportedMissing_.clear();
    // The old index must be moved away before ShownTexts builds the new one, and ShownTexts must
    // run after texts_ and primaryTexts_ are replaced, because it reads both through Find.
    previousKeys_ = std::move(currentKeys_);
    currentKeys_ = ShownTexts();
    Font::SetTextLanguage(currentKey_);
    // Listeners go first, so what they retranslate already shows the new language and
    // FollowShownTexts leaves it alone.
    onLanguageChanged.Invoke();
    FollowShownTexts();
    return true;
}

TranslationStore::TextMap TranslationStore::ShownTexts() const {
    std::vector<std::string> keys;
    for (const TextMap* map : {&texts_, &primaryTexts_})
        for (const auto& [key, text] : *map)
            if (!text.empty()) keys.push_back(key);
    // Hash maps have no stable order, so sorting decides which key owns a shared text: if
    // "a.title" and "b.title" both read "Play", emplace keeps "a.title". A key found in both maps
    // is listed twice, which does no harm for the same reason.
    std::sort(keys.begin(), keys.end());
    TextMap byText;
    for (const std::string& key : keys)
        if (std::optional<std::string> text = Find(key)) byText.emplace(std::move(*text), key);
    return byText;
}

std::optional<std::string> TranslationStore::FollowChange(const std::string& shown) const {
    // A text that also exists in the new language is left alone, as it may already be the
    // translated one.
    if (shown.empty() || currentKeys_.contains(shown)) return std::nullopt;
    auto it = previousKeys_.find(shown);
    if (it == previousKeys_.end()) return std::nullopt;
    return Find(it->second);
}

// Whether the nearest translated tree around `go` is switched off, so its texts stay.
static bool InDisabledTree(const GameObject* go) {
    // The walk starts at the object itself and stops at the first tree component it meets, so an
    // enabled inner tree counts even inside a disabled outer one.
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (const auto* tree = t->gameObject()->GetComponent<TranslateObjectTreeOnLoad>()) return !tree->enabled();
    return false;
}

void TranslationStore::FollowShownTexts() {
    if (previousKeys_.empty()) return;
    World::VisitAll(true, [this](GameObject* go) {
        if (InDisabledTree(go)) return;
        for (const auto& c : go->components())
            if (auto* text = dynamic_cast<Text*>(c.get()))
                if (std::optional<std::string> followed = FollowChange(text->text)) text->text = std::move(*followed);
    });
}

std::optional<std::string> TranslationStore::Find(std::string_view key) const {
    std::string k(key);
    auto it = texts_.find(k);
    // Only an absent key falls back; an entry with empty text counts as found and gives "".
    if (it == texts_.end()) {
        it = primaryTexts_.find(k);
        if (it == primaryTexts_.end()) return std::nullopt;
    }
    std::string out = it->second;
    std::replace(out.begin(), out.end(), '[', '<');
    std::replace(out.begin(), out.end(), ']', '>');
    return out;
}

std::string TranslationStore::GetXmlString(const Transform* transform, const Transform* root, std::string_view declaringClass,
                                           std::string_view field, std::string_view sceneName, std::string_view objectName) {
    std::vector<std::string_view> path;
    // Names are collected from the object upwards without the root, then appended in reverse. With
    // scene "Act1", object "1" and root > Manager > AgentSpawner, the key starts
    // "Act1.1.Manager.AgentSpawner".
    for (const Transform* t = transform; t && t != root; t = t->parent()) path.push_back(t->gameObject()->name);
    std::string key;
    key.append(sceneName).append(".").append(objectName);
    for (size_t i = path.size(); i-- > 0;) key.append(".").append(path[i]);
    key.append(".").append(declaringClass).append(".").append(field);
    return key;
}

std::string TranslationStore::operator[](std::string_view key) const {
    std::string k(key);
    auto it = texts_.find(k);
    const std::string* text = it != texts_.end() ? &it->second : nullptr;
    if (!text) {
        auto fb = primaryTexts_.find(k);
        if (fb != primaryTexts_.end()) text = &fb->second;
        // insert reports true only for a new key, so a lookup repeated in each frame warns once;
        // LoadTranslation clears the set, so a new language reports afresh.
        if (reportedMissing_.insert(k).second)
            Log::Warning("Translation: no text for \"{}\" in {}{}", k, currentKey_.empty() ? "(no language)" : currentKey_,
                         text ? "; using the primary language" : "");
    }
    if (!text) return {};
    std::string out = *text;
    std::replace(out.begin(), out.end(), '[', '<');
    std::replace(out.begin(), out.end(), ']', '>');
    return out;
}

} // namespace bm

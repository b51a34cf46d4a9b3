/*
 * Gathers the texts of a language file from the game's own data and writes them as XML.
 * CollectGameEntries builds each scene and template file in a temporary scene, has CollectEntries
 * walk the objects, and discards them before the next file. Texts from trees, single objects and
 * customer names all pass through AddEntry, where the first text of a key wins, so the order of
 * files matters. The keys used by code are kept apart, in a set that Registrar objects fill.
 */
#include "game/localisation/LanguageFileEntries.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/FileUtil.h"
#include "engine/data/JsonText.h"
#include "engine/data/Paths.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "game/localisation/TranslateObjectTreeOnLoad.h"
#include "game/localisation/TranslateableObject.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace bm {

namespace {

// "<b>Hi</b>" becomes "[b]Hi[/b]". Every angle bracket is changed, including one that belongs to
// no tag.
std::string FileForm(std::string text) {
    for (char& c : text) {
        if (c == '<') c = '[';
        else if (c == '>') c = ']';
    }
    return text;
}

// emplace does not overwrite, so "it" refers to the earlier text on a repeat. The same text met
// again passes silently; only a differing one is logged.
void AddEntry(LanguageEntries& out, const std::string& key, const std::string& fileText) {
    auto [it, added] = out.emplace(key, fileText);
    if (!added && it->second != fileText)
        Log::Warning("Language file: \"{}\" has two texts (\"{}\" and \"{}\"); keeping the first", key, it->second, fileText);
}

// Records a tree's texts as they are in the data.
class EntryCollector final : public TreeTextVisitor {
public:
    explicit EntryCollector(LanguageEntries& out) : out_(out) {}

    // Left empty because CollectEntries adds each TranslateableObject itself, including those
    // outside any translated tree.
    void Object(TranslateableObject&) override {}
    void BeginField(Component&, const std::string&, const std::string&) override {}
    void Text(const std::string& key, std::string& text) override { AddEntry(out_, key, FileForm(text)); }
    // Lets the record write its fields into a temporary XML document and reads them back, so the
    // keys are the ones Write produces. The texts are taken as Write leaves them, without
    // FileForm.
    void Record(const std::string& key, const TranslateableRef& record) override {
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("translations");
        record.Write(key, root);
        for (pugi::xml_node field : root.children("field")) AddEntry(out_, field.attribute("id").value(), field.text().get());
    }
    void UntranslatableElements(const std::string&) override {}

private:
    LanguageEntries& out_;
};

// A static inside a function is created on first use, so registrars in other source files can add
// keys during static initialisation, whatever order those files are initialised in.
std::set<std::string>& CodeKeySet() {
    static std::set<std::string> keys;
    return keys;
}

} // namespace

void CollectEntries(const std::vector<GameObject*>& roots, LanguageEntries& out) {
    EntryCollector collector(out);
    for (GameObject* root : roots)
        World::VisitSubtree(root, true, [&](GameObject* go) {
            for (const auto& c : go->components()) {
                // The two casts are independent: a tree component hands over the texts below it,
                // while a TranslateableObject gives its default value under its xmlName.
                if (auto* tree = dynamic_cast<TranslateObjectTreeOnLoad*>(c.get())) tree->Walk(collector);
                if (auto* object = dynamic_cast<TranslateableObject*>(c.get()))
                    AddEntry(out, object->xmlName, FileForm(object->GetDefaultValue()));
            }
        });
}

Result<LanguageEntries> CollectGameEntries() {
    namespace fs = std::filesystem;
    const fs::path assets(Paths::AssetsPath());
    std::vector<fs::path> scenes, templates;
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, which is why ec is tested after the loop.
    for (const auto& e : fs::directory_iterator(assets / "scenes", ec))
        if (e.path().extension() == ".json") scenes.push_back(e.path());
    if (ec) return Status::Error("cannot list " + (assets / "scenes").string() + ": " + ec.message());
    for (const auto& e : fs::recursive_directory_iterator(assets / "resources", ec))
        if (e.is_regular_file() && e.path().extension() == ".json") templates.push_back(e.path());
    if (ec) return Status::Error("cannot list " + (assets / "resources").string() + ": " + ec.message());
    // Directory order is unspecified. Sorting makes the files come in the same order on each run,
    // and with it the text that wins when a key has two.
    std::sort(scenes.begin(), scenes.end());
    std::sort(templates.begin(), templates.end());

    LanguageEntries entries;
    // One temporary scene serves all files. It has to be unloaded at the end, so errors after this
    // point are kept in "failed" and leave the loops instead of returning at once.
    Scene* scene = World::CreateScene("LanguageFileEntries");
    // The entries are copied out before the roots are discarded, so nothing in the map depends on
    // the built objects.
    auto collect = [&](const nlohmann::json& objects, const std::string& file) -> Status {
        auto roots = SceneLoader::BuildInert(objects, file, scene);
        if (!roots) return Status::Error(roots.message());
        CollectEntries(*roots, entries);
        for (GameObject* root : *roots) World::DiscardConstruction(root);
        return Status::Ok();
    };
    Status failed = Status::Ok();
    for (const fs::path& file : scenes) {
        auto text = ReadTextFile(file.string());
        // A failed read is turned into a failed parse result, so the check below handles both
        // cases and has one message to report.
        auto doc = text ? ParseJsonText(*text) : Result<nlohmann::json>(Status::Error(text.message()));
        if (!doc || !doc->is_object() || !doc->contains("objects")) {
            failed = Status::Error(file.string() + ": not a scene file" + (doc ? "" : " (" + doc.message() + ")"));
            break;
        }
        if (failed = collect((*doc)["objects"], file.string()); !failed.ok()) break;
    }
    for (const fs::path& file : templates) {
        // Stops both after an error from the scenes and after a template whose collect failed in
        // the previous round.
        if (!failed.ok()) break;
        auto text = ReadTextFile(file.string());
        auto doc = text ? ParseJsonText(*text) : Result<nlohmann::json>(Status::Error(text.message()));
        if (!doc) {
            failed = Status::Error(file.string() + ": " + doc.message());
            break;
        }
        if (!doc->is_object() || !doc->contains("name")) continue; // a data asset, not an object template
        // collect takes a list of objects, as in a scene file, so the single template is wrapped
        // in an array of one.
        failed = collect(nlohmann::json::array({*doc}), file.string());
        // A customer's name in bubbles and cards is looked up as "Customer.<short name>.name",
        // the short name being the last part of the template's name.
        if (const auto& name = (*doc)["name"]; name.is_string() && name.get<std::string>().starts_with("Customer.")) {
            // A template named "Customer.Night.Veza" gives the short name "Veza", and so the key
            // "Customer.Veza.name" with the text "Veza".
            const std::string qualified = name.get<std::string>();
            const std::string shortName = qualified.substr(qualified.rfind('.') + 1);
            AddEntry(entries, "Customer." + shortName + ".name", shortName);
        }
    }
    World::UnloadScene(scene);
    if (!failed.ok()) return failed;
    return entries;
}

// Several modules may name the same key; the set keeps it once.
CodeTextKeys::Registrar::Registrar(std::initializer_list<const char*> keys) {
    for (const char* key : keys) CodeKeySet().insert(key);
}

const std::set<std::string>& CodeTextKeys::All() { return CodeKeySet(); }

std::string WriteLanguageFile(const LanguageEntries& entries) {
    pugi::xml_document doc;
    // Added by hand so that the file names its encoding, which must agree with the one passed to
    // save.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("utf-8");
    pugi::xml_node root = doc.append_child("translations");
    for (const auto& [key, text] : entries) {
        pugi::xml_node field = root.append_child("field");
        field.append_attribute("id").set_value(key.c_str());
        // The text goes in unescaped; pugixml escapes characters such as "&" when it saves.
        field.text().set(text.c_str());
    }
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

} // namespace bm

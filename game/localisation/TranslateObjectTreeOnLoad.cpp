/*
 * Finds the translatable texts of an object tree, works out a key for each and hands both to a
 * visitor. Walk knows nothing about what happens to the texts; TreeTranslator is the visitor that
 * replaces them from the TranslationStore. Awake first makes sure that the key sources are filled
 * and then translates, and between OnEnable and OnDisable a listener repeats the translation on
 * each language change. Since keys come from names and not from the current text, the tree can be
 * translated again and again.
 */
#include "game/localisation/TranslateObjectTreeOnLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/localisation/TranslateableObject.h"
#include "game/localisation/TranslationStore.h"

#include <vector>

namespace bm {

BM_REGISTER_COMPONENT(TranslateObjectTreeOnLoad, Behaviour) {
    t.Field("sceneSource", &TranslateObjectTreeOnLoad::sceneSource);
    t.Field("sourceName", &TranslateObjectTreeOnLoad::sourceName);
    t.Field("overrideSceneSource", &TranslateObjectTreeOnLoad::overrideSceneSource);
}

namespace {
// Sets each text to the loaded language's text of its key; a missing key keeps the text.
class TreeTranslator final : public TreeTextVisitor {
public:
    TreeTranslator(const TranslationStore& store, std::string sceneName) : store_(store), sceneName_(std::move(sceneName)) {}

    void Object(TranslateableObject& object) override { object.Translate(); }
    // Remembers where the next texts belong, only for the log messages in Text. component_ is null
    // until then, so Text may not be called before the first BeginField.
    void BeginField(Component& component, const std::string&, const std::string& field) override {
        component_ = &component;
        field_ = field;
    }
    void Text(const std::string& key, std::string& text) override {
        // On a miss the field keeps what it holds at that moment, which after a language change
        // can be the previous language's text.
        if (std::optional<std::string> translated = store_.Find(key)) {
            text = std::move(*translated);
            return;
        }
        Log::ErrorOnce("no text for \"{}\" in {}", key, store_.currentKey());
        Log::ErrorOnce("{} could not translate: {}", component_->gameObject()->name, field_);
        Log::ErrorOnce("Current scene: {}", sceneName_);
    }
    void Record(const std::string& key, const TranslateableRef& record) override { record.Translate(key); }
    void UntranslatableElements(const std::string& key) override {
        Log::WarningOnce("Cannot automatically translate arrays of complex types. Consider implementing the "
                         "ITranslatableInterface ({}: its elements are kept)",
                         key);
    }

private:
    const TranslationStore& store_;
    std::string sceneName_;
    Component* component_ = nullptr;
    std::string field_;
};
} // namespace

void TranslateObjectTreeOnLoad::Updoot() {
    if (overrideSceneSource) return;
    // Climbs to the topmost ancestor, which can lie above the object that holds this component;
    // Walk, in contrast, starts at this component's own object.
    const Transform* root = transform();
    while (root->parent()) root = root->parent();
    sourceName = root->gameObject()->name;
    const Scene* scene = gameObject()->scene();
    sceneSource = scene ? scene->name() : "Resources";
}

void TranslateObjectTreeOnLoad::Walk(TreeTextVisitor& visitor) const {
    const Transform* root = transform();
    // An explicit stack takes the place of recursion. Children are pushed in order and taken from
    // the back, so with children A and B, B and everything below it come before A.
    std::vector<const Transform*> stack{root};
    while (!stack.empty()) {
        const Transform* current = stack.back();
        stack.pop_back();
        for (const auto& owned : current->gameObject()->components()) {
            Component* component = owned.get();
            if (auto* object = dynamic_cast<TranslateableObject*>(component)) visitor.Object(*object);
            const TypeInfo* type = TypeRegistry::OfComponent(component);
            // A component without type information has no fields to walk, but its
            // TranslateableObject part has already been visited above.
            if (!type) continue;
            std::vector<const TypeInfo*> chain;
            for (const TypeInfo* t = type; t; t = t->Base()) chain.push_back(t);
            // The chain was filled from the component's own class up to its last base; reading it
            // backwards visits the base's fields first. The test comes before the decrement, so
            // three classes give the indices 2, 1, 0 and the unsigned index is never used after
            // wrapping.
            for (size_t i = chain.size(); i-- > 0;) {
                // dynamic_cast to void* gives the address of the complete object, which can differ
                // from the Component pointer under multiple inheritance. AsBase then leads from
                // there to the part that declares the fields.
                void* self = type->AsBase(dynamic_cast<void*>(component), chain[i]);
                for (const FieldInfo& field : chain[i]->fields) {
                    if (!field.translateable) continue;
                    // Must come before visitTexts, so that the visitor knows the field its texts
                    // belong to.
                    visitor.BeginField(*component, chain[i]->name, field.name);
                    // The key uses the class that declares the field, not the component's own
                    // class, so an inherited field has the base's name in its key.
                    field.visitTexts(self,
                                     TranslationStore::GetXmlString(current, root, chain[i]->name, field.name, sceneSource, sourceName),
                                     visitor);
                }
            }
        }
        for (const Transform* child : current->children()) stack.push_back(child);
    }
}

void TranslateObjectTreeOnLoad::TranslateTree() {
    const TranslationStore* store = TranslationStore::Instance();
    // Without a store the texts stay as the data set them.
    if (!store) return;
    const Scene* scene = gameObject()->scene();
    TreeTranslator translator(*store, scene ? scene->name() : std::string());
    Walk(translator);
}

void TranslateObjectTreeOnLoad::Awake() {
    // Has to run before the translation, because both names go into every field's key. One filled
    // name is enough to keep both as they are.
    if (sourceName.empty() && sceneSource.empty()) Updoot();
    TranslateTree();
}

void TranslateObjectTreeOnLoad::OnEnable() {
    // Only subscribes; the first translation is left to Awake. The lambda captures this, so the
    // listener has to be removed before the component goes away.
    if (TranslationStore* store = TranslationStore::Instance())
        listener_ = store->onLanguageChanged.Add([this] { TranslateTree(); }, this);
}

void TranslateObjectTreeOnLoad::OnDisable() {
    // The store is looked up afresh, since it may no longer exist by now. Clearing the id
    // afterwards leaves no stale listener behind.
    if (TranslationStore* store = TranslationStore::Instance()) store->onLanguageChanged.Remove(listener_);
    listener_ = 0;
}

} // namespace bm

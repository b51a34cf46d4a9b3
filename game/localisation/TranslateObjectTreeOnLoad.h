#pragma once
// TranslateObjectTreeOnLoad: on the root of an object tree, replaces every translatable text
// of the tree (fields registered with a TranslateableAttribute, and TranslateableObjects) with
// the loaded language's text when the component is created, and again on every language
// change while it is enabled. Keys are TranslationStore::GetXmlString(…, sceneSource,
// sourceName): sceneSource is the scene's name ("Resources" for a template), sourceName the
// root's name in its file, so that clones of a template share its keys. Both are set in the
// data; when `overrideSceneSource` is off and they are empty, Updoot fills them from the object.
// A key the language lacks keeps the field's text (and is logged).

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Translateable.h"

#include <string>

namespace bm {

class Component;
class TranslateableObject;

// What a walk over a tree's texts meets besides the texts themselves.
class TreeTextVisitor : public TextVisitor {
public:
    virtual void Object(TranslateableObject& object) = 0;
    // Before the texts of `field`, declared by the class `declaringClass`, of `component`.
    virtual void BeginField(Component& component, const std::string& declaringClass, const std::string& field) = 0;
};

class TranslateObjectTreeOnLoad : public Behaviour {
public:
    std::string sceneSource;
    std::string sourceName;
    bool overrideSceneSource = false;

    const std::string& SceneSource() const { return sceneSource; }
    // Unless overrideSceneSource: sourceName = the name of the tree's root object,
    // sceneSource = the name of its scene, or "Resources" outside any scene.
    void Updoot();
    void TranslateTree();

    // Walks the tree from its root, depth first: for each component, in component order, a
    // TranslateableObject is met first, then the texts of each translatable field of the
    // component's class and its bases.
    void Walk(TreeTextVisitor& visitor) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerId listener_ = 0;
};

} // namespace bm

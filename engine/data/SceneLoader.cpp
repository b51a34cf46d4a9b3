/*
 * Turns parsed JSON into object trees and copies live trees. Construction runs in two passes:
 * objects and plain field values first, then the references, which are resolved once the whole
 * tree exists and so may point forward. Everything stays under construction until
 * World::FinishConstruction. An error is thrown as LoadError or FieldError and caught at the
 * public entry points, which discard what was created and return or log a message. A nested
 * template gets its own builder, whose objects are handed to the outer one, so a single list
 * covers the cleanup.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/FileUtil.h"
#include "engine/data/JsonText.h"
#include "engine/core/Reflection.h"
#include "engine/data/Resources.h"

#include <unordered_map>

namespace bm {
namespace {

struct LoadError {
    std::string path;
    std::string problem;
};

// Counts builders nested through templates. The file's own builder has depth 0, so 16 templates
// may sit inside one another and the 17th is refused. A template that includes itself ends here
// too, instead of recursing without limit.
constexpr int kMaxTemplateDepth = 16;
// Levels of "children" in one file (a template starts again at 0); keeps recursion bounded.
constexpr int kMaxObjectDepth = 128;

// References are "/"-separated paths of names: a name is neither empty nor holds a "/".
void CheckName(const std::string& name, const std::string& where) {
    // An empty name or one holding "/" could not be reached by Resolve, which cuts the path at its
    // first slash.
    if (name.empty()) throw LoadError{where, "an object name is empty"};
    if (name.find('/') != std::string::npos) throw LoadError{where, "the name \"" + name + "\" contains \"/\""};
}

// Applies each key of `j` that is not in `skip` to the field of that name in `t`. A key without a
// matching field is an error, so a misspelt field cannot go unnoticed. nlohmann::json keeps object
// keys sorted, so fields are set in alphabetical order and not in the order of the file.
void ReadFields(Component* c, const TypeInfo* t, const nlohmann::json& j, ReadContext& ctx,
                std::initializer_list<const char*> skip) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool skipped = false;
        for (const char* s : skip)
            if (it.key() == s) skipped = true;
        if (skipped) continue;
        // dynamic_cast to void* gives the address of the most derived object, which can differ
        // from the Component pointer when a class has several bases. `t` must therefore describe
        // the object's actual type or a base that shares this address.
        BoundField f = t->BindField(dynamic_cast<void*>(c), it.key());
        if (!f) throw LoadError{ctx.objectPath, "unknown field \"" + it.key() + "\" of " + t->name};
        try {
            f.Read(it.value(), ctx);
        } catch (const FieldError& e) {
            throw LoadError{ctx.objectPath, t->name + "." + it.key() + ": " + e.what()};
        }
    }
}

// Builds the objects of one file or one template. Call Build for each top-level object, then
// Finish once. Roots and created objects are raw pointers: if anything throws, the owner of the
// builder passes created() to Discard.
class TreeBuilder {
public:
    TreeBuilder(std::string file, Scene* scene, int depth) : file_(std::move(file)), scene_(scene), depth_(depth) {
        // The lambda keeps `this`, so a builder must stay where it was constructed: a copied or
        // moved one would resolve references through the old address.
        ctx_ = ReadContext([this](const std::string& path) { return Resolve(path); });
    }

    // Creates one object and, through recursion, its children. An empty parentPath marks a root
    // for naming and references, whether or not `parent` is null. Errors found before the object's
    // own name is known are reported under the parent's path, or "(root)".
    GameObject* Build(const nlohmann::json& j, Transform* parent, const std::string& parentPath, int level = 0) {
        if (!j.is_object()) throw LoadError{parentPath.empty() ? "(root)" : parentPath, "an object must be a JSON object"};
        // Levels 0 to 127 are accepted, and an object at level 128 fails before anything is
        // created for it.
        if (level >= kMaxObjectDepth)
            throw LoadError{parentPath, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels"};
        if (j.contains("template")) return BuildFromTemplate(j, parent, parentPath);

        std::string name = "GameObject";
        if (j.contains("name")) {
            if (!j["name"].is_string()) throw LoadError{parentPath, "\"name\" must be a string"};
            name = j["name"].get<std::string>();
            CheckName(name, parentPath.empty() ? "(root)" : parentPath);
        }
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        ctx_.objectPath = path;
        // Keys are checked before the object is created, so an unknown one costs no cleanup for
        // this object.
        for (auto it = j.begin(); it != j.end(); ++it) {
            static const char* known[] = {"name", "tag", "layer", "active", "transform", "components", "children"};
            bool ok = false;
            for (const char* k : known)
                if (it.key() == k) ok = true;
            if (!ok) throw LoadError{path, "unknown key \"" + it.key() + "\""};
        }

        GameObject* go = World::NewGameObject(name, scene_, true);
        // Recorded straight after creation, because each later step can throw and Discard only
        // knows the objects listed here.
        created_.push_back(go);
        if (parent) go->transform()->SetParent(parent, false);
        // A root of the file: a template's root is one even when it is built under a parent.
        if (parentPath.empty()) roots_.push_back(go);
        // Runs before components and children because a "transform" with another type swaps the
        // Transform object. Children are attached through a fresh go->transform() below for the
        // same reason.
        ApplyCommon(go, j, path);

        if (j.contains("components")) {
            const auto& comps = j["components"];
            if (!comps.is_array()) throw LoadError{path, "\"components\" must be an array"};
            for (const auto& cj : comps) {
                ctx_.objectPath = path;
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                    throw LoadError{path, "a component needs a \"type\" name"};
                std::string typeName = cj["type"].get<std::string>();
                const TypeInfo* t = TypeRegistry::Find(typeName);
                if (!t || !t->isComponent) throw LoadError{path, "unknown component type \"" + typeName + "\""};
                if (!t->createComponent) throw LoadError{path, "component type \"" + typeName + "\" cannot be created"};
                if (t->IsA(TypeRegistry::Of<Transform>()))
                    throw LoadError{path, "a transform is given with \"transform\", not as a component"};
                Component* c = go->AddComponent(typeName);
                if (cj.contains("enabled")) {
                    // The value must be a boolean for every component, but it only has an effect
                    // on a Behaviour.
                    if (!cj["enabled"].is_boolean()) throw LoadError{path, typeName + ".enabled must be true or false"};
                    if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(cj["enabled"].get<bool>());
                }
                // "type" and "enabled" are consumed above; without the skip list they would be
                // looked up as fields and rejected as unknown.
                ReadFields(c, t, cj, ctx_, {"type", "enabled"});
            }
        }
        if (j.contains("children")) {
            const auto& kids = j["children"];
            if (!kids.is_array()) throw LoadError{path, "\"children\" must be an array"};
            for (const auto& kj : kids) Build(kj, go->transform(), path, level + 1);
        }
        return go;
    }

    // Resolves the references collected while building. Call it only after the last Build, or a
    // reference to a later object would not be found. A FieldError from here carries no path;
    // callers take that from ctx().objectPath.
    void Finish() { ctx_.RunDeferred(); }
    ReadContext& ctx() { return ctx_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    const std::vector<GameObject*>& created() const { return created_; }

private:
    // Shared by plain objects and template instances. Only keys that are present are applied, so
    // an instance keeps the template's value for each key it leaves out.
    void ApplyCommon(GameObject* go, const nlohmann::json& j, const std::string& path) {
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) throw LoadError{path, "\"tag\" must be a string"};
            go->tag = j["tag"].get<std::string>();
        }
        if (j.contains("layer")) {
            // Compared as long long so that a large number is not narrowed first: 4294967296 cut
            // to a 32-bit int would become 0 and pass, whereas here it is rejected.
            if (!j["layer"].is_number_integer() || j["layer"].get<long long>() < 0 || j["layer"].get<long long>() > 31)
                throw LoadError{path, "\"layer\" must be an integer 0..31"};
            go->layer = j["layer"].get<int>();
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) throw LoadError{path, "\"active\" must be true or false"};
            go->SetActive(j["active"].get<bool>());
        }
        if (j.contains("transform")) ApplyTransform(go, j["transform"], path);
    }

    void ApplyTransform(GameObject*& go, const nlohmann::json& tj, const std::string& path) {
        if (!tj.is_object()) throw LoadError{path, "\"transform\" must be an object"};
        Transform* t = go->transform();
        // Starts at the base type. Fields of a derived transform are accepted only when "type"
        // names it, also on a template instance whose transform already has that type.
        const TypeInfo* ti = TypeRegistry::Of<Transform>();
        if (tj.contains("type")) {
            if (!tj["type"].is_string()) throw LoadError{path, "transform \"type\" must be a name"};
            std::string typeName = tj["type"].get<std::string>();
            const TypeInfo* wanted = TypeRegistry::Find(typeName);
            if (!wanted || !wanted->createComponent || !wanted->IsA(TypeRegistry::Of<Transform>()))
                throw LoadError{path, "unknown transform type \"" + typeName + "\""};
            // A transform that already has the wanted type is kept, with its current values.
            // Otherwise `t` must be taken from the return value, since the old transform has been
            // replaced.
            if (wanted != TypeRegistry::OfComponent(t)) t = ReplaceTransform(go, wanted);
            ti = wanted;
        }
        ReadContext& c = ctx_;
        try {
            // These three keys have short names that differ from the members they fill, so they
            // are read directly and then skipped in ReadFields. The remaining keys are looked up
            // as registered fields.
            if (tj.contains("position")) FieldCodec<glm::vec3>::Read(tj["position"], t->localPosition, c);
            if (tj.contains("rotation")) FieldCodec<glm::quat>::Read(tj["rotation"], t->localRotation, c);
            if (tj.contains("scale")) FieldCodec<glm::vec3>::Read(tj["scale"], t->localScale, c);
        } catch (const FieldError& e) {
            throw LoadError{path, std::string("transform: ") + e.what()};
        }
        ReadFields(t, ti, tj, ctx_, {"type", "position", "rotation", "scale"});
    }

    Transform* ReplaceTransform(GameObject* go, const TypeInfo* type) {
        std::unique_ptr<Component> fresh = type->createComponent();
        // The downcast relies on the caller having checked that `type` derives from Transform.
        // Ownership moves from one unique_ptr to the other and then to World.
        std::unique_ptr<Transform> t(static_cast<Transform*>(fresh.release()));
        return World::ReplaceTransform(go, std::move(t));
    }

    // Builds the template in a separate builder, takes over its objects, then applies the
    // instance's overrides. "components" and "children" are not accepted here: an instance can
    // change only name, tag, layer, active and transform.
    GameObject* BuildFromTemplate(const nlohmann::json& j, Transform* parent, const std::string& parentPath) {
        std::string where = parentPath.empty() ? "(root)" : parentPath;
        if (!j["template"].is_string()) throw LoadError{where, "\"template\" must be a resource path"};
        std::string tp = j["template"].get<std::string>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            static const char* known[] = {"template", "name", "tag", "layer", "active", "transform"};
            bool ok = false;
            for (const char* k : known)
                if (it.key() == k) ok = true;
            if (!ok) throw LoadError{where, "unknown key \"" + it.key() + "\" on a template instance"};
        }
        if (depth_ >= kMaxTemplateDepth) throw LoadError{where, "templates nested too deeply at \"" + tp + "\""};
        // The shared pointer keeps the parsed template alive for the whole build, even if the
        // cache lets go of it.
        auto templ = Resources::LoadTemplate(tp);
        if (!templ) throw LoadError{where, "missing template \"" + tp + "\""};
        // A template resolves its own references, inside its own tree.
        TreeBuilder inner(templ->file, scene_, depth_ + 1);
        GameObject* go = nullptr;
        // Whatever happens, the template's objects are ours to discard.
        auto adopt = [&] {
            for (auto* c : inner.created()) created_.push_back(c);
        };
        try {
            // The real parent is passed, but with an empty path, so the template's root counts as
            // a root in `inner` and reference paths in the template start at it.
            go = inner.Build(templ->root, parent, "");
            // Must come before the name override. If a template root "Player" refers to
            // "Player/Cursor" and the instance is named "Customer 1", the reference still resolves
            // now; after the renaming it would not. References in the outer file resolve later and
            // use "Customer 1".
            inner.Finish();
        } catch (const LoadError& e) {
            adopt();
            // Each level adds its own prefix, so an error in a nested template reads as a chain
            // from the outer file down to the faulty object.
            throw LoadError{where, "in template \"" + tp + "\": " + e.path + ": " + e.problem};
        } catch (const FieldError& e) {
            adopt();
            throw LoadError{where, "in template \"" + tp + "\": " + inner.ctx().objectPath + ": " + e.what()};
        } catch (...) {
            adopt();
            throw;
        }
        // Also needed on success: a later error in the outer file must discard these objects as
        // well.
        adopt();
        if (parentPath.empty()) roots_.push_back(go);
        if (j.contains("name")) {
            if (!j["name"].is_string()) throw LoadError{where, "\"name\" must be a string"};
            go->name = j["name"].get<std::string>();
            CheckName(go->name, where);
        }
        std::string path = parentPath.empty() ? go->name : parentPath + "/" + go->name;
        ctx_.objectPath = path;
        ApplyCommon(go, j, path);
        return go;
    }

    // Looks up a path such as "Easel/Cursor": the root is matched by "Easel" and the rest,
    // "Cursor", is searched below it. Without a slash the root itself is the result. If several
    // roots share the name, they are tried in order until one holds the rest of the path. Null
    // means that nothing matched.
    GameObject* Resolve(const std::string& path) const {
        size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (GameObject* r : roots_) {
            if (r->name != first) continue;
            if (slash == std::string::npos) return r;
            if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }

    std::string file_;
    Scene* scene_;
    int depth_;
    ReadContext ctx_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> created_;
};

void Discard(const std::vector<GameObject*>& created) {
    // Roots only: a root takes its subtree with it. Gather them first: discarding a root frees
    // its children, which come later in `created`.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* go : created)
        if (!go->transform()->parent()) roots.emplace_back(go);
    // Get is tested again because discarding an earlier root may already have removed this one.
    for (const auto& r : roots)
        if (GameObject* go = r.Get()) World::DiscardConstruction(go);
}

// Clones a live object tree: the same objects, components and field values. References to
// objects and components inside the tree are mapped to their copies by identity (the
// original's instance id), never by name; references outside the tree stay as they are.
class TreeCloner {
public:
    explicit TreeCloner(Scene* scene) : scene_(scene) {}

    // The clone's root, under construction; throws FieldError (the caller discards the tree).
    GameObject* Clone(const GameObject* original) {
        root_ = CloneObject(original, nullptr);
        CopyFields();
        return root_;
    }
    // The clone's root once built (also when copying its fields failed).
    GameObject* root() const { return root_; }

private:
    // A pair whose fields are to be copied. Both sides must have exactly the registered type
    // `type`.
    struct Copy {
        Component* from;
        Component* to;
        const TypeInfo* type;
    };

    // First pass of a clone: creates the objects, components and hierarchy, and notes the pairs
    // for CopyFields. Registered component fields are left at their defaults until then, because a
    // reference may point to a part of the tree that has no copy yet.
    GameObject* CloneObject(const GameObject* from, Transform* parent) {
        GameObject* go = World::NewGameObject(from->name, scene_, true);
        if (parent) go->transform()->SetParent(parent, false);
        go->tag = from->tag;
        go->layer = from->layer;
        go->SetActive(from->activeSelf());
        clones_[from->GetInstanceID()] = go;

        Transform* ft = from->transform();
        const TypeInfo* tt = TypeRegistry::OfComponent(ft);
        Transform* t = go->transform();
        // A new object comes with a transform of its own, which is replaced only if the original's
        // type differs and can be created. `t` must then follow the replacement, as it becomes the
        // parent of the cloned children.
        if (tt && tt != TypeRegistry::OfComponent(t) && tt->createComponent)
            t = World::ReplaceTransform(go, std::unique_ptr<Transform>(static_cast<Transform*>(tt->createComponent().release())));
        t->localPosition = ft->localPosition;
        t->localRotation = ft->localRotation;
        t->localScale = ft->localScale;
        // If the types still differ, null is passed: the transform is mapped for references, but
        // its registered fields are not copied.
        Remember(ft, t, TypeRegistry::OfComponent(t) == tt ? tt : nullptr);

        for (const auto& c : from->components()) {
            // The transform was handled above. A component being destroyed gets no copy and no
            // entry in the map.
            if (c.get() == ft || c->IsDestroying()) continue;
            const Component& component = *c;
            const TypeInfo* type = TypeRegistry::OfComponent(c.get());
            if (!type || !type->createComponent) {
                Log::Warning("Cloning \"{}\": component {} is not registered and is left out", from->name, typeid(component).name());
                continue;
            }
            Component* copy = go->AddComponent(type->name);
            if (auto* b = dynamic_cast<const Behaviour*>(c.get()))
                if (!b->enabled()) static_cast<Behaviour*>(copy)->SetEnabled(false);
            Remember(c.get(), copy, type);
        }
        for (Transform* k : ft->children())
            if (!k->gameObject()->IsDestroying()) CloneObject(k->gameObject(), t);
        return go;
    }

    // `type`: the registered type of both, whose fields are copied; null copies none.
    void Remember(Component* from, Component* to, const TypeInfo* type) {
        // Mapped even without a type, so references to this component still find its copy.
        clones_[from->GetInstanceID()] = to;
        if (type) copies_.push_back({from, to, type});
    }

    // Every registered field, base fields first, through its codec; references resolve once
    // every copy exists. A failure names the object path of the copy.
    void CopyFields() {
        WriteContext wctx;
        // References are looked up by instance id here, so the resolver for paths is left empty.
        // Null from the lambda tells that the target lies outside the cloned tree.
        ReadContext rctx({}, [this](uint64_t id) -> Object* {
            auto it = clones_.find(id);
            return it == clones_.end() ? nullptr : it->second;
        });
        try {
            for (const Copy& c : copies_) {
                rctx.objectPath = c.to->gameObject()->GetPath();
                std::vector<BoundField> source = c.type->BindFields(dynamic_cast<void*>(c.from));
                std::vector<BoundField> target = c.type->BindFields(dynamic_cast<void*>(c.to));
                // Both lists come from the same TypeInfo, so index i is the same field on both
                // sides. The value travels through JSON: the codec writes it from the original and
                // reads it into the copy.
                for (size_t i = 0; i < source.size(); ++i) target[i].Read(source[i].Write(wctx), rctx);
            }
            rctx.RunDeferred();
        } catch (const FieldError& e) {
            throw FieldError(rctx.objectPath + ": " + e.what());
        }
    }

    Scene* scene_;
    GameObject* root_ = nullptr;
    // Holds objects and components together, so ids must be unique across both kinds.
    std::unordered_map<uint64_t, Object*> clones_; // original's instance id → its copy
    std::vector<Copy> copies_;
};

} // namespace

Result<std::vector<GameObject*>> SceneLoader::BuildInert(const nlohmann::json& objects, const std::string& fileName, Scene* scene) {
    if (!objects.is_array()) return Status::Error(fileName + ": (root): \"objects\" must be an array");
    TreeBuilder builder(fileName, scene, 0);
    try {
        // Each top-level entry adds exactly one root, so roots() follows the order of the array.
        // BuildAndWake relies on this when it takes front() for its single entry.
        for (const auto& j : objects) builder.Build(j, nullptr, "");
        try {
            builder.Finish();
        } catch (const FieldError& e) {
            // Finish throws without a path, so the object's path is added here and the outer catch
            // does the cleanup.
            throw LoadError{builder.ctx().objectPath, e.what()};
        }
    } catch (const LoadError& e) {
        Discard(builder.created());
        return Status::Error(fileName + ": " + e.path + ": " + e.problem);
    } catch (const std::exception& e) {
        Discard(builder.created());
        return Status::Error(fileName + ": " + e.what());
    }
    return builder.roots();
}

Result<std::vector<GameObject*>> SceneLoader::LoadSceneJson(const nlohmann::json& doc, const std::string& fileName, Scene* scene) {
    if (!doc.is_object() || !doc.contains("objects")) return Status::Error(fileName + ": (root): expected {\"objects\": [...]}");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") return Status::Error(fileName + ": (root): unknown key \"" + it.key() + "\"");
    auto roots = BuildInert(doc["objects"], fileName, scene);
    if (!roots) return roots;
    // Waking starts only after the whole file has been built and its references resolved. Refs are
    // used because finishing one root may destroy a later one, which is then skipped.
    std::vector<Ref<GameObject>> refs(roots->begin(), roots->end());
    for (auto& r : refs)
        if (r) World::FinishConstruction(r.Get());
    return roots;
}

Result<std::vector<GameObject*>> SceneLoader::LoadSceneFile(const std::string& file, Scene* scene) {
    auto text = ReadTextFile(file);
    if (!text) return text.status();
    auto doc = ParseJsonText(*text);
    if (!doc) return Status::Error(file + ": (root): " + doc.message());
    return LoadSceneJson(*doc, file, scene);
}

namespace {
// Wraps the single object in an array to reuse BuildInert, so a template gets the same checks and
// cleanup as a scene file.
GameObject* BuildAndWake(const nlohmann::json& j, const std::string& file, Transform* parent) {
    Scene* scene = parent ? parent->gameObject()->scene() : World::ActiveScene();
    auto roots = SceneLoader::BuildInert(nlohmann::json::array({j}), file, scene);
    if (!roots) {
        Log::Error("Instantiate failed: {}", roots.message());
        return nullptr;
    }
    GameObject* go = roots->front();
    // Attached only now: during the build the object had to be a root, and after a failure Discard
    // looks for objects without a parent.
    if (parent) go->transform()->SetParent(parent, false);
    World::FinishConstruction(go);
    return go;
}
} // namespace

GameObject* Instantiate(const Template& templ, Transform* parent) { return BuildAndWake(templ.root, templ.file, parent); }

GameObject* Instantiate(const std::string& templatePath, Transform* parent) {
    auto t = Resources::LoadTemplate(templatePath);
    if (!t) {
        Log::Error("Instantiate: missing template \"{}\"", templatePath);
        return nullptr;
    }
    return Instantiate(*t, parent);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    TreeCloner cloner(parent ? parent->gameObject()->scene() : World::ActiveScene());
    GameObject* go = nullptr;
    try {
        go = cloner.Clone(original);
    } catch (const FieldError& e) {
        Log::Error("Instantiate failed: (clone of {}): {}", original->name, e.what());
        // Codec errors come from the second pass, when root() is already set, so the partly filled
        // tree can be discarded as a whole.
        World::DiscardConstruction(cloner.root());
        return nullptr;
    }
    if (parent) go->transform()->SetParent(parent, false);
    World::FinishConstruction(go);
    go->name = original->name + "(Clone)";
    return go;
}

} // namespace bm

/*
 * Stores the registered types and uses them to reach fields and message handlers by name.
 * Registration fills one registry, with indexes by name and by C++ type; lookups then walk from a
 * type through its registered bases. Since members are called through untyped pointers, each
 * binding pairs a member with the object cast to the type that declares it. The JSON record
 * functions, the text visitor and message dispatch all build on those bindings. Reference helpers
 * at the end turn saved ids or paths back into live objects.
 */
#include "engine/core/Reflection.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <deque>
#include <unordered_map>

namespace bm {
namespace {

struct Registry {
    // A deque keeps elements in place when it grows at the end; both maps and the callers hold
    // pointers to them.
    std::deque<TypeInfo> types; // stable addresses
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::type_index, std::map<std::string, long long>> enums;
};

Registry& R() {
    // Created on first use, so registrars running during static initialisation may call it in any
    // order. It is never deleted, so it also outlives other statics.
    static Registry* r = new Registry();
    return *r;
}

} // namespace

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    auto& r = R();
    if (auto it = r.byName.find(info.name); it != r.byName.end()) {
        Log::Error("Type \"{}\" registered twice", info.name);
        return *it->second;
    }
    r.types.push_back(std::move(info));
    TypeInfo* t = &r.types.back();
    r.byName[t->name] = t;
    r.byType[t->type] = t;
    return *t;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = R();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& r = R();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::OfComponent(const Component* c) {
    if (!c) return nullptr;
    // typeid of the dereferenced pointer gives the dynamic type. The match is exact: an
    // unregistered class yields null even if its base is registered.
    return Find(std::type_index(typeid(*c)));
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& t : R().types) out.push_back(&t);
    return out;
}

const TypeInfo* TypeInfo::Base() const {
    // void marks a type without a base. A base that was named but never registered also gives
    // null, which ends the walks up the chain there.
    if (baseType == std::type_index(typeid(void))) return nullptr;
    return TypeRegistry::Find(baseType);
}

// Searches from the derived type upwards, so a derived field hides a base field of the same name.
// `owner` is written only on a match.
const FieldInfo* TypeInfo::FindField(std::string_view field, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const auto& f : t->fields)
            if (f.name == field) {
                if (owner) *owner = t;
                return &f;
            }
    return nullptr;
}

const MessageInfo* TypeInfo::FindMessage(std::string_view message, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const auto& m : t->messages)
            if (m.name == message) {
                if (owner) *owner = t;
                return &m;
            }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == other) return true;
    return false;
}

// Casts one level at a time, because with multiple inheritance a base part may sit at another
// address. `base` must be on this type's chain, and `object` must point to exactly this type.
void* TypeInfo::AsBase(void* object, const TypeInfo* base) const {
    for (const TypeInfo* cur = this; cur && cur != base; cur = cur->Base()) object = cur->toBase(object);
    return object;
}

BoundField TypeInfo::BindField(void* object, std::string_view field) const {
    const TypeInfo* owner = nullptr;
    const FieldInfo* f = FindField(field, &owner);
    return f ? BoundField{f, AsBase(object, owner)} : BoundField{};
}

BoundMessage TypeInfo::BindMessage(void* object, std::string_view message) const {
    const TypeInfo* owner = nullptr;
    const MessageInfo* m = FindMessage(message, &owner);
    return m ? BoundMessage{m, AsBase(object, owner)} : BoundMessage{};
}

std::vector<BoundField> TypeInfo::BindFields(void* object) const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* cur = this; cur; cur = cur->Base()) chain.push_back(cur);
    std::vector<BoundField> out;
    // The chain was collected derived first, so it is read backwards. Testing i before
    // decrementing it keeps the unsigned index from wrapping at 0.
    for (size_t i = chain.size(); i-- > 0;)
        for (const FieldInfo& f : chain[i]->fields) out.push_back({&f, AsBase(object, chain[i])});
    return out;
}

// A registered component's most derived object is an instance of its registered type.
BoundField TypeRegistry::FieldOf(Component* c, std::string_view field) {
    const TypeInfo* t = OfComponent(c);
    // dynamic_cast to void* gives the address of the most derived object, which is what the
    // registered casts start from. The Component part may lie at an offset inside it.
    return t ? t->BindField(dynamic_cast<void*>(c), field) : BoundField{};
}

BoundMessage TypeRegistry::MessageOf(Component* c, std::string_view message) {
    const TypeInfo* t = OfComponent(c);
    return t ? t->BindMessage(dynamic_cast<void*>(c), message) : BoundMessage{};
}

namespace {
// The components a message goes to, copied first since handlers may add or remove some. Nested
// messages push their copies on top of one stack whose storage is reused.
class MessageSnapshot {
public:
    explicit MessageSnapshot(const GameObject* go) : first_(Stack().size()) {
        for (const auto& c : go->components()) Stack().emplace_back(c.get());
        count_ = Stack().size() - first_;
    }
    // Cuts the stack back to where this snapshot began but keeps its capacity. Snapshots must end
    // in reverse order of creation, which scoped locals ensure.
    ~MessageSnapshot() { Stack().erase(Stack().begin() + static_cast<std::ptrdiff_t>(first_), Stack().end()); }
    MessageSnapshot(const MessageSnapshot&) = delete;
    MessageSnapshot& operator=(const MessageSnapshot&) = delete;
    size_t size() const { return count_; }
    // Indexes the stack afresh on each access, since a nested message may have grown it and moved
    // its storage. Reads null once the component is destroyed.
    Component* operator[](size_t i) const { return Stack()[first_ + i].Get(); }

private:
    static std::vector<Ref<Component>>& Stack() {
        static std::vector<Ref<Component>> stack;
        return stack;
    }
    size_t first_;
    size_t count_;
};
} // namespace

void TypeRegistry::ForEachHandler(GameObject* go, std::string_view message, const TypeInfo* wanted,
                                  const std::function<void(const BoundMessage&)>& fn) {
    MessageSnapshot snapshot(go);
    for (size_t i = 0; i < snapshot.size(); ++i) {
        Component* c = snapshot[i];
        // An earlier handler may have destroyed this component at once (null) or queued it for the
        // end of the frame (IsDestroying); both are skipped.
        if (!c || c->IsDestroying()) continue;
        const TypeInfo* t = OfComponent(c);
        if (!t || (wanted && !t->IsA(wanted))) continue;
        if (BoundMessage m = t->BindMessage(dynamic_cast<void*>(c), message)) fn(m);
    }
}

void EnumNames::Add(std::type_index type, std::map<std::string, long long> names) { R().enums[type] = std::move(names); }

const std::map<std::string, long long>* EnumNames::Find(std::type_index type) {
    auto& e = R().enums;
    auto it = e.find(type);
    return it == e.end() ? nullptr : &it->second;
}

void ReadContext::RunDeferred() {
    // Deferred work may queue more work.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out before the call, because work queued by fn may reallocate deferred_ and
        // invalidate a reference into it. The index loop then reaches the new entries too.
        Deferred d = std::move(deferred_[i]);
        // Puts back the path stored with the work, so that code running now sees the object it was
        // queued for.
        objectPath = d.objectPath;
        d.fn(*this);
    }
    deferred_.clear();
}

Object* ReadContext::ResolveId(uint64_t id) const {
    // The id mapping, when set, takes precedence; an id it does not resolve is looked up among the
    // live objects.
    if (ids_)
        if (Object* mapped = ids_(id)) return mapped;
    return World::FindByInstanceID(id);
}

void FieldCodec<glm::quat>::Read(const nlohmann::json& j, glm::quat& v, ReadContext&) {
    if (j.is_array() && j.size() == 3) {
        glm::vec3 e{detail::ReadFloat(j[0]), detail::ReadFloat(j[1]), detail::ReadFloat(j[2])};
        v = Transform::EulerToQuat(e);
        return;
    }
    if (j.is_object() && j.contains("x") && j.contains("y") && j.contains("z") && j.contains("w")) {
        // glm's quaternion constructor takes w first, unlike the x, y, z, w order in the error
        // text below.
        v = glm::quat(detail::ReadFloat(j["w"]), detail::ReadFloat(j["x"]), detail::ReadFloat(j["y"]), detail::ReadFloat(j["z"]));
        // Checked before normalising, which would divide by the length.
        if (glm::length(v) < 1e-6f) throw FieldError("rotation quaternion is zero");
        v = glm::normalize(v);
        return;
    }
    throw FieldError("expected [x, y, z] Euler degrees or {\"x\", \"y\", \"z\", \"w\"}");
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& v, ReadContext&) {
    if (j.is_string()) {
        if (!Color::FromHex(j.get<std::string>(), v)) throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        v = {detail::ReadFloat(j[0]), detail::ReadFloat(j[1]), detail::ReadFloat(j[2]),
             j.size() == 4 ? detail::ReadFloat(j[3]) : 1.0f};
        return;
    }
    throw FieldError("expected a colour [r, g, b(, a)] or \"#rrggbb\"");
}

namespace detail {

// Fills only the fields present in the JSON; the others keep the values the record already had. An
// unknown key is an error, not ignored.
void ReadRecord(const std::type_info& type, void* record, const nlohmann::json& j, ReadContext& ctx) {
    const TypeInfo* t = TypeRegistry::Find(std::type_index(type));
    if (!t) throw FieldError(std::string("record type is not registered: ") + type.name());
    if (!j.is_object()) throw FieldError("expected an object for " + t->name);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "$type") continue;
        BoundField f = t->BindField(record, it.key());
        if (!f) throw FieldError("unknown field \"" + it.key() + "\" of " + t->name);
        try {
            f.Read(it.value(), ctx);
        } catch (const FieldError& e) {
            // Each level puts its key in front, so nested errors read as a path. A GradientKey
            // with "color": 5 reports "color: expected a colour [r, g, b(, a)] or "#rrggbb"".
            throw FieldError(it.key() + ": " + e.what());
        }
    }
}

nlohmann::json WriteRecord(const std::type_info& type, const void* record, WriteContext& ctx) {
    const TypeInfo* t = TypeRegistry::Find(std::type_index(type));
    nlohmann::json out = nlohmann::json::object();
    // An unregistered type writes an empty object here, whereas ReadRecord throws for it.
    if (!t) return out;
    // Base fields come first, so a derived field of the same name overwrites the base's entry,
    // matching the one BindField picks on reading. The const_cast is needed only because bindings
    // hold a plain void*; writing takes it as const again.
    for (const BoundField& f : t->BindFields(const_cast<void*>(record))) out[f.info->name] = f.Write(ctx);
    return out;
}

void VisitRecordTexts(const std::type_info& type, void* record, const std::string& key, TextVisitor& visitor) {
    const TypeInfo* t = TypeRegistry::Find(std::type_index(type));
    if (!t) return;
    // visitTexts is set only on translatable fields, so the flag must be tested before the call.
    // Key "a" and field "b" give "a.b".
    for (const BoundField& f : t->BindFields(record))
        if (f.Translateable()) f.VisitTexts(key + "." + f.info->name, visitor);
}

// A "ref" string wins over an "id". An id that belongs to a component fails the cast and gives
// null.
GameObject* ResolveRefObject(const nlohmann::json& j, ReadContext& ctx) {
    if (j.contains("ref") && j["ref"].is_string()) return ctx.Resolve(j["ref"].get<std::string>());
    if (j.contains("id") && j["id"].is_number_unsigned()) return dynamic_cast<GameObject*>(ctx.ResolveId(j["id"].get<uint64_t>()));
    return nullptr;
}

// Tries "componentId", then a component name, then the wanted C++ type. The first of these present
// decides: an id that matches nothing on `go` returns null and does not fall back to the type.
Component* FindComponentForRef(GameObject* go, const std::type_info& type, const nlohmann::json& j, ReadContext& ctx) {
    if (j.contains("componentId") && j["componentId"].is_number_unsigned()) {
        const uint64_t id = j["componentId"].get<uint64_t>();
        // The resolved component counts only if it sits on `go`; otherwise the raw id is compared
        // with that object's own components.
        if (auto* mapped = dynamic_cast<Component*>(ctx.ResolveId(id)); mapped && mapped->gameObject() == go) return mapped;
        for (const auto& c : go->components())
            if (c->GetInstanceID() == id) return c.get();
        return nullptr;
    }
    if (j.contains("component") && j["component"].is_string()) return go->GetComponent(j["component"].get<std::string>());
    for (const auto& c : go->components()) {
        const Component& component = *c;
        const std::type_info& actual = typeid(component);
        // Exact types match even when unregistered; derived ones need both types in the registry.
        // The first match in component order wins.
        if (actual == type) return c.get();
        const TypeInfo* wanted = TypeRegistry::Find(std::type_index(type));
        const TypeInfo* have = TypeRegistry::OfComponent(c.get());
        if (wanted && have && have->IsA(wanted)) return c.get();
    }
    return nullptr;
}

// Writes the "id" and "componentId" keys that the two functions above read back. `go` must not be
// null, while a null `c` makes it a reference to the game object alone.
nlohmann::json WriteRef(const GameObject* go, const Component* c, WriteContext&) {
    nlohmann::json out;
    out["id"] = go->GetInstanceID();
    if (c) out["componentId"] = c->GetInstanceID();
    return out;
}

} // namespace detail
} // namespace bm

#pragma once
// Reflection registry: every component type (and every plain record stored in scene
// data) registers its name, its base, a factory, its fields and its message handlers.
// The scene/template loader, template cloning, messages by name and UI event bindings
// all read this one registry.
//
// In the type's .cpp:
//   BM_REGISTER_COMPONENT(DayCycle, Behaviour) {
//       t.Field("dayLength", &DayCycle::dayLength);
//       t.Message("OnDayStart", &DayCycle::OnDayStart);          // void() or void(Arg)
//   }
//   BM_REGISTER_RECORD(PlayerExpense) { t.Field("amount", &PlayerExpense::amount); }
//   t.Field("title", &NewsArticles::title, TranslateableAttribute{});   // a translatable field
//
// A field's JSON form is given by FieldCodec<T> (engine/core/FieldCodec.h); any module
// may add codecs for its own types.
//
// Reaching a field or handler of a live object by name goes through BoundField and
// BoundMessage, which carry the object already cast to the registered base that declares
// the member:
//   if (BoundMessage m = TypeRegistry::MessageOf(component, "OnOpen")) m.Invoke({});
//   TypeRegistry::ForEachHandler(go, "OnOpen", nullptr, [](const BoundMessage& m) { m.Invoke({}); });

#include "engine/core/Log.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Translateable.h"

#include <nlohmann/json.hpp>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace bm {

class Component;
class GameObject;
class ReadContext;
class WriteContext;

struct FieldInfo {
    std::string name;
    // Reads JSON into the field of `object` (a pointer to the registered type). Throws FieldError.
    std::function<void(void* object, const nlohmann::json& value, ReadContext& ctx)> read;
    std::function<nlohmann::json(const void* object, WriteContext& ctx)> write;
    // Set for translatable fields: the flag and the walk over the field's texts.
    std::optional<TranslateableAttribute> translateable;
    std::function<void(void* object, const std::string& key, TextVisitor& visitor)> visitTexts;
};

struct MessageInfo {
    std::string name;
    bool takesArgument = false;
    // Calls the handler; returns false (and logs) if the argument has the wrong type.
    std::function<bool(void* object, const std::any& arg)> invoke;
    // Calls the handler with an argument given as JSON (UI event bindings in data).
    std::function<bool(void* object, const nlohmann::json& arg, ReadContext& ctx)> invokeJson;
};

// A field of one object, bound to it. Empty when the type has no such field.
struct BoundField {
    const FieldInfo* info = nullptr;
    void* self = nullptr; // the object as the type that declares the field
    explicit operator bool() const { return info != nullptr; }
    void Read(const nlohmann::json& value, ReadContext& ctx) const { info->read(self, value, ctx); }
    nlohmann::json Write(WriteContext& ctx) const { return info->write(self, ctx); }
    bool Translateable() const { return info->translateable.has_value(); }
    void VisitTexts(const std::string& key, TextVisitor& visitor) const { info->visitTexts(self, key, visitor); }
};

// A message handler of one object, bound to it. Empty when the type has no such handler.
struct BoundMessage {
    const MessageInfo* info = nullptr;
    void* self = nullptr; // the object as the type that declares the handler
    explicit operator bool() const { return info != nullptr; }
    bool takesArgument() const { return info->takesArgument; }
    bool Invoke(const std::any& arg) const { return info->invoke(self, arg); }
    bool InvokeJson(const nlohmann::json& arg, ReadContext& ctx) const { return info->invokeJson(self, arg, ctx); }
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    bool isComponent = false;
    // Creates a new instance (a Component* for components, the record for records); null if abstract.
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<void>()> createRecord;
    // Casts from the registered type to a pointer to its base (for multiple inheritance safety).
    std::function<void*(void*)> toBase;
    std::vector<FieldInfo> fields;
    std::vector<MessageInfo> messages;

    const TypeInfo* Base() const;
    // Field by name, searching bases; null if none.
    const FieldInfo* FindField(std::string_view field, const TypeInfo** owner = nullptr) const;
    const MessageInfo* FindMessage(std::string_view message, const TypeInfo** owner = nullptr) const;
    bool IsA(const TypeInfo* other) const;
    // `object`, a pointer to an instance of this type, as a pointer to `base` (this type or
    // one of its registered bases).
    void* AsBase(void* object, const TypeInfo* base) const;
    // The field or handler by name (searching bases) of `object`, an instance of this type.
    BoundField BindField(void* object, std::string_view field) const;
    BoundMessage BindMessage(void* object, std::string_view message) const;
    // Every field of this type and its bases (base fields first) bound to `object`.
    std::vector<BoundField> BindFields(void* object) const;
};

class TypeRegistry {
public:
    static TypeInfo& Add(TypeInfo info);
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <typename T> static const TypeInfo* Of() { return Find(std::type_index(typeid(T))); }
    // The registered type of a live component (its most derived registered class).
    static const TypeInfo* OfComponent(const Component* c);
    static std::vector<const TypeInfo*> All();

    // The field or handler by name of a live component's registered type (or its bases);
    // empty if the type is not registered or has none.
    static BoundField FieldOf(Component* c, std::string_view field);
    static BoundMessage MessageOf(Component* c, std::string_view message);
    // Calls `fn` with the handler `message` of each component of `go` that has one and is of
    // type `wanted` or derived from it (any type when null), in component order. Components
    // added by a handler are not visited; components destroyed meanwhile are skipped.
    static void ForEachHandler(GameObject* go, std::string_view message, const TypeInfo* wanted,
                               const std::function<void(const BoundMessage&)>& fn);
};

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <typename M> TypeBuilder& Field(std::string name, M T::*member);
    template <typename M> TypeBuilder& Field(std::string name, M T::*member, TranslateableAttribute attribute);
    template <typename R> TypeBuilder& Message(std::string name, R (T::*method)());
    template <typename R, typename A> TypeBuilder& Message(std::string name, R (T::*method)(A));

private:
    TypeInfo& info_;
};

// Walks the texts of a translatable field's value (see Translateable.h).
template <typename M> void VisitTexts(M& value, const std::string& key, TextVisitor& visitor);

namespace detail {
template <typename T, typename Base> TypeInfo MakeTypeInfo(const char* name, bool component);
// The translatable fields of a registered record, each under key + "." + its name.
void VisitRecordTexts(const std::type_info& type, void* record, const std::string& key, TextVisitor& visitor);
template <typename T> inline constexpr bool TextsUnsupported = false;
template <typename T> struct Registrar {
    Registrar(TypeInfo info, void (*body)(TypeBuilder<T>&)) {
        TypeInfo& stored = TypeRegistry::Add(std::move(info));
        TypeBuilder<T> builder(stored);
        body(builder);
    }
};
} // namespace detail

} // namespace bm

#define BM_REFLECT_CAT2(a, b) a##b
#define BM_REFLECT_CAT(a, b) BM_REFLECT_CAT2(a, b)

// Registers a component type T deriving from Base (use Component for direct children).
#define BM_REGISTER_COMPONENT(T, Base)                                                                   \
    static void BM_REFLECT_CAT(bmRegisterBody_, T)(::bm::TypeBuilder<T> & t);                           \
    static ::bm::detail::Registrar<T> BM_REFLECT_CAT(bmRegistrar_, T)(                                  \
        ::bm::detail::MakeTypeInfo<T, Base>(#T, true), &BM_REFLECT_CAT(bmRegisterBody_, T));            \
    static void BM_REFLECT_CAT(bmRegisterBody_, T)([[maybe_unused]] ::bm::TypeBuilder<T> & t)

// Same, with an explicit registered name (for types inside namespaces or nested classes).
#define BM_REGISTER_COMPONENT_AS(T, Base, Name, Id)                                                      \
    static void BM_REFLECT_CAT(bmRegisterBody_, Id)(::bm::TypeBuilder<T> & t);                          \
    static ::bm::detail::Registrar<T> BM_REFLECT_CAT(bmRegistrar_, Id)(                                 \
        ::bm::detail::MakeTypeInfo<T, Base>(Name, true), &BM_REFLECT_CAT(bmRegisterBody_, Id));         \
    static void BM_REFLECT_CAT(bmRegisterBody_, Id)([[maybe_unused]] ::bm::TypeBuilder<T> & t)

// Registers a plain record (a struct with fields) for use inside component fields.
#define BM_REGISTER_RECORD(T)                                                                            \
    static void BM_REFLECT_CAT(bmRegisterBody_, T)(::bm::TypeBuilder<T> & t);                           \
    static ::bm::detail::Registrar<T> BM_REFLECT_CAT(bmRegistrar_, T)(                                  \
        ::bm::detail::MakeTypeInfo<T, void>(#T, false), &BM_REFLECT_CAT(bmRegisterBody_, T));           \
    static void BM_REFLECT_CAT(bmRegisterBody_, T)([[maybe_unused]] ::bm::TypeBuilder<T> & t)

namespace bm {

namespace detail {
template <typename T, typename Base> TypeInfo MakeTypeInfo(const char* name, bool component) {
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    info.isComponent = component;
    if constexpr (!std::is_void_v<Base>) {
        info.baseType = typeid(Base);
        info.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        if (component) {
            if constexpr (std::is_base_of_v<Component, T>)
                info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
        } else {
            info.createRecord = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
        }
    }
    return info;
}
} // namespace detail

template <typename T>
template <typename M>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](void* obj, const nlohmann::json& value, ReadContext& ctx) {
        FieldCodec<M>::Read(value, static_cast<T*>(obj)->*member, ctx);
    };
    f.write = [member](const void* obj, WriteContext& ctx) {
        return FieldCodec<M>::Write(static_cast<const T*>(obj)->*member, ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
}

template <typename M> void VisitTexts(M& value, const std::string& key, TextVisitor& visitor) {
    if constexpr (std::is_same_v<M, std::string>) {
        visitor.Text(key, value);
    } else if constexpr (ITranslateable<M>) {
        visitor.Record(key, TranslateableRef(value));
    } else if constexpr (detail::IsSequence<M>::value) {
        using E = typename M::value_type;
        for (size_t i = 0; i < value.size(); ++i) {
            const std::string elementKey = key + ".[" + std::to_string(i) + "]";
            if constexpr (std::is_same_v<E, std::string>) visitor.Text(elementKey, value[i]);
            else if constexpr (ITranslateable<E>) visitor.Record(elementKey, TranslateableRef(value[i]));
        }
        if constexpr (!std::is_same_v<E, std::string> && !ITranslateable<E>)
            if (!value.empty()) visitor.UntranslatableElements(key);
    } else if constexpr (std::is_class_v<M>) {
        detail::VisitRecordTexts(typeid(M), &value, key, visitor);
    } else {
        static_assert(detail::TextsUnsupported<M>, "a translatable field holds text, lists or records");
    }
}

template <typename T>
template <typename M>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string name, M T::*member, TranslateableAttribute attribute) {
    Field(std::move(name), member);
    FieldInfo& f = info_.fields.back();
    f.translateable = std::move(attribute);
    f.visitTexts = [member](void* obj, const std::string& key, TextVisitor& visitor) {
        VisitTexts(static_cast<T*>(obj)->*member, key, visitor);
    };
    return *this;
}

template <typename T>
template <typename R>
TypeBuilder<T>& TypeBuilder<T>::Message(std::string name, R (T::*method)()) {
    MessageInfo m;
    m.name = std::move(name);
    m.invoke = [method](void* obj, const std::any&) {
        (static_cast<T*>(obj)->*method)();
        return true;
    };
    m.invokeJson = [method](void* obj, const nlohmann::json&, ReadContext&) {
        (static_cast<T*>(obj)->*method)();
        return true;
    };
    info_.messages.push_back(std::move(m));
    return *this;
}

template <typename T>
template <typename R, typename A>
TypeBuilder<T>& TypeBuilder<T>::Message(std::string name, R (T::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    MessageInfo m;
    m.name = std::move(name);
    m.takesArgument = true;
    std::string msgName = m.name;
    m.invoke = [method, msgName](void* obj, const std::any& arg) {
        if (!arg.has_value()) {
            (static_cast<T*>(obj)->*method)(Arg{});
            return true;
        }
        if (const Arg* a = std::any_cast<Arg>(&arg)) {
            (static_cast<T*>(obj)->*method)(*a);
            return true;
        }
        Log::Error("Message {}: argument of type {} does not fit the handler", msgName, arg.type().name());
        return false;
    };
    m.invokeJson = [method](void* obj, const nlohmann::json& arg, ReadContext& ctx) {
        Arg a{};
        if (!arg.is_null()) FieldCodec<Arg>::Read(arg, a, ctx);
        (static_cast<T*>(obj)->*method)(a);
        return true;
    };
    info_.messages.push_back(std::move(m));
    return *this;
}

} // namespace bm

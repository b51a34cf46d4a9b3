#pragma once
// FieldCodec<T>: the JSON form of a field type in scene and template files.
//
//   bool, integers, floats, std::string     JSON scalars
//   enums                                    a number, or a name registered with BM_REGISTER_ENUM
//   glm::vec2/3/4                            [x, y(, z(, w))]
//   glm::quat                                [x, y, z] Euler degrees, or {"x":..,"y":..,"z":..,"w":..}
//   Color                                    [r, g, b(, a)] in 0..1, or "#rrggbb(aa)"
//   std::vector<T>, std::array<T, N>         JSON arrays
//   registered records                       {"field": value, ...}
//   Ref<GameObject>, Ref<SomeComponent>      {"ref": "Root/Child/Leaf"} (a path inside the same file;
//                                            optionally "component": "TypeName"), or null; written
//                                            (for cloning) as {"id": object id, "componentId": id}
// A codec's Read throws FieldError with a short description of the problem.

#include "engine/core/Color.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace bm {

// Thrown by field codecs while reading; the loader adds the file and object path.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class GameObject;
class Component;
struct TypeInfo;

// Resolves references while a file is read. Reference fields are filled after all objects exist.
class ReadContext {
public:
    using Resolver = std::function<GameObject*(const std::string& path)>;
    // What a reference by instance id points at instead of the live object of that id (a clone
    // maps the ids of its original's objects and components to their copies); null: no mapping.
    using IdMap = std::function<Object*(uint64_t id)>;

    explicit ReadContext(Resolver resolver = {}, IdMap ids = {}) : resolver_(std::move(resolver)), ids_(std::move(ids)) {}

    // Queues work that runs once every object of the file exists.
    void Defer(std::function<void(ReadContext&)> fn) { deferred_.push_back({objectPath, std::move(fn)}); }
    // Runs the queued work; objectPath is set to where each item was queued (for errors).
    void RunDeferred();
    GameObject* Resolve(const std::string& path) const { return resolver_ ? resolver_(path) : nullptr; }
    // The object or component a reference by instance id stands for: the mapped one, else the
    // live game object of that id (null for a component id: look among its object's components).
    Object* ResolveId(uint64_t id) const;

    // Where we are, for error messages (set by the loader).
    std::string objectPath;

private:
    Resolver resolver_;
    IdMap ids_;
    struct Deferred {
        std::string objectPath;
        std::function<void(ReadContext&)> fn;
    };
    std::vector<Deferred> deferred_;
};

// Passed to every codec's Write. References are written by instance id, so that a clone can
// map each one to the copy of the very object or component it names.
class WriteContext {};

// Enum names: BM_REGISTER_ENUM(Faction, {{"None", Faction::None}, ...});
struct EnumNames {
    static void Add(std::type_index type, std::map<std::string, long long> names);
    static const std::map<std::string, long long>* Find(std::type_index type);
};

template <typename T, typename = void> struct FieldCodec {
    static_assert(sizeof(T) == 0, "No FieldCodec for this field type: register the record or add a codec");
};

template <> struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& v, ReadContext&) {
        if (!j.is_boolean()) throw FieldError("expected true or false");
        v = j.get<bool>();
    }
    static nlohmann::json Write(bool v, WriteContext&) { return v; }
};

template <typename T> struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    // Whole numbers only (also written as 3.0), and only those the field's type can hold.
    static void Read(const nlohmann::json& j, T& v, ReadContext&) {
        using Limits = std::numeric_limits<T>;
        if (j.is_number_unsigned()) {
            const uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(Limits::max())) throw FieldError("integer out of range");
            v = static_cast<T>(u);
            return;
        }
        if (j.is_number_integer()) {
            const int64_t s = j.get<int64_t>();
            bool fits;
            if constexpr (Limits::is_signed) fits = s >= static_cast<int64_t>(Limits::min()) && s <= static_cast<int64_t>(Limits::max());
            else fits = s >= 0 && static_cast<uint64_t>(s) <= static_cast<uint64_t>(Limits::max());
            if (!fits) throw FieldError("integer out of range");
            v = static_cast<T>(s);
            return;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            const double end = std::ldexp(1.0, Limits::digits); // one past the largest value
            if (d != std::trunc(d)) throw FieldError("expected an integer");
            if (!(d >= (Limits::is_signed ? -end : 0.0) && d < end)) throw FieldError("integer out of range");
            v = static_cast<T>(d);
            return;
        }
        throw FieldError("expected an integer");
    }
    static nlohmann::json Write(T v, WriteContext&) { return v; }
};

template <typename T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const nlohmann::json& j, T& v, ReadContext&) {
        if (!j.is_number()) throw FieldError("expected a number");
        v = j.get<T>();
    }
    static nlohmann::json Write(T v, WriteContext&) { return v; }
};

template <> struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& v, ReadContext&) {
        if (!j.is_string()) throw FieldError("expected a string");
        v = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v, WriteContext&) { return v; }
};

template <typename T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const nlohmann::json& j, T& v, ReadContext&) {
        if (j.is_number_integer()) {
            v = static_cast<T>(j.get<long long>());
            return;
        }
        if (j.is_string()) {
            if (auto* names = EnumNames::Find(typeid(T))) {
                auto it = names->find(j.get<std::string>());
                if (it != names->end()) {
                    v = static_cast<T>(it->second);
                    return;
                }
            }
            throw FieldError("unknown enum value \"" + j.get<std::string>() + "\"");
        }
        throw FieldError("expected an enum name or number");
    }
    static nlohmann::json Write(T v, WriteContext&) {
        if (auto* names = EnumNames::Find(typeid(T)))
            for (auto& [n, value] : *names)
                if (value == static_cast<long long>(v)) return n;
        return static_cast<long long>(v);
    }
};

namespace detail {
inline float ReadFloat(const nlohmann::json& j) {
    if (!j.is_number()) throw FieldError("expected a number in the array");
    return j.get<float>();
}
template <int N> void ReadFloats(const nlohmann::json& j, float* out, const char* what) {
    if (!j.is_array() || j.size() != static_cast<size_t>(N)) throw FieldError(std::string("expected ") + what);
    for (int i = 0; i < N; ++i) out[i] = ReadFloat(j[i]);
}
} // namespace detail

template <> struct FieldCodec<glm::vec2> {
    static void Read(const nlohmann::json& j, glm::vec2& v, ReadContext&) { detail::ReadFloats<2>(j, &v.x, "[x, y]"); }
    static nlohmann::json Write(const glm::vec2& v, WriteContext&) { return {v.x, v.y}; }
};
template <> struct FieldCodec<glm::vec3> {
    static void Read(const nlohmann::json& j, glm::vec3& v, ReadContext&) { detail::ReadFloats<3>(j, &v.x, "[x, y, z]"); }
    static nlohmann::json Write(const glm::vec3& v, WriteContext&) { return {v.x, v.y, v.z}; }
};
template <> struct FieldCodec<glm::vec4> {
    static void Read(const nlohmann::json& j, glm::vec4& v, ReadContext&) { detail::ReadFloats<4>(j, &v.x, "[x, y, z, w]"); }
    static nlohmann::json Write(const glm::vec4& v, WriteContext&) { return {v.x, v.y, v.z, v.w}; }
};
template <> struct FieldCodec<glm::quat> {
    static void Read(const nlohmann::json& j, glm::quat& v, ReadContext& ctx);
    static nlohmann::json Write(const glm::quat& v, WriteContext&) {
        return {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}};
    }
};
template <> struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& v, ReadContext&);
    static nlohmann::json Write(const Color& v, WriteContext&) { return {v.r, v.g, v.b, v.a}; }
};

template <typename T> struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& v, ReadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected an array");
        v.clear();
        v.resize(j.size()); // sized once: deferred reference fixups keep pointing at the elements
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::Read(j[i], v[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    static nlohmann::json Write(const std::vector<T>& v, WriteContext& ctx) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& x : v) a.push_back(FieldCodec<T>::Write(x, ctx));
        return a;
    }
};

template <typename T, size_t N> struct FieldCodec<std::array<T, N>> {
    static void Read(const nlohmann::json& j, std::array<T, N>& v, ReadContext& ctx) {
        if (!j.is_array() || j.size() > N) throw FieldError("expected an array of at most " + std::to_string(N));
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], v[i], ctx);
    }
    static nlohmann::json Write(const std::array<T, N>& v, WriteContext& ctx) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& x : v) a.push_back(FieldCodec<T>::Write(x, ctx));
        return a;
    }
};

// Records: any class type registered with BM_REGISTER_RECORD.
namespace detail {
void ReadRecord(const std::type_info& type, void* record, const nlohmann::json& j, ReadContext& ctx);
nlohmann::json WriteRecord(const std::type_info& type, const void* record, WriteContext& ctx);
// Reference helpers.
GameObject* ResolveRefObject(const nlohmann::json& j, ReadContext& ctx);
// The component of `go` a reference `j` names: by "componentId", else by "component" type
// name, else the first one of `type`.
Component* FindComponentForRef(GameObject* go, const std::type_info& type, const nlohmann::json& j, ReadContext& ctx);
nlohmann::json WriteRef(const GameObject* go, const Component* c, WriteContext& ctx);
template <typename T> struct IsRef : std::false_type {};
template <typename T> struct IsRef<Ref<T>> : std::true_type {};
template <typename T> struct IsSequence : std::false_type {};
// Class types with a codec of their own (not records) specialise this as true_type.
template <typename T> struct HasOwnCodec : std::false_type {};
template <typename T> struct IsSequence<std::vector<T>> : std::true_type {};
template <typename T, size_t N> struct IsSequence<std::array<T, N>> : std::true_type {};
} // namespace detail

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_class_v<T> && std::is_default_constructible_v<T> &&
                                      !std::is_base_of_v<Object, T> && !detail::IsRef<T>::value &&
                                      !detail::IsSequence<T>::value && !detail::HasOwnCodec<T>::value>> {
    static void Read(const nlohmann::json& j, T& v, ReadContext& ctx) { detail::ReadRecord(typeid(T), &v, j, ctx); }
    static nlohmann::json Write(const T& v, WriteContext& ctx) { return detail::WriteRecord(typeid(T), &v, ctx); }
};

template <typename T> struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& v, ReadContext& ctx) {
        v.Reset();
        if (j.is_null()) return;
        std::string path = j.is_object() && j.contains("ref") && j["ref"].is_string() ? j["ref"].get<std::string>() : "";
        uint64_t id = j.is_object() && j.contains("id") && j["id"].is_number_unsigned() ? j["id"].get<uint64_t>() : 0;
        if (path.empty() && id == 0) throw FieldError("expected {\"ref\": \"path\"} or null");
        if (j.contains("component") && !j["component"].is_string()) throw FieldError("\"component\" must be a type name");
        ctx.Defer([&v, j, path](ReadContext& c) {
            GameObject* go = detail::ResolveRefObject(j, c);
            if (!go) throw FieldError("dangling reference to \"" + (path.empty() ? "#id" : path) + "\"");
            if constexpr (std::is_same_v<T, GameObject>) {
                v.Reset(go);
            } else {
                Component* comp = detail::FindComponentForRef(go, typeid(T), j, c);
                T* typed = dynamic_cast<T*>(comp);
                if (!typed) throw FieldError("\"" + path + "\" has no component of the referenced type");
                v.Reset(typed);
            }
        });
    }
    static nlohmann::json Write(const Ref<T>& v, WriteContext& ctx) {
        T* p = v.Get();
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) return detail::WriteRef(p, nullptr, ctx);
        else return detail::WriteRef(p->gameObject(), p, ctx);
    }
};

} // namespace bm

#define BM_REGISTER_ENUM(E, ...)                                                                         \
    static const bool BM_REFLECT_CAT(bmEnum_, E) = [] {                                                  \
        std::map<std::string, long long> names;                                                           \
        for (auto& [n, v] : std::initializer_list<std::pair<const char*, E>> __VA_ARGS__)                 \
            names[n] = static_cast<long long>(v);                                                         \
        ::bm::EnumNames::Add(typeid(E), std::move(names));                                                \
        return true;                                                                                      \
    }()

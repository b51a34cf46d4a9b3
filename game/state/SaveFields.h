#pragma once
// SaveFields: each saved record type described once, by one list of its fields, and the
// generic writer and reader that walk that list. A record type R gets its list from a
// specialisation of save::Schema<R>:
//
//   template <> struct save::Schema<SingleFireNotification> {
//       static constexpr const char* type = "SingleFireNotification";
//       static constexpr auto fields = std::tuple{
//           save::Field{"guid", &SingleFireNotification::guid, {.count = MaxText}},
//           save::Field{"hasTriggered", &SingleFireNotification::hasTriggered},
//       };
//       // optional: rules that tie fields together; throws FormatError
//       static void Check(const SingleFireNotification&, const save::Path&);
//   };
//
// Written form: a JSON map (turned into CBOR by SaveCodec) with the type name under "$type"
// and each field under its name. Field values: bool, 32-bit integers and enumerations,
// floats, text, byte strings (std::vector<uint8_t>), arrays (std::vector), nested records,
// and std::optional of a record or an array, written as null when empty.
//
// Reading trusts nothing. A value of the wrong kind, an integer outside [min, max], a float
// that is not finite or not a single-precision value, text, a byte string or an array longer
// than `count`, a wrong type tag, or a field that the file's format version has but that is
// absent: each throws FormatError with "<field path>: <problem>".
//
// Format versions: every field names the version that added it (`since`, 1 for the first
// format). Reading a file of an older version, a field added later may be absent and keeps
// the default of the record's own declaration. Fields that the list does not name are ignored.

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace bm::save {

inline constexpr const char* TypeKey = "$type";

struct Limits {
    int64_t min = std::numeric_limits<int32_t>::min(); // integers and enumerations
    int64_t max = std::numeric_limits<int32_t>::max();
    size_t count = 0;   // most entries of an array, bytes of a byte string or of a text; required for those
    uint32_t since = 1; // the format version that added the field
};

template <typename R, typename M>
struct Field {
    const char* name;
    M R::*member;
    Limits limits = {};
};
template <typename R, typename M>
Field(const char*, M R::*, Limits = {}) -> Field<R, M>;

// Undefined on purpose: a record type without a field list does not compile.
template <typename R>
struct Schema;

template <typename R>
concept Record = requires {
    { Schema<R>::type } -> std::convertible_to<const char*>;
    Schema<R>::fields;
};

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where a value sits in the file, built only when an error is reported: "scenePaintings[1].score".
struct Path {
    const Path* parent = nullptr;
    std::string_view key; // a field name; empty for an array entry
    size_t index = 0;

    Path Child(std::string_view name) const { return {this, name, 0}; }
    Path Entry(size_t i) const { return {this, {}, i}; }
    std::string Text() const {
        if (!parent) return std::string(key);
        std::string text = parent->Text();
        if (key.empty()) return text + "[" + std::to_string(index) + "]";
        return text.empty() ? std::string(key) : text + "." + std::string(key);
    }
    [[noreturn]] void Fail(const std::string& problem) const {
        const std::string text = Text();
        throw FormatError((text.empty() ? std::string("record") : text) + ": " + problem);
    }
};

namespace detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
constexpr bool NeedsCount() {
    if constexpr (IsOptional<T>::value) return NeedsCount<typename T::value_type>();
    else return IsVector<T>::value || std::is_same_v<T, std::string>;
}

template <typename R, typename M>
constexpr bool CountGiven(const Field<R, M>& f) {
    return !NeedsCount<M>() || f.limits.count > 0;
}

// Every text, byte string and array of R's list states its longest length.
template <Record R>
constexpr bool AllCountsGiven() {
    return std::apply([](const auto&... f) { return (CountGiven(f) && ...); }, Schema<R>::fields);
}

} // namespace detail

template <Record R>
nlohmann::json WriteRecord(const R& record);
template <Record R>
R ReadRecord(const nlohmann::json& value, const Path& path, uint32_t version);

template <typename T>
nlohmann::json WriteValue(const T& value) {
    using nlohmann::json;
    if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
        return json::binary(value);
    } else if constexpr (detail::IsOptional<T>::value) {
        return value ? WriteValue(*value) : json(nullptr);
    } else if constexpr (detail::IsVector<T>::value) {
        json array = json::array();
        for (const auto& entry : value) array.push_back(WriteValue(entry));
        return array;
    } else if constexpr (std::is_enum_v<T>) {
        return json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (Record<T>) {
        return WriteRecord(value);
    } else {
        return json(value);
    }
}

template <typename T>
void ReadValue(const nlohmann::json& v, const Path& path, const Limits& limits, uint32_t version, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) path.Fail("expected true or false");
        out = v.get<bool>();
    } else if constexpr (std::is_same_v<T, float>) {
        if (!v.is_number()) path.Fail("expected a number");
        const double d = v.get<double>();
        if (!std::isfinite(d)) path.Fail("not a finite number");
        if (std::fabs(d) > std::numeric_limits<float>::max()) path.Fail("out of range");
        out = static_cast<float>(d);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        int64_t n = 0;
        if (v.is_number_unsigned()) {
            if (v.get<uint64_t>() > static_cast<uint64_t>(limits.max)) path.Fail("out of range");
            n = static_cast<int64_t>(v.get<uint64_t>());
        } else if (v.is_number_integer()) {
            n = v.get<int64_t>();
        } else {
            path.Fail("expected an integer");
        }
        if (n < limits.min || n > limits.max) path.Fail("out of range");
        out = static_cast<int32_t>(n);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> n{};
        ReadValue(v, path, limits, version, n);
        out = static_cast<T>(n);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) path.Fail("expected a string");
        if (v.get_ref<const std::string&>().size() > limits.count) path.Fail("text too long");
        out = v.get<std::string>();
    } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
        if (!v.is_binary()) path.Fail("expected a byte string");
        if (v.get_binary().size() > limits.count) path.Fail("byte string too long");
        out = v.get_binary();
    } else if constexpr (detail::IsVector<T>::value) {
        if (!v.is_array()) path.Fail("expected an array");
        if (v.size() > limits.count) path.Fail("more than " + std::to_string(limits.count) + " entries");
        out.clear();
        out.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            typename T::value_type entry{};
            ReadValue(v[i], path.Entry(i), limits, version, entry);
            out.push_back(std::move(entry));
        }
    } else if constexpr (detail::IsOptional<T>::value) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        typename T::value_type inner{};
        ReadValue(v, path, limits, version, inner);
        out = std::move(inner);
    } else {
        static_assert(Record<T>, "a saved field of a type the save format does not know");
        out = ReadRecord<T>(v, path, version);
    }
}

template <Record R>
nlohmann::json WriteRecord(const R& record) {
    static_assert(detail::AllCountsGiven<R>(), "every text, byte string and array field needs its .count");
    nlohmann::json j = nlohmann::json::object();
    j[TypeKey] = Schema<R>::type;
    std::apply([&](const auto&... f) { ((j[f.name] = WriteValue(record.*(f.member))), ...); }, Schema<R>::fields);
    return j;
}

// Reads one record of type R from a file of format `version`.
template <Record R>
R ReadRecord(const nlohmann::json& value, const Path& path, uint32_t version) {
    static_assert(detail::AllCountsGiven<R>(), "every text, byte string and array field needs its .count");
    const std::string type = Schema<R>::type;
    if (!value.is_object()) path.Fail("expected a " + type + " record");
    auto tag = value.find(TypeKey);
    if (tag == value.end() || !tag->is_string()) path.Fail("record without a type tag");
    if (tag->template get_ref<const std::string&>() != type)
        path.Fail("expected a " + type + " record, found " + tag->template get<std::string>());

    R record{};
    auto readField = [&](const auto& f) {
        const Path at = path.Child(f.name);
        auto it = value.find(f.name);
        if (it == value.end()) {
            if (f.limits.since <= version) at.Fail("missing");
            return;
        }
        ReadValue(*it, at, f.limits, version, record.*(f.member));
    };
    std::apply([&](const auto&... f) { (readField(f), ...); }, Schema<R>::fields);
    if constexpr (requires { Schema<R>::Check(record, path); }) Schema<R>::Check(record, path);
    return record;
}

} // namespace bm::save

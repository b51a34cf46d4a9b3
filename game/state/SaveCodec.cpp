/*
 * Turns a SaveData into CBOR bytes and back, by way of a JSON value. On the way out, ToJson writes
 * the record through the field lists below, and Encode reads that value back before it makes any
 * bytes. On the way in, ParseCbor feeds the bytes to a builder that bounds depth and value count,
 * then FromJson settles the format version and lets the field lists check and copy the fields. A
 * bad field is thrown as FormatError and leaves FromJson as a Status. Nothing is kept between
 * calls.
 */
#include "game/state/SaveCodec.h"

#include "game/state/SaveFields.h"

#include <string>

namespace bm {

namespace {

using json = nlohmann::json;

// ---------------------------------------------------------------------------------------
// CBOR → JSON with limits. nlohmann's own DOM parser recurses once per nesting level
// without a bound, so a file of nested arrays could exhaust the stack; this builder
// stops the parse at the first start of a container past MaxDepth.
// ---------------------------------------------------------------------------------------
class LimitedDomBuilder {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    json root;
    // Empty until something stops the parse; ParseCbor then returns this text as its failure.
    std::string error;

    // The parser calls these handlers in document order. Returning false ends the parse at once,
    // which is how a broken limit stops it.
    bool null() { return Add(json(nullptr)); }
    bool boolean(bool v) { return Add(json(v)); }
    bool number_integer(number_integer_t v) { return Add(json(v)); }
    bool number_unsigned(number_unsigned_t v) { return Add(json(v)); }
    bool number_float(number_float_t v, const string_t&) { return Add(json(v)); }
    bool string(string_t& v) { return Add(json(std::move(v))); }
    // The cast to the plain byte vector lets the bytes be moved instead of copied, and leaves any
    // binary subtype behind.
    bool binary(binary_t& v) { return Add(json::binary(std::move(static_cast<std::vector<uint8_t>&>(v)))); }

    // The announced element count is ignored, so a file that claims a huge container reserves no
    // memory for it.
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // A key arrives just before its value and waits here for Place. A nested map may overwrite it,
    // because that map got its own slot when it opened.
    bool key(string_t& k) {
        key_ = std::move(k);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        if (error.empty()) error = e.what();
        return false;
    }

private:
    // Puts a value where the parse stands: at the root, at the end of the open array, or under
    // key_ in the open map. Returns its address in the tree, or null past MaxValues. Containers
    // count too, but keys do not, so [1, 2] adds three.
    json* Place(json value) {
        if (++values_ > SaveCodec::MaxValues) {
            error = "more than " + std::to_string(SaveCodec::MaxValues) + " values";
            return nullptr;
        }
        if (stack_.empty()) {
            root = std::move(value);
            return &root;
        }
        json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // A repeated key finds its old slot again, so the last value wins.
        json& slot = parent[key_];
        slot = std::move(value);
        return &slot;
    }
    bool Add(json value) { return Place(std::move(value)) != nullptr; }
    // Places the container empty; later values fill it through the pointer on the stack. With
    // MaxDepth at 32, the 32nd nested container finds 31 open and passes, while the 33rd finds 32
    // and fails.
    bool Open(json container) {
        if (stack_.size() >= SaveCodec::MaxDepth) {
            error = "nested deeper than " + std::to_string(SaveCodec::MaxDepth) + " levels";
            return false;
        }
        json* placed = Place(std::move(container));
        if (!placed) return false;
        stack_.push_back(placed);
        return true;
    }
    // The stack cannot be empty here: an end follows its own start, and an Open that failed has
    // already ended the parse.
    bool Close() {
        stack_.pop_back();
        return true;
    }

    // Open containers, outermost first, as pointers into root. They stay valid because values go
    // only into the innermost container, so those around it do not grow meanwhile. The builder
    // must not be moved or copied during a parse.
    std::vector<json*> stack_;
    std::string key_;
    size_t values_ = 0;
};

// The size of a stored picture: both sides 0 (no picture, no bytes) or both above 0, and
// no more pixels than an image may decode to.
void CheckSavedImageSize(const std::vector<uint8_t>& bytes, int32_t width, int32_t height, const save::Path& path) {
    // The field limits have already kept both sides within 0 to MaxImageSide. A 0 x 5 wall picture
    // fails here as "scenePaintings[1].width: one side of the image is 0".
    if ((width == 0) != (height == 0)) path.Child("width").Fail("one side of the image is 0");
    if (width == 0 && !bytes.empty()) path.Child("bytes").Fail("image data for a 0 x 0 image");
    // Widening before the multiplication keeps the product from overflowing 32 bits.
    if (static_cast<long long>(width) * height > SaveCodec::MaxImagePixels)
        path.Child("width").Fail("an image of " + std::to_string(width) + " x " + std::to_string(height) +
                                 " pixels is larger than any picture can be");
}

} // namespace

// ---------------------------------------------------------------------------------------
// The field lists: one per record, in declaration order. A new saved field is one line
// here (with `.since = ` the new FormatVersion) beside its member in the record.
// ---------------------------------------------------------------------------------------
namespace save {

// The strings are the names in the file: renaming one makes existing saves fail with "missing".
// The lists must stand before ToJson and FromJson, whose calls instantiate the templates that look
// them up.
template <>
struct Schema<PaintingScore> {
    static constexpr const char* type = "PaintingScore";
    static constexpr auto fields = std::tuple{
        Field{"valid", &PaintingScore::valid},
        Field{"originality", &PaintingScore::originality},
        Field{"colorComplexity", &PaintingScore::colorComplexity},
        Field{"complementaryColor", &PaintingScore::complementaryColor},
        Field{"brushLength", &PaintingScore::brushLength},
        Field{"brushTime", &PaintingScore::brushTime},
        Field{"brushVelocity", &PaintingScore::brushVelocity},
        Field{"timeSpent", &PaintingScore::timeSpent},
        Field{"brushStrokes", &PaintingScore::brushStrokes},
        Field{"basePrice", &PaintingScore::basePrice},
        Field{"name", &PaintingScore::name, {.count = SaveCodec::MaxText}},
        Field{"colorDominance", &PaintingScore::colorDominance, {.count = SaveCodec::MaxColors}},
        Field{"frameLevel", &PaintingScore::frameLevel},
    };
};

template <>
struct Schema<SerializedVector> {
    static constexpr const char* type = "SerializedVector";
    static constexpr auto fields = std::tuple{
        Field{"x", &SerializedVector::x},
        Field{"y", &SerializedVector::y},
        Field{"z", &SerializedVector::z},
    };
};

template <>
struct Schema<SerializedStrokeRecord::SerializedStroke> {
    using Stroke = SerializedStrokeRecord::SerializedStroke;
    static constexpr const char* type = "SerializedStroke";
    static constexpr auto fields = std::tuple{
        Field{"time", &Stroke::time},
        Field{"startTime", &Stroke::startTime},
        Field{"distance", &Stroke::distance},
    };
};

template <>
struct Schema<SerializedStrokeRecord> {
    static constexpr const char* type = "SerializedStrokeRecord";
    static constexpr auto fields = std::tuple{
        Field{"RequiredDistance", &SerializedStrokeRecord::RequiredDistance},
        Field{"stroke", &SerializedStrokeRecord::stroke},
        Field{"previousControlPoint", &SerializedStrokeRecord::previousControlPoint},
        Field{"currentControlPoint", &SerializedStrokeRecord::currentControlPoint},
        Field{"strokes", &SerializedStrokeRecord::strokes, {.count = SaveCodec::MaxStrokes}},
    };
};

// Shared by the three picture records, so they accept the same sizes.
inline constexpr Limits SavedImageBytes{.count = SaveCodec::MaxImageBytes};
inline constexpr Limits SavedImageSide{.min = 0, .max = SaveCodec::MaxImageSide};

template <>
struct Schema<SerializedPainting> {
    static constexpr const char* type = "SerializedPainting";
    static constexpr auto fields = std::tuple{
        Field{"bytes", &SerializedPainting::bytes, SavedImageBytes},
        Field{"width", &SerializedPainting::width, SavedImageSide},
        Field{"height", &SerializedPainting::height, SavedImageSide},
        Field{"isLandscape", &SerializedPainting::isLandscape},
        Field{"index", &SerializedPainting::index, {.min = 0, .max = SaveCodec::MaxSceneSlots - 1}},
        Field{"score", &SerializedPainting::score},
    };
    // ReadRecord calls this once all fields are read, so it runs in Decode and also in Encode's
    // read-back, but not in ToJson alone.
    static void Check(const SerializedPainting& p, const Path& path) { CheckSavedImageSize(p.bytes, p.width, p.height, path); }
};

template <>
struct Schema<SerializedEaselPainting> {
    static constexpr const char* type = "SerializedEaselPainting";
    static constexpr auto fields = std::tuple{
        Field{"bytes", &SerializedEaselPainting::bytes, SavedImageBytes},
        Field{"width", &SerializedEaselPainting::width, SavedImageSide},
        Field{"height", &SerializedEaselPainting::height, SavedImageSide},
        Field{"strokeRecord", &SerializedEaselPainting::strokeRecord},
        Field{"hasPainting", &SerializedEaselPainting::hasPainting},
    };
    static void Check(const SerializedEaselPainting& p, const Path& path) {
        CheckSavedImageSize(p.bytes, p.width, p.height, path);
        // Testing width is enough, since the call above refuses a single zero side. Image data
        // with hasPainting false is accepted.
        if (p.hasPainting && p.width == 0) path.Child("hasPainting").Fail("a painting of 0 x 0 pixels");
    }
};

template <>
struct Schema<SerializedHistoricalPainting> {
    using Act = SerializedHistoricalPainting::Act;
    static constexpr const char* type = "SerializedHistoricalPainting";
    // ReadValue casts the stored number to the enumeration, so the bounds on actMadeIn are what
    // keep other numbers out. An act added after Act3 needs a higher max.
    static constexpr auto fields = std::tuple{
        Field{"bytes", &SerializedHistoricalPainting::bytes, SavedImageBytes},
        Field{"width", &SerializedHistoricalPainting::width, SavedImageSide},
        Field{"height", &SerializedHistoricalPainting::height, SavedImageSide},
        Field{"score", &SerializedHistoricalPainting::score},
        Field{"actMadeIn", &SerializedHistoricalPainting::actMadeIn,
              {.min = static_cast<int32_t>(Act::Unknown), .max = static_cast<int32_t>(Act::Act3)}},
        Field{"isLandscape", &SerializedHistoricalPainting::isLandscape},
        Field{"price", &SerializedHistoricalPainting::price},
        Field{"wasSold", &SerializedHistoricalPainting::wasSold},
    };
    static void Check(const SerializedHistoricalPainting& p, const Path& path) {
        CheckSavedImageSize(p.bytes, p.width, p.height, path);
    }
};

template <>
struct Schema<SingleFireNotification> {
    static constexpr const char* type = "SingleFireNotification";
    static constexpr auto fields = std::tuple{
        Field{"guid", &SingleFireNotification::guid, {.count = SaveCodec::MaxText}},
        Field{"hasTriggered", &SingleFireNotification::hasTriggered},
    };
};

template <>
struct Schema<SerializedBalanceItem> {
    static constexpr const char* type = "SerializedBalanceItem";
    // stampMillis stays below 24 * 60 * 60 * 1000 = 86400000, so a full day is refused as out of
    // range.
    static constexpr auto fields = std::tuple{
        Field{"name", &SerializedBalanceItem::name, {.count = SaveCodec::MaxText, .since = 2}},
        Field{"amount", &SerializedBalanceItem::amount, {.since = 2}},
        Field{"stampDays", &SerializedBalanceItem::stampDays, {.since = 2}},
        Field{"stampMillis", &SerializedBalanceItem::stampMillis, {.min = 0, .max = 86399999, .since = 2}},
    };
};

template <>
struct Schema<SerializedBalanceCategory> {
    static constexpr const char* type = "SerializedBalanceCategory";
    static constexpr auto fields = std::tuple{
        Field{"name", &SerializedBalanceCategory::name, {.count = SaveCodec::MaxText, .since = 2}},
        Field{"items", &SerializedBalanceCategory::items, {.count = SaveCodec::MaxBalanceItems, .since = 2}},
    };
};

template <>
struct Schema<SerializedBalance> {
    static constexpr const char* type = "SerializedBalance";
    static constexpr auto fields = std::tuple{
        Field{"categories", &SerializedBalance::categories, {.count = SaveCodec::MaxBalanceCategories, .since = 2}},
    };
};

template <>
struct Schema<SaveData> {
    static constexpr const char* type = "SaveData";
    // Counts are upper limits only: the 8 fame entries of a fresh record pass under 9. Hints may
    // be null but its key must be present, while the two balances may be absent from a version 1
    // file and then stay empty.
    static constexpr auto fields = std::tuple{
        Field{"CanContinue", &SaveData::CanContinue},
        Field{"money", &SaveData::money},
        Field{"fame", &SaveData::fame, {.count = SaveCodec::MaxFame}},
        Field{"sceneName", &SaveData::sceneName, {.count = SaveCodec::MaxText}},
        Field{"easelPainting", &SaveData::easelPainting},
        Field{"scenePaintings", &SaveData::scenePaintings, {.count = SaveCodec::MaxSceneSlots}},
        Field{"historicalPaintings", &SaveData::historicalPaintings, {.count = SaveData::MaxHistoricalPaintings}},
        Field{"sprayToolUnlocked", &SaveData::sprayToolUnlocked},
        Field{"lazyToolUnlocked", &SaveData::lazyToolUnlocked},
        Field{"Hints", &SaveData::Hints, {.count = SaveCodec::MaxHints}},
        Field{"runningBalance", &SaveData::runningBalance, {.since = 2}},
        Field{"lastWeekBudget", &SaveData::lastWeekBudget, {.since = 2}},
    };
};

} // namespace save

// ---------------------------------------------------------------------------------------

json SaveCodec::ToJson(const SaveData& d) {
    json j = save::WriteRecord(d);
    // Only the top record gets this key. ReadRecord ignores it, as no field list names it.
    j[VersionKey] = FormatVersion;
    return j;
}

Result<uint32_t> SaveCodec::VersionOf(const json& j) {
    // A value that is not a map counts as version 1 here, and ReadRecord then refuses it with a
    // clearer message.
    if (!j.is_object()) return 1u;
    auto it = j.find(VersionKey);
    if (it == j.end()) return 1u;
    // The range is checked before the cast to 32 bits, where 4294967297 would wrap round to 1 and
    // pass as an old file.
    if (!it->is_number_unsigned() || it->get<uint64_t>() < 1 || it->get<uint64_t>() > UINT32_MAX)
        return Status::Error(std::string(VersionKey) + ": expected a format version from 1 up");
    return static_cast<uint32_t>(it->get<uint64_t>());
}

Result<SaveData> SaveCodec::FromJson(const json& j) {
    auto version = VersionOf(j);
    if (!version) return version.status();
    // Comes before any field is read, so that a version 3 file is reported as newer and not as
    // damaged.
    if (IsNewerFormat(*version))
        return Status::Error("save format " + std::to_string(*version) + " is newer than this game reads (up to " +
                             std::to_string(FormatVersion) + ")");
    // Only FormatError becomes a Status; other exceptions, such as a failed allocation, pass
    // through to the caller.
    try {
        return save::ReadRecord<SaveData>(j, save::Path{}, *version);
    } catch (const save::FormatError& e) {
        return Status::Error(e.what());
    }
}

Result<json> SaveCodec::ParseCbor(std::span<const uint8_t> bytes) {
    LimitedDomBuilder builder;
    // The last argument makes the parse strict: bytes left over after the first document are an
    // error.
    bool ok = json::sax_parse(bytes.begin(), bytes.end(), &builder, nlohmann::json::input_format_t::cbor, true);
    if (!ok) return Status::Error(builder.error.empty() ? std::string("not a CBOR document") : builder.error);
    // Without the move, the whole tree would be copied, since a member is not moved implicitly.
    return std::move(builder.root);
}

Result<std::vector<uint8_t>> SaveCodec::Encode(const SaveData& data) {
    const json j = ToJson(data);
    // Runs the reader's own checks on the value, so a NaN or an overlong list fails here and not
    // at the next load. The record read back is thrown away.
    if (auto back = FromJson(j); !back) return Status::Error("not a record that could be read back: " + back.message());
    return json::to_cbor(j);
}

// A newer format shows up here only as an error message. SaveFile::ReadRecord takes the same steps
// singly, with VersionOf between them, to tell it from damage.
Result<SaveData> SaveCodec::Decode(std::span<const uint8_t> bytes) {
    auto parsed = ParseCbor(bytes);
    if (!parsed) return parsed.status();
    return FromJson(*parsed);
}

} // namespace bm

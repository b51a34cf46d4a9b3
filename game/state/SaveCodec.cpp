#include "game/state/SaveCodec.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bm {

namespace {

using json = nlohmann::json;
using SerializedStroke = SerializedStrokeRecord::SerializedStroke;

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
    std::string error;

    bool null() { return Add(json(nullptr)); }
    bool boolean(bool v) { return Add(json(v)); }
    bool number_integer(number_integer_t v) { return Add(json(v)); }
    bool number_unsigned(number_unsigned_t v) { return Add(json(v)); }
    bool number_float(number_float_t v, const string_t&) { return Add(json(v)); }
    bool string(string_t& v) { return Add(json(std::move(v))); }
    bool binary(binary_t& v) { return Add(json::binary(std::move(static_cast<std::vector<uint8_t>&>(v)))); }

    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(string_t& k) {
        key_ = std::move(k);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        if (error.empty()) error = e.what();
        return false;
    }

private:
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
        json& slot = parent[key_];
        slot = std::move(value);
        return &slot;
    }
    bool Add(json value) { return Place(std::move(value)) != nullptr; }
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
    bool Close() {
        stack_.pop_back();
        return true;
    }

    std::vector<json*> stack_;
    std::string key_;
    size_t values_ = 0;
};

// ---------------------------------------------------------------------------------------
// Reading records: every problem throws FormatError with the path of the field.
// ---------------------------------------------------------------------------------------
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RecordReader {
public:
    RecordReader(const json& value, std::string_view type, std::string path) : value_(value), path_(std::move(path)) {
        if (!value_.is_object()) Fail(path_, "expected a " + std::string(type) + " record");
        auto tag = value_.find(SaveCodec::TypeKey);
        if (tag == value_.end() || !tag->is_string()) Fail(path_, "record without a type tag");
        if (tag->get_ref<const std::string&>() != type)
            Fail(path_, "expected a " + std::string(type) + " record, found " + tag->get<std::string>());
    }

    [[noreturn]] static void Fail(const std::string& path, const std::string& problem) {
        throw FormatError((path.empty() ? std::string("record") : path) + ": " + problem);
    }

    std::string Path(std::string_view key) const { return path_.empty() ? std::string(key) : path_ + "." + std::string(key); }

    const json& Get(std::string_view key) const {
        auto it = value_.find(key);
        if (it == value_.end()) Fail(Path(key), "missing");
        return *it;
    }
    bool IsNull(std::string_view key) const { return Get(key).is_null(); }

    bool Bool(std::string_view key) const {
        const json& v = Get(key);
        if (!v.is_boolean()) Fail(Path(key), "expected true or false");
        return v.get<bool>();
    }

    int32_t Int(std::string_view key, int64_t min = std::numeric_limits<int32_t>::min(),
                int64_t max = std::numeric_limits<int32_t>::max()) const {
        const json& v = Get(key);
        int64_t n = 0;
        if (v.is_number_unsigned()) {
            if (v.get<uint64_t>() > static_cast<uint64_t>(max)) Fail(Path(key), "out of range");
            n = static_cast<int64_t>(v.get<uint64_t>());
        } else if (v.is_number_integer()) {
            n = v.get<int64_t>();
        } else {
            Fail(Path(key), "expected an integer");
        }
        if (n < min || n > max) Fail(Path(key), "out of range");
        return static_cast<int32_t>(n);
    }

    float Float(std::string_view key) const { return ToFloat(Get(key), Path(key)); }

    static float ToFloat(const json& v, const std::string& path) {
        if (!v.is_number()) Fail(path, "expected a number");
        const double d = v.get<double>();
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) Fail(path, "out of range");
        return static_cast<float>(d);
    }

    std::string String(std::string_view key) const {
        const json& v = Get(key);
        if (!v.is_string()) Fail(Path(key), "expected a string");
        if (v.get_ref<const std::string&>().size() > SaveCodec::MaxText) Fail(Path(key), "text too long");
        return v.get<std::string>();
    }

    std::vector<uint8_t> Bytes(std::string_view key) const {
        const json& v = Get(key);
        if (!v.is_binary()) Fail(Path(key), "expected a byte string");
        if (v.get_binary().size() > SaveCodec::MaxImageBytes) Fail(Path(key), "byte string too long");
        return v.get_binary();
    }

    const json& Array(std::string_view key, size_t maxCount) const {
        const json& v = Get(key);
        if (!v.is_array()) Fail(Path(key), "expected an array");
        if (v.size() > maxCount) Fail(Path(key), "more than " + std::to_string(maxCount) + " entries");
        return v;
    }

    std::vector<float> Floats(std::string_view key, size_t maxCount) const {
        const json& a = Array(key, maxCount);
        std::vector<float> out;
        out.reserve(a.size());
        for (size_t i = 0; i < a.size(); ++i) out.push_back(ToFloat(a[i], Path(key) + "[" + std::to_string(i) + "]"));
        return out;
    }

private:
    const json& value_;
    std::string path_;
};

json Record(const char* type) {
    json j = json::object();
    j[SaveCodec::TypeKey] = type;
    return j;
}

json Bytes(const std::vector<uint8_t>& bytes) { return json::binary(bytes); }

std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// --- PaintingScore ----------------------------------------------------------------------

json ToJson(const PaintingScore& s) {
    json j = Record("PaintingScore");
    j["valid"] = s.valid;
    j["originality"] = s.originality;
    j["colorComplexity"] = s.colorComplexity;
    j["complementaryColor"] = s.complementaryColor;
    j["brushLength"] = s.brushLength;
    j["brushTime"] = s.brushTime;
    j["brushVelocity"] = s.brushVelocity;
    j["timeSpent"] = s.timeSpent;
    j["brushStrokes"] = s.brushStrokes;
    j["basePrice"] = s.basePrice;
    j["name"] = s.name;
    j["colorDominance"] = s.colorDominance;
    j["frameLevel"] = s.frameLevel;
    return j;
}

PaintingScore ScoreFromJson(const json& j, const std::string& path) {
    RecordReader r(j, "PaintingScore", path);
    PaintingScore s;
    s.valid = r.Bool("valid");
    s.originality = r.Float("originality");
    s.colorComplexity = r.Float("colorComplexity");
    s.complementaryColor = r.Float("complementaryColor");
    s.brushLength = r.Float("brushLength");
    s.brushTime = r.Float("brushTime");
    s.brushVelocity = r.Float("brushVelocity");
    s.timeSpent = r.Float("timeSpent");
    s.brushStrokes = r.Float("brushStrokes");
    s.basePrice = r.Float("basePrice");
    s.name = r.String("name");
    s.colorDominance = r.Floats("colorDominance", SaveCodec::MaxColors);
    s.frameLevel = r.Int("frameLevel");
    return s;
}

// --- stroke record ----------------------------------------------------------------------

json ToJson(const SerializedVector& v) {
    json j = Record("SerializedVector");
    j["x"] = v.x;
    j["y"] = v.y;
    j["z"] = v.z;
    return j;
}

SerializedVector VectorFromJson(const json& j, const std::string& path) {
    RecordReader r(j, "SerializedVector", path);
    SerializedVector v;
    v.x = r.Float("x");
    v.y = r.Float("y");
    v.z = r.Float("z");
    return v;
}

json ToJson(const SerializedStroke& s) {
    json j = Record("SerializedStroke");
    j["time"] = s.time;
    j["startTime"] = s.startTime;
    j["distance"] = s.distance;
    return j;
}

SerializedStroke StrokeFromJson(const json& j, const std::string& path) {
    RecordReader r(j, "SerializedStroke", path);
    SerializedStroke s;
    s.time = r.Float("time");
    s.startTime = r.Float("startTime");
    s.distance = r.Float("distance");
    return s;
}

json ToJson(const SerializedStrokeRecord& rec) {
    json j = Record("SerializedStrokeRecord");
    j["RequiredDistance"] = rec.RequiredDistance;
    j["stroke"] = rec.stroke ? ToJson(*rec.stroke) : json(nullptr);
    j["previousControlPoint"] = ToJson(rec.previousControlPoint);
    j["currentControlPoint"] = ToJson(rec.currentControlPoint);
    json strokes = json::array();
    for (const auto& s : rec.strokes) strokes.push_back(ToJson(s));
    j["strokes"] = std::move(strokes);
    return j;
}

SerializedStrokeRecord StrokeRecordFromJson(const json& j, const std::string& path) {
    RecordReader r(j, "SerializedStrokeRecord", path);
    SerializedStrokeRecord rec;
    rec.RequiredDistance = r.Float("RequiredDistance");
    if (!r.IsNull("stroke")) rec.stroke = StrokeFromJson(r.Get("stroke"), r.Path("stroke"));
    rec.previousControlPoint = VectorFromJson(r.Get("previousControlPoint"), r.Path("previousControlPoint"));
    rec.currentControlPoint = VectorFromJson(r.Get("currentControlPoint"), r.Path("currentControlPoint"));
    const json& strokes = r.Array("strokes", SaveCodec::MaxStrokes);
    rec.strokes.reserve(strokes.size());
    for (size_t i = 0; i < strokes.size(); ++i) rec.strokes.push_back(StrokeFromJson(strokes[i], Index(r.Path("strokes"), i)));
    return rec;
}

// --- paintings --------------------------------------------------------------------------

void CheckImage(const RecordReader& r, const std::vector<uint8_t>& bytes, int32_t width, int32_t height) {
    if ((width == 0) != (height == 0)) RecordReader::Fail(r.Path("width"), "one side of the image is 0");
    if (width == 0 && !bytes.empty()) RecordReader::Fail(r.Path("bytes"), "image data for a 0 x 0 image");
}

json ToJson(const SerializedPainting& p) {
    json j = Record("SerializedPainting");
    j["bytes"] = Bytes(p.bytes);
    j["width"] = p.width;
    j["height"] = p.height;
    j["isLandscape"] = p.isLandscape;
    j["index"] = p.index;
    j["score"] = ToJson(p.score);
    return j;
}

SerializedPainting PaintingFromJson(const json& j, const std::string& path) {
    RecordReader r(j, "SerializedPainting", path);
    SerializedPainting p;
    p.bytes = r.Bytes("bytes");
    p.width = r.Int("width", 0, SaveCodec::MaxImageSide);
    p.height = r.Int("height", 0, SaveCodec::MaxImageSide);
    CheckImage(r, p.bytes, p.width, p.height);
    p.isLandscape = r.Bool("isLandscape");
    p.index = r.Int("index", 0, static_cast<int64_t>(SaveCodec::MaxSceneSlots) - 1);
    p.score = ScoreFromJson(r.Get("score"), r.Path("score"));
    return p;
}

json ToJson(const SerializedEaselPainting& p) {
    json j = Record("SerializedEaselPainting");
    j["bytes"] = Bytes(p.bytes);
    j["width"] = p.width;
    j["height"] = p.height;
    j["strokeRecord"] = p.strokeRecord ? ToJson(*p.strokeRecord) : json(nullptr);
    j["hasPainting"] = p.hasPainting;
    return j;
}

SerializedEaselPainting EaselPaintingFromJson(const json& j, const std::string& path) {
    RecordReader r(j, "SerializedEaselPainting", path);
    SerializedEaselPainting p;
    p.bytes = r.Bytes("bytes");
    p.width = r.Int("width", 0, SaveCodec::MaxImageSide);
    p.height = r.Int("height", 0, SaveCodec::MaxImageSide);
    CheckImage(r, p.bytes, p.width, p.height);
    if (!r.IsNull("strokeRecord")) p.strokeRecord = StrokeRecordFromJson(r.Get("strokeRecord"), r.Path("strokeRecord"));
    p.hasPainting = r.Bool("hasPainting");
    if (p.hasPainting && p.width == 0) RecordReader::Fail(r.Path("hasPainting"), "a painting of 0 x 0 pixels");
    return p;
}

json ToJson(const SerializedHistoricalPainting& p) {
    json j = Record("SerializedHistoricalPainting");
    j["bytes"] = Bytes(p.bytes);
    j["width"] = p.width;
    j["height"] = p.height;
    j["score"] = ToJson(p.score);
    j["actMadeIn"] = static_cast<int32_t>(p.actMadeIn);
    j["isLandscape"] = p.isLandscape;
    j["price"] = p.price;
    j["wasSold"] = p.wasSold;
    return j;
}

SerializedHistoricalPainting HistoricalPaintingFromJson(const json& j, const std::string& path) {
    RecordReader r(j, "SerializedHistoricalPainting", path);
    SerializedHistoricalPainting p;
    p.bytes = r.Bytes("bytes");
    p.width = r.Int("width", 0, SaveCodec::MaxImageSide);
    p.height = r.Int("height", 0, SaveCodec::MaxImageSide);
    CheckImage(r, p.bytes, p.width, p.height);
    p.score = ScoreFromJson(r.Get("score"), r.Path("score"));
    p.actMadeIn = static_cast<SerializedHistoricalPainting::Act>(
        r.Int("actMadeIn", static_cast<int32_t>(SerializedHistoricalPainting::Act::Unknown),
              static_cast<int32_t>(SerializedHistoricalPainting::Act::Act3)));
    p.isLandscape = r.Bool("isLandscape");
    p.price = r.Int("price");
    p.wasSold = r.Bool("wasSold");
    return p;
}

json ToJson(const SingleFireNotification& n) {
    json j = Record("SingleFireNotification");
    j["guid"] = n.guid;
    j["hasTriggered"] = n.hasTriggered;
    return j;
}

SingleFireNotification HintFromJson(const json& j, const std::string& path) {
    RecordReader r(j, "SingleFireNotification", path);
    return SingleFireNotification{r.String("guid"), r.Bool("hasTriggered")};
}

} // namespace

// ---------------------------------------------------------------------------------------

json SaveCodec::ToJson(const SaveData& d) {
    json j = Record("SaveData");
    j["CanContinue"] = d.CanContinue;
    j["money"] = d.money;
    j["fame"] = d.fame;
    j["sceneName"] = d.sceneName;
    j["easelPainting"] = bm::ToJson(d.easelPainting);
    json scene = json::array();
    for (const auto& p : d.scenePaintings) scene.push_back(bm::ToJson(p));
    j["scenePaintings"] = std::move(scene);
    json history = json::array();
    for (const auto& p : d.historicalPaintings) history.push_back(bm::ToJson(p));
    j["historicalPaintings"] = std::move(history);
    j["sprayToolUnlocked"] = d.sprayToolUnlocked;
    j["lazyToolUnlocked"] = d.lazyToolUnlocked;
    if (d.Hints) {
        json hints = json::array();
        for (const auto& h : *d.Hints) hints.push_back(bm::ToJson(h));
        j["Hints"] = std::move(hints);
    } else {
        j["Hints"] = nullptr;
    }
    return j;
}

Result<SaveData> SaveCodec::FromJson(const json& j) {
    try {
        RecordReader r(j, "SaveData", "");
        SaveData d;
        d.CanContinue = r.Bool("CanContinue");
        d.money = r.Int("money");
        d.fame = r.Floats("fame", MaxFame);
        d.sceneName = r.String("sceneName");
        d.easelPainting = EaselPaintingFromJson(r.Get("easelPainting"), "easelPainting");
        const json& scene = r.Array("scenePaintings", MaxSceneSlots);
        d.scenePaintings.reserve(scene.size());
        for (size_t i = 0; i < scene.size(); ++i) d.scenePaintings.push_back(PaintingFromJson(scene[i], Index("scenePaintings", i)));
        const json& history = r.Array("historicalPaintings", SaveData::MaxHistoricalPaintings);
        d.historicalPaintings.reserve(history.size());
        for (size_t i = 0; i < history.size(); ++i)
            d.historicalPaintings.push_back(HistoricalPaintingFromJson(history[i], Index("historicalPaintings", i)));
        d.sprayToolUnlocked = r.Bool("sprayToolUnlocked");
        d.lazyToolUnlocked = r.Bool("lazyToolUnlocked");
        if (!r.IsNull("Hints")) {
            const json& hints = r.Array("Hints", MaxHints);
            d.Hints.emplace();
            d.Hints->reserve(hints.size());
            for (size_t i = 0; i < hints.size(); ++i) d.Hints->push_back(HintFromJson(hints[i], Index("Hints", i)));
        }
        return d;
    } catch (const FormatError& e) {
        return Status::Error(e.what());
    }
}

Result<json> SaveCodec::ParseCbor(std::span<const uint8_t> bytes) {
    LimitedDomBuilder builder;
    bool ok = json::sax_parse(bytes.begin(), bytes.end(), &builder, nlohmann::json::input_format_t::cbor, true);
    if (!ok) return Status::Error(builder.error.empty() ? std::string("not a CBOR document") : builder.error);
    return std::move(builder.root);
}

std::vector<uint8_t> SaveCodec::Encode(const SaveData& data) { return json::to_cbor(ToJson(data)); }

Result<SaveData> SaveCodec::Decode(std::span<const uint8_t> bytes) {
    auto parsed = ParseCbor(bytes);
    if (!parsed) return parsed.status();
    return FromJson(*parsed);
}

} // namespace bm

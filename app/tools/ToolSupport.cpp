/*
 * Gives the command-line tools their common ground: failure reporting, a throwaway data folder,
 * strict number parsing and the JSON form of a score. ScoreToJson and ScoreFromJson use the same
 * keys, so what one writes the other can read. Parsing functions return a failure and print
 * nothing; the command decides on the exit code and passes it to Report.
 */
#include "app/tools/ToolSupport.h"

#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"
#include "game/evaluation/ColorIndex.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace bm::tools {

// The length is passed with %.*s because a string_view need not end in a null character.
int Report(std::string_view command, const CommandFailure& failure) {
    std::fprintf(stderr, "brushmonger %.*s: %s\n", static_cast<int>(command.size()), command.data(), failure.message.c_str());
    return failure.exitCode;
}

// On failure path_ stays empty and the data path is left alone. Callers must check ok() before
// going on, and the destructor then has nothing to remove.
ScratchDataFolder::ScratchDataFolder() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "brushmonger-tool-XXXXXX").string();
    // mkdtemp replaces the six X's in the string's own buffer, so pattern holds the real folder
    // name afterwards. ec is tested first, so no folder is made when the temporary directory is
    // unknown.
    if (ec || !mkdtemp(pattern.data())) return;
    path_ = pattern;
    Paths::SetPersistentDataPath(path_.string());
}

ScratchDataFolder::~ScratchDataFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    // The error code form keeps a failed removal from throwing out of the destructor; the failure
    // is ignored.
    std::filesystem::remove_all(path_, ec);
}

std::optional<double> ParseNumber(std::string_view text) {
    const std::string s(text);
    char* end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    // The whole text must be consumed: "0.5x" stops at the x and gives none. Empty text needs its
    // own test, since strtod then also ends at the terminator. The last test refuses "nan", "inf"
    // and overflows such as "1e999".
    if (s.empty() || !end || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// For example, 0.1f widened directly would print as 0.10000000149011612, but goes through the text
// "0.1" and prints as 0.1.
nlohmann::ordered_json FloatJson(float value) {
    // fmt writes the shortest text that reads back as this float; as a double that text is
    // exact, and the JSON writer keeps it.
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

nlohmann::ordered_json ScoreToJson(const PaintingScore& s) {
    nlohmann::ordered_json j;
    j["valid"] = s.valid;
    j["originality"] = FloatJson(s.originality);
    j["colorComplexity"] = FloatJson(s.colorComplexity);
    j["complementaryColor"] = FloatJson(s.complementaryColor);
    j["brushLength"] = FloatJson(s.brushLength);
    j["brushTime"] = FloatJson(s.brushTime);
    j["brushVelocity"] = FloatJson(s.brushVelocity);
    j["timeSpent"] = FloatJson(s.timeSpent);
    j["brushStrokes"] = FloatJson(s.brushStrokes);
    j["basePrice"] = FloatJson(s.basePrice);
    j["name"] = s.name;
    nlohmann::ordered_json shares = nlohmann::ordered_json::array();
    for (float d : s.colorDominance) shares.push_back(FloatJson(d));
    j["colorDominance"] = std::move(shares);
    j["frameLevel"] = s.frameLevel;
    return j;
}

Result<PaintingScore> ScoreFromJson(const nlohmann::json& doc) {
    if (!doc.is_object()) return Status::Error("the score is not a JSON object");
    PaintingScore s;
    // An absent key is no error and leaves the field as it was, which the basePrice default below
    // depends on.
    auto number = [&](const char* key, float& out) -> Status {
        auto it = doc.find(key);
        if (it == doc.end()) return Status::Ok();
        if (!it->is_number() || !std::isfinite(it->get<double>())) return Status::Error(fmt::format("\"{}\" is not a number", key));
        out = it->get<float>();
        return Status::Ok();
    };
    if (auto it = doc.find("valid"); it != doc.end()) {
        if (!it->is_boolean()) return Status::Error("\"valid\" is not true or false");
        s.valid = it->get<bool>();
    }
    for (auto [key, field] : {std::pair{"originality", &s.originality}, {"colorComplexity", &s.colorComplexity},
                              {"complementaryColor", &s.complementaryColor}, {"brushLength", &s.brushLength},
                              {"brushTime", &s.brushTime}, {"brushVelocity", &s.brushVelocity},
                              {"timeSpent", &s.timeSpent}, {"brushStrokes", &s.brushStrokes}})
        if (Status st = number(key, *field); !st) return st;
    // Set after the loop, because timeSpent must have been read: 90 gives 60. A basePrice in the
    // document then replaces it.
    s.basePrice = s.timeSpent / 1.5f;
    if (Status st = number("basePrice", s.basePrice); !st) return st;
    if (auto it = doc.find("name"); it != doc.end()) {
        if (!it->is_string()) return Status::Error("\"name\" is not a string");
        s.name = it->get<std::string>();
    }
    auto shares = doc.find("colorDominance");
    if (shares == doc.end() || !shares->is_array() || shares->size() != static_cast<size_t>(ColorIndex::Count))
        return Status::Error(fmt::format("\"colorDominance\" must hold {} shares", ColorIndex::Count));
    for (const nlohmann::json& d : *shares) {
        if (!d.is_number() || !std::isfinite(d.get<double>())) return Status::Error("\"colorDominance\" holds something that is not a number");
        s.colorDominance.push_back(d.get<float>());
    }
    if (auto it = doc.find("frameLevel"); it != doc.end()) {
        // Checked in 64 bits before narrowing to int32_t. A value written as 3.0 is refused too,
        // since JSON parsing makes it a floating-point number.
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > INT32_MAX)
            return Status::Error("\"frameLevel\" is not a whole number at least 0");
        s.frameLevel = static_cast<int32_t>(it->get<int64_t>());
    }
    return s;
}

Result<std::string> ReadInputFile(const std::string& path, std::string_view what) {
    // Tested apart from reading, so a wrong path and an unreadable file get different messages.
    if (!FileExists(path)) return Status::Error(fmt::format("the {} {} does not exist", what, path));
    auto text = ReadTextFile(path);
    if (!text) return Status::Error(fmt::format("cannot read the {} {}", what, path));
    return text;
}

} // namespace bm::tools

#include "engine/data/JsonText.h"

#include <algorithm>

namespace bm {

namespace {

// nlohmann's own text opens with "[json.exception.parse_error.101] parse error at line L,
// column C: " (its column counts bytes); keep only what follows.
std::string_view JsonSyntaxProblem(std::string_view what) {
    size_t column = what.find("column ");
    size_t colon = column == std::string_view::npos ? std::string_view::npos : what.find(": ", column);
    return colon == std::string_view::npos ? what : what.substr(colon + 2);
}

} // namespace

Result<nlohmann::json> ParseJsonText(std::string_view text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is 1-based: the character the parser stopped at (one past the end at the end of input).
        const size_t at = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
        const std::string_view before = text.substr(0, at);
        const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
        const size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
        size_t column = 1;
        for (size_t i = lineStart; i < at; ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
        return Status::Error("not valid JSON: line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                             std::string(JsonSyntaxProblem(e.what())));
    } catch (const nlohmann::json::exception& e) {
        return Status::Error(std::string("not valid JSON: ") + e.what());
    }
}

} // namespace bm

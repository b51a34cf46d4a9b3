#pragma once
// ParseJsonText: parses a whole JSON document. A document that is not valid JSON fails with
// where the syntax error is, so that a person can find it in the file:
//
//   auto doc = ParseJsonText(text);
//   if (!doc) return Status::Error(file + ": (root): " + doc.message());
//   // "...: (root): not valid JSON: line 3, column 8: syntax error while parsing value - invalid literal"
//
// Lines and columns count from 1; a column counts characters (UTF-8 code points), not bytes.

#include "engine/core/Status.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace bm {

Result<nlohmann::json> ParseJsonText(std::string_view text);

} // namespace bm

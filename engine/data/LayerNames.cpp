/*
 * Reads the file as text and passes it with its name to LayerMask::Parse, returning either step's
 * failure unchanged.
 */
#include "engine/data/LayerNames.h"

#include "engine/core/LayerMask.h"
#include "engine/data/FileUtil.h"

namespace bm {

Status LoadLayerNames(const std::string& file) {
    Result<std::string> text = ReadTextFile(file);
    if (!text) return text.status();
    return LayerMask::Parse(*text, file);
}

} // namespace bm

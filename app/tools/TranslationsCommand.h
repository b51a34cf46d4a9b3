#pragma once
// brushmonger translations [--out FILE] [--assets DIR]: the English language file of the
// game, written from its data: every translatable text of every scene and resource
// template (as the data holds it) and the keys the code looks up directly (with their texts
// from the current English file), sorted by key. To stdout without --out. See kTranslationsUsage.

namespace bm::tools {

// `argv[0]` is "translations". Returns the process exit code (0, 1 internal, 2 bad input).
int TranslationsCommand(int argc, char** argv);

} // namespace bm::tools

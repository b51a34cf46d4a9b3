#pragma once
// brushmonger evaluate CANVAS.png [options]: the game's own evaluation of one canvas (the
// histograms against the default ones and, if given, a store; colour regions over the
// easel's palette; stroke measures; complementary colours), printed as the PaintingScore's
// JSON on stdout. Logs go to stderr. See kEvaluateUsage in the .cpp or --help.

namespace bm::tools {

// `argv[0]` is "evaluate". Returns the process exit code (0, 1 internal, 2 bad input).
int EvaluateCommand(int argc, char** argv);

} // namespace bm::tools

#pragma once
// brushmonger judge SCORE.json --taste CLASS-OR-ASSET --fame F [options]: one customer
// taste's verdict on a score (what `brushmonger evaluate` prints), as JSON on stdout: whether
// it buys, the failed criteria's line arrays, the line said (chosen with the seed), the bid
// before and after the persona's fame curve, and the fame gain. `judge --list` lists every
// taste class with its assets. Logs go to stderr. See kJudgeUsage in the .cpp or --help.

namespace bm::tools {

// `argv[0]` is "judge". Returns the process exit code (0, 1 internal, 2 bad input).
int JudgeCommand(int argc, char** argv);

} // namespace bm::tools

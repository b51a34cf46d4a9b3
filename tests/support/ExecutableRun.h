#pragma once
// RunExecutable: runs the game executable through the shell with its own temporary data and
// config folders and a log file, and returns its exit code, what it printed (stdout and
// stderr together) and the log file's text.
//
//   ExecutableRun r = RunExecutable("--headless --frames 3", "SDL_VIDEODRIVER=offscreen");

#include <string>

namespace bm::test {

struct ExecutableRun {
    int exitCode = -1;
    std::string console;
    std::string log;
};

// `args` and `env` (assignments put before the command, or "env -u NAME ...") are shell text.
ExecutableRun RunExecutable(const std::string& args, const std::string& env = "");

} // namespace bm::test

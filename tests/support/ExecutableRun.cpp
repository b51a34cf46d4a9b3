/*
 * Builds one shell command around the game executable, waits for it to end and gathers its results
 * from files in a temporary folder.
 */
#include "tests/support/ExecutableRun.h"
#include "tests/support/TestGame.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace bm::test {
namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

ExecutableRun RunExecutable(const std::string& args, const std::string& env) {
    TempDir dir;
    const std::string d = dir.str();
    std::string cmd = env + " '" BRUSHMONGER_EXECUTABLE "' --data-dir '" + d + "/data' --config-dir '" + d + "/config' --log '" + d +
                      "/run.log' " + args + " >'" + d + "/console.txt' 2>&1";
    int status = std::system(cmd.c_str());
    ExecutableRun r;
    // A process ended by a signal has no exit code and gives -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Both files are read before `dir` goes out of scope with its folder.
    r.console = ReadWhole(d + "/console.txt");
    r.log = ReadWhole(d + "/run.log");
    return r;
}

} // namespace bm::test

#pragma once
// ToolSupport: what the designer's sub-commands of the executable share (brushmonger
// evaluate ..., brushmonger judge ...): exit codes, the one-line failure, a scratch
// persistent-data folder so that the player's own data is never touched, and the JSON form
// of a PaintingScore (keys in the score's field order; floats in their shortest exact text).

#include "engine/core/Status.h"
#include "game/evaluation/PaintingScore.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bm::tools {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;   // an internal failure
constexpr int ExitBadInput = 2; // a missing file, a wrong size, an unknown name, malformed JSON, a bad option

// A failure to report: its exit code and one line.
struct CommandFailure {
    int exitCode = ExitFailed;
    std::string message;
};

// Prints "brushmonger <command>: <message>" to stderr and returns the exit code.
int Report(std::string_view command, const CommandFailure& failure);

// A fresh folder under the system's temporary folder, made the persistent-data folder while
// it lives and removed with its contents afterwards.
class ScratchDataFolder {
public:
    ScratchDataFolder();
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
    bool ok() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A finite number, or none.
std::optional<double> ParseNumber(std::string_view text);
// The float as JSON, written with the fewest digits that read back as the same float.
nlohmann::ordered_json FloatJson(float value);
// Every field of the score, in its declared order.
nlohmann::ordered_json ScoreToJson(const PaintingScore& score);
// A score from its JSON form: every field optional except the 25 colorDominance shares; a
// missing basePrice is timeSpent / 1.5. The message names the first bad field.
Result<PaintingScore> ScoreFromJson(const nlohmann::json& doc);
// The text of a file, or a failure naming it.
Result<std::string> ReadInputFile(const std::string& path, std::string_view what);

} // namespace bm::tools

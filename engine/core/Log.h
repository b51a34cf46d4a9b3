#pragma once
// Log: three levels, one line per message, to stderr, an optional file and any
// number of capturing sinks (tests). Messages are formatted with fmt ("{}" slots).
// stderr shows warnings and errors unless SetConsoleLevel(LogLevel::Info) asks for all;
// the file and the sinks get every line. Each line ends with exactly one newline.
//
//   Log::Info("Loaded {} objects", n);
//   Log::WarningOnce("Font {}: no glyph U+{:04X}", name, cp);   // a failure met every frame
//   LogCapture cap;  ...  EXPECT_TRUE(cap.Contains("Initializing Singletons"));
//
// Thread-safe: worker threads may log.

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    template <typename... A> static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A> static void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A> static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

    // For failures met again and again (every frame, every keystroke): each distinct text
    // of a level is written the first time only. LogCapture's constructor forgets the texts seen.
    template <typename... A> static void WarningOnce(fmt::format_string<A...> f, A&&... a) { WriteOnce(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A> static void ErrorOnce(fmt::format_string<A...> f, A&&... a) { WriteOnce(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

    static void Write(LogLevel level, std::string_view text);
    static void WriteOnce(LogLevel level, std::string_view text);
    static void ForgetOnceTexts();

    // Also append every line to this file (empty path closes it). Returns false if it cannot be opened.
    static bool SetFile(const std::string& path);
    // Lines below this level (Warning unless set) are not printed to stderr; they still reach
    // the file and the sinks.
    static void SetConsoleLevel(LogLevel level);

    using SinkId = int;
    static SinkId AddSink(std::function<void(const LogLine&)> sink);
    static void RemoveSink(SinkId id);
};

const char* ToString(LogLevel level);

// Collects every line logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True if a line (of the level, if given) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    // Index of the first line containing the text, or -1.
    int IndexOf(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    Log::SinkId id_;
};

} // namespace bm

/*
 * Sends each log line to stderr, an optional file and the registered sinks. All paths share one
 * LogState behind one mutex: Write does the output, and WriteOnce first checks a set of texts
 * already seen. LogCapture is a sink with its own mutex, storing lines from construction until its
 * destructor removes it.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <set>
#include <utility>

namespace bm {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    LogLevel consoleLevel = LogLevel::Warning;
    std::map<int, std::function<void(const LogLine&)>> sinks;
    int nextSink = 1;
    std::set<std::pair<LogLevel, std::string>> written; // by WriteOnce
};

LogState& State() {
    static LogState* state = new LogState(); // never destroyed: logging may happen during static teardown
    return *state;
}

} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    LogState& s = State();
    // Sinks are copied under the lock but called after it is released. The mutex is not recursive,
    // so a sink that logs, or adds or removes sinks, would otherwise deadlock.
    std::vector<std::function<void(const LogLine&)>> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (level >= s.consoleLevel) {
            std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
        }
        if (s.file) {
            std::fprintf(s.file, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
            // Flushed on every line so that the file is up to date even if the process then
            // crashes.
            std::fflush(s.file);
        }
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    // Owns its text, because the view passed in need not outlive this call and sinks may keep the
    // line.
    LogLine line{level, std::string(text)};
    for (auto& sink : sinks) sink(line);
}

void Log::WriteOnce(LogLevel level, std::string_view text) {
    LogState& s = State();
    {
        std::lock_guard lock(s.mutex);
        // emplace reports false when this level and text pair is already present. The same text at
        // another level still counts as new. The lock ends before Write, which takes the same
        // mutex.
        if (!s.written.emplace(level, std::string(text)).second) return;
    }
    Write(level, text);
}

void Log::ForgetOnceTexts() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.written.clear();
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed first, so a failed open leaves no log file at all. Mode "w" empties
    // an existing file.
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "w");
    return s.file != nullptr;
}

void Log::SetConsoleLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

Log::SinkId Log::AddSink(std::function<void(const LogLine&)> sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextSink++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(SinkId id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

LogCapture::LogCapture() {
    // Without this, a WriteOnce text already logged earlier in the process would never reach this
    // capture.
    Log::ForgetOnceTexts();
    id_ = Log::AddSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Takes no lock here: IndexOf locks mutex_, and locking it twice on one thread would deadlock.
bool LogCapture::Contains(std::string_view text) const { return IndexOf(text) >= 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& l : lines_)
        if (l.level == level) ++n;
    return n;
}

int LogCapture::IndexOf(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].text.find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace bm

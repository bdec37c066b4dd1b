// The engine's log: three levels written to one sink (standard error by default).
// Tests swap the sink with a LogCapture and assert on levels and key words.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);

    // Replaces the sink; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

// Captures every log line while it lives, and restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    // Number of entries at the level whose text contains every one of the key words.
    int Count(LogLevel level, std::initializer_list<std::string_view> keywords = {}) const;
    bool Has(LogLevel level, std::initializer_list<std::string_view> keywords = {}) const {
        return Count(level, keywords) > 0;
    }
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    Debug::Sink previous_;
};

}  // namespace engine

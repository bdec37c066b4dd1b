/*
 * Sends log lines of all threads through one sink, or to standard error when it is empty.
 * LogCapture puts its own sink in place while it lives and counts what arrived.
 */
#include "platform/core/debug.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// The sink is shared by worker threads (the path search logs from them), so it is guarded.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}

void Write(LogLevel level, std::string_view text) {
    // Held while the sink runs, and the mutex is not recursive, so a sink must neither log nor
    // replace the sink.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, text);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a null character, hence the explicit length.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

Debug::Sink Debug::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    // The sink holds this, so the destructor has to put the previous one back.
    previous_ = Debug::SetSink(
        [this](LogLevel level, std::string_view text) { entries_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() { Debug::SetSink(std::move(previous_)); }

int LogCapture::Count(LogLevel level, std::initializer_list<std::string_view> keywords) const {
    int n = 0;
    for (const LogEntry& e : entries_) {
        if (e.level != level) continue;
        // Without key words this stays true, and every entry of the level counts.
        bool all = true;
        for (std::string_view k : keywords) {
            if (e.text.find(k) == std::string::npos) {
                all = false;
                break;
            }
        }
        if (all) ++n;
    }
    return n;
}

}  // namespace engine

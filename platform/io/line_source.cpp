#include "platform/io/line_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

struct LineSource::Shared {
    std::mutex mutex;
    std::condition_variable room;
    std::deque<std::string> lines;
    // Lines put first (PushFront), before the stream's.
    std::deque<std::string> front;
    bool closed = false;  // the source is gone: the reader stops at its next line
};

LineSource::LineSource() : shared_(std::make_shared<Shared>()) {}

LineSource::~LineSource() {
    if (ownsFile_ && file_) std::fclose(file_);
    const std::lock_guard lock(shared_->mutex);
    shared_->closed = true;
    shared_->room.notify_all();
}

bool LineSource::ReadLine(std::FILE* in, std::string& line) {
    line.clear();
    bool any = false;
    for (int c; (c = std::fgetc(in)) != EOF;) {
        any = true;
        if (c == '\n') return true;
        // A longer line keeps its first kMaxLine bytes; the rest of it is dropped.
        if (line.size() < kMaxLine) line += static_cast<char>(c);
    }
    return any && !line.empty();
}

void LineSource::ReadLines(std::FILE* in, const std::function<bool(std::string)>& add) {
    for (std::string line; ReadLine(in, line);)
        if (!add(std::move(line))) return;
}

std::unique_ptr<LineSource> LineSource::Threaded(std::function<std::FILE*()> open) {
    auto source = std::make_unique<LineSource>();
    // The reader may still wait on its stream when the game ends; it only holds the shared
    // queue, never the source, and waits while the queue is full so memory stays bounded.
    std::thread([shared = source->shared_, open = std::move(open)] {
        std::FILE* in = open();
        if (!in) return;
        ReadLines(in, [&shared](std::string l) {
            std::unique_lock lock(shared->mutex);
            shared->room.wait(lock, [&] { return shared->closed || shared->lines.size() < kMaxQueued; });
            if (shared->closed) return false;
            shared->lines.push_back(std::move(l));
            return true;
        });
        if (in != stdin) std::fclose(in);
    }).detach();
    return source;
}

std::unique_ptr<LineSource> LineSource::Follow() {
    return Threaded([] { return stdin; });
}

std::unique_ptr<LineSource> LineSource::Open(const std::string& path, std::string& error) {
    const bool standardInput = path == "-";
    const std::string shown = standardInput ? std::string("standard input") : "'" + path + "'";
    // Not blocking, so a FIFO without a writer is looked at instead of waited for.
    const int fd = standardInput ? ::dup(STDIN_FILENO) : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        error = "cannot read the commands " + shown + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        error = "cannot read the commands " + shown + ": a folder, not a file";
        return nullptr;
    }
    if (S_ISREG(st.st_mode)) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        std::FILE* file = ::fdopen(fd, "rb");
        if (!file) {
            error = "cannot read the commands " + shown + ": " + std::strerror(errno);
            ::close(fd);
            return nullptr;
        }
        auto source = std::make_unique<LineSource>();
        source->file_ = file;
        source->ownsFile_ = true;
        return source;
    }
    // A pipe, a FIFO or a device: the reader thread opens it for itself, blocking there (a
    // FIFO's open waits for a writer) and not here.
    ::close(fd);
    if (standardInput) return Follow();
    return Threaded([path] { return std::fopen(path.c_str(), "rb"); });
}

bool LineSource::Next(std::string& line) {
    {
        const std::lock_guard lock(shared_->mutex);
        if (!shared_->front.empty()) {
            line = std::move(shared_->front.front());
            shared_->front.pop_front();
            return true;
        }
        if (!file_) {
            if (shared_->lines.empty()) return false;
            line = std::move(shared_->lines.front());
            shared_->lines.pop_front();
            shared_->room.notify_all();
            return true;
        }
    }
    return ReadLine(file_, line);
}

void LineSource::PushFront(std::string line) {
    const std::lock_guard lock(shared_->mutex);
    shared_->front.push_front(std::move(line));
}

}  // namespace engine

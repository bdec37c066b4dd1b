// LineSource: lines of text from a file, a pipe or the terminal, taken one at a time as a run
// goes (the radio console's commands). Lines of any length or bytes are read safely: a line is
// cut at kMaxLine bytes (the rest of it is dropped), and a stream that never ends or never
// writes costs neither memory nor the run's start.
//
//     std::string error;
//     std::unique_ptr<engine::LineSource> lines = engine::LineSource::Open("commands.txt", error);
//     for (std::string line; lines->Next(line);) Apply(line);   // one a frame in a run
//
// A regular file (also as standard input) is read a line at each Next, on the caller's thread,
// so a run over it repeats exactly. A pipe, a FIFO, a device or the terminal is read by a thread
// of its own, at most kMaxQueued lines ahead of the caller, and Next never waits for it: a FIFO
// without a writer, or a writer that never stops, leaves the run going.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class LineSource {
public:
    static constexpr std::size_t kMaxLine = 1024;
    static constexpr std::size_t kMaxQueued = 64;

    // An empty source (lines come only from PushFront).
    LineSource();
    ~LineSource();
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;

    // The lines of a file ("-": standard input), read as above; none, with an error naming the
    // file, when it is missing, a folder, or cannot be read.
    static std::unique_ptr<LineSource> Open(const std::string& path, std::string& error);
    // Standard input read as it comes (the terminal a player types into).
    static std::unique_ptr<LineSource> Follow();

    // The next line when one is there.
    bool Next(std::string& line);
    // Puts a line before all others.
    void PushFront(std::string line);

    // Reads the lines of a stream, cut as above, handing each to add until add returns false
    // or the stream ends.
    static void ReadLines(std::FILE* in, const std::function<bool(std::string)>& add);
    // The next line of a stream, cut as above; false at its end.
    static bool ReadLine(std::FILE* in, std::string& line);

private:
    struct Shared;
    static std::unique_ptr<LineSource> Threaded(std::function<std::FILE*()> open);

    std::shared_ptr<Shared> shared_;
    // The regular file read at each Next (null for the others).
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
};

}  // namespace engine

// A private X server for the window tests: starts Xvfb on a free display number (Xvfb picks it
// and reports it through a pipe), points DISPLAY at it for this process, and stops it again.
// Each test process starts its own, so tests run in parallel without sharing a display.
#pragma once

#include <string>

namespace testing_support {

class Xvfb {
public:
    // Starts the server with a screen of the given size; ok() says whether it runs.
    explicit Xvfb(int width = 1280, int height = 720);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool ok() const { return pid_ > 0 && !display_.empty(); }
    // ":N", the value DISPLAY has while the server runs.
    const std::string& display() const { return display_; }
    const std::string& error() const { return error_; }

private:
    int pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace testing_support

// RadioConsole: the radio panel driven from a terminal or a command file, one command a line,
// for headless play and tests. It is a front end over the panel's own handlers: `compose` opens
// the composer, a number selects by number, `send` closes the composer (which sends), `back`
// steps back, `grid C R` is a map click on a square, `col N` / `row N` type into the first grid
// row, `preset on|off`, `fast` / `normal` the clock's speed, `show`, `help`, `wait S` (later
// lines wait S seconds of game time), `answer N` (later lines wait until a dialogue offers its
// answers, then answer N goes out) and `quit`. After each panel command it prints the header
// and the rows of the column the step points at. `say PHRASE` speaks to the voice commands by
// the road a spoken phrase takes (recording starts if it is off and the voice mode is on; the
// speech server hears the phrase), and `voice` toggles recording as the record control does.
//
//     RadioConsole console(std::move(lines), stdout);
//     while (running) { engine.Step(); console.Tick(); }   // one command a frame
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/line_source.h"

namespace app {

class RadioConsole {
public:
    RadioConsole(std::unique_ptr<engine::LineSource> source, std::FILE* out);

    // Applies the next command once the mission runs and any wait has passed (one a frame).
    void Tick();
    // A `quit` was read.
    bool quitAsked() const { return quit_; }
    // Applies one command line at once.
    void Apply(const std::string& line);

private:
    void Print(const std::string& text);
    void Show();
    bool SelectNumber(int n);
    void TypeIntoGridField(bool column, const std::string& text);
    // Selects answer n of the dialogue's offer while composing and sends it.
    void Answer(int n);

    std::unique_ptr<engine::LineSource> source_;
    std::FILE* out_;
    bool quit_ = false;
    // Game time before which no further command is applied.
    float waitUntil_ = 0.0f;
    // An `answer` waiting for a dialogue to offer its answers.
    std::optional<int> answer_;
};

}  // namespace app

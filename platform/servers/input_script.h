// InputScript: timed input events read from a JSON file, fed to the input server as if a player
// made them (callsign's --input, tests). The file is a list of events, each at a time in
// seconds of the run's real frame time:
//
//     [ {"time": 0.5, "type": "move", "x": 640, "y": 360},
//       {"time": 0.6, "type": "down", "x": 640, "y": 360, "button": 0},
//       {"time": 0.7, "type": "up", "x": 640, "y": 360},
//       {"time": 1.0, "type": "wheel", "dx": 0, "dy": -1},
//       {"time": 1.2, "type": "keydown", "key": "return"},
//       {"time": 1.3, "type": "keyup", "key": "return"},
//       {"time": 1.5, "type": "text", "text": "Alpha, move to the bridge"},
//       {"time": 2.0, "type": "touchdown", "x": 600, "y": 360, "finger": 1},
//       {"time": 2.1, "type": "touchmove", "x": 560, "y": 360, "finger": 1},
//       {"time": 2.2, "type": "touchup", "x": 560, "y": 360, "finger": 1},
//       {"time": 8.0, "type": "screenshot", "file": "/tmp/map.png"},
//       {"time": 9.0, "type": "quit"} ]
//
// x and y are window pixels from the top left, as in a screenshot; button is 0 (left, the
// default), 1 (right) or 2 (middle); finger is a touch's number, 0 to 1000 (0, the default, is
// the finger the left mouse button also acts as); key is a key name as KeyCodeName gives it; a
// screenshot writes the frame drawn at its time to the PNG file (a relative path from the working
// folder), so one session can picture each of its steps. Events are fed in time order (events of
// the same time in file order) at the start of the first frame whose time reaches theirs.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/io/result.h"
#include "platform/servers/input_server.h"

namespace engine {

struct TimedInputEvent {
    double time = 0.0;
    InputEvent event;
    // Pointer events: their place from the top left, turned into a screen point when fed.
    bool fromTop = false;
    // A screenshot's file; no input event is fed for it.
    std::string screenshotFile;
};

class InputScript {
public:
    // Reads the script; the error names the source, and the line and column or the event.
    static Result<InputScript> Parse(std::string_view text, std::string_view sourceName);
    static Result<InputScript> Load(const std::string& path);

    const std::vector<TimedInputEvent>& events() const { return events_; }
    bool finished() const { return next_ >= events_.size(); }
    // Pushes every event due by time (seconds since the script started) into the server, and
    // keeps the due screenshots for TakeDueScreenshots; the display height turns top-left places
    // into screen points.
    void Feed(double time, float displayHeight, InputServer& server);
    // The files of the screenshots that came due in the Feed calls since the last take.
    std::vector<std::string> TakeDueScreenshots() { return std::exchange(dueScreenshots_, {}); }

private:
    std::vector<TimedInputEvent> events_;
    std::vector<std::string> dueScreenshots_;
    std::size_t next_ = 0;
};

}  // namespace engine

// ContentErrors: faults of the content (a prefab or scene file that cannot be read, a name that
// leaves its folder) found while the game runs rather than when a scene is loaded. Each is one
// text naming the file. Without a reporter it is logged as an error; the executable installs one
// that reports it as it reports load errors, and a run then ends with the status of bad input
// (a played game goes on). The count belongs to the running engine.
//
//     engine::ContentErrors::SetReporter([](const std::string& text) { std::fprintf(stderr, ...); });
//     ...
//     engine::ContentErrors::Report("prefabs/units/x.json: line 1: ...");
//     if (engine::ContentErrors::Count() > 0) return 2;
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/core/engine_static.h"

namespace engine {

class ContentErrors {
public:
    using Reporter = std::function<void(const std::string& text)>;

    // Counts the fault and hands it to the reporter (or logs it as an error).
    static void Report(const std::string& text);
    // Faults reported in this engine.
    static std::size_t Count();
    // The reporter of this engine's faults; an empty one logs them again.
    static void SetReporter(Reporter reporter);

private:
    struct State {
        std::size_t count = 0;
        Reporter reporter;
    };
    static inline EngineStatic<State> state_;
};

}  // namespace engine

/*
 * Turns a JSON list of timed entries into a script and plays it into an input server. Parse checks
 * the entries in file order and gives up at the first bad one, so there is no partly filled
 * script; what it accepts is sorted by time. Feed then walks the sorted list with next_, which
 * only moves forward, so each entry is played once and the caller passes times that grow.
 * Screenshots go to a list of their own instead of the server.
 */
#include "platform/servers/input_script.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/io/file_system.h"
#include "platform/io/json_util.h"

namespace engine {
namespace {

struct Kind {
    std::string_view name;
    InputEventKind kind;
};

// The type words that make an input event. "screenshot" is not among them because it makes none;
// Parse handles it before searching this table.
constexpr Kind kKinds[] = {
    {"move", InputEventKind::PointerMove}, {"down", InputEventKind::PointerDown},
    {"up", InputEventKind::PointerUp},     {"wheel", InputEventKind::Wheel},
    {"keydown", InputEventKind::KeyDown},  {"keyup", InputEventKind::KeyUp},
    {"text", InputEventKind::Text},        {"quit", InputEventKind::Quit},
    {"touchdown", InputEventKind::TouchDown}, {"touchmove", InputEventKind::TouchMove},
    {"touchup", InputEventKind::TouchUp},
};

// A finite number field; "" when it is fine, else what is wrong with it.
std::string Number(const nlohmann::json& j, const char* key, bool required, double& out) {
    const auto it = j.find(key);
    // A missing optional field leaves out untouched, so the value the caller put there beforehand
    // acts as the default.
    if (it == j.end()) return required ? fmt::format("'{}' is missing", key) : "";
    // The type is tested first because get<double> throws on a value that is not a number.
    if (!it->is_number() || !std::isfinite(it->get<double>())) return fmt::format("'{}' is not a finite number", key);
    out = it->get<double>();
    return "";
}

}  // namespace

Result<InputScript> InputScript::Parse(std::string_view text, std::string_view sourceName) {
    Result<nlohmann::json> parsed = JsonUtil::ParseUnordered(text, sourceName);
    if (!parsed) return Error{parsed.error()};
    const nlohmann::json& list = *parsed;
    if (!list.is_array()) return Error{fmt::format("{}: expected a list of input events", sourceName)};
    InputScript script;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& j = list[i];
        const auto fail = [&](const std::string& what) {
            // Entries are counted from 1 in messages: list[0] is reported as input event 1.
            return Error{fmt::format("{}: input event {}: {}", sourceName, i + 1, what)};
        };
        if (!j.is_object()) return fail("expected an object");
        TimedInputEvent t;
        if (std::string e = Number(j, "time", true, t.time); !e.empty()) return fail(e);
        if (t.time < 0) return fail("'time' is negative");
        const auto type = j.find("type");
        if (type == j.end() || !type->is_string()) return fail("'type' is missing or not a text");
        if (type->get<std::string>() == "screenshot") {
            const auto file = j.find("file");
            if (file == j.end() || !file->is_string() || file->get<std::string>().empty())
                return fail("'file' is missing or not a text");
            t.screenshotFile = file->get<std::string>();
            script.events_.push_back(std::move(t));
            continue;
        }
        const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                       [&](const Kind& k) { return k.name == type->get<std::string>(); });
        if (kind == std::end(kKinds)) return fail(fmt::format("unknown type '{}'", type->get<std::string>()));
        t.event.kind = kind->kind;
        switch (t.event.kind) {
            case InputEventKind::PointerMove:
            case InputEventKind::PointerDown:
            case InputEventKind::PointerUp:
            case InputEventKind::TouchDown:
            case InputEventKind::TouchMove:
            case InputEventKind::TouchUp: {
                // Decides which optional field is read below. The other one is ignored and stays
                // 0, so a "button" on a touch entry has no effect.
                const bool touch = t.event.kind == InputEventKind::TouchDown ||
                                   t.event.kind == InputEventKind::TouchMove || t.event.kind == InputEventKind::TouchUp;
                double x = 0, y = 0, button = 0, finger = 0;
                for (auto [key, out] : {std::pair{"x", &x}, std::pair{"y", &y}}) {
                    if (std::string e = Number(j, key, true, *out); !e.empty()) return fail(e);
                }
                if (touch) {
                    if (std::string e = Number(j, "finger", false, finger); !e.empty()) return fail(e);
                    // The floor test refuses fractions such as 1.5 before the cast to int would
                    // cut them off. The upper limit also keeps scripted fingers clear of the
                    // wheel's pinch fingers, which start at 1000001.
                    if (finger != std::floor(finger) || finger < 0 || finger > 1000)
                        return fail("'finger' is not a whole number from 0 to 1000");
                } else {
                    if (std::string e = Number(j, "button", false, button); !e.empty()) return fail(e);
                    if (button != 0 && button != 1 && button != 2) return fail("'button' is not 0, 1 or 2");
                }
                t.event.position = {static_cast<float>(x), static_cast<float>(y)};
                t.event.button = static_cast<int>(button);
                t.event.finger = static_cast<int>(finger);
                // The display height is not known while parsing, so y stays measured from the top
                // until Feed flips it.
                t.fromTop = true;
                break;
            }
            case InputEventKind::Wheel: {
                double dx = 0, dy = 0;
                if (std::string e = Number(j, "dx", false, dx); !e.empty()) return fail(e);
                if (std::string e = Number(j, "dy", false, dy); !e.empty()) return fail(e);
                t.event.wheel = {static_cast<float>(dx), static_cast<float>(dy)};
                break;
            }
            case InputEventKind::KeyDown:
            case InputEventKind::KeyUp: {
                const auto key = j.find("key");
                if (key == j.end() || !key->is_string()) return fail("'key' is missing or not a text");
                const std::optional<KeyCode> code = KeyCodeFromName(key->get<std::string>());
                if (!code) return fail(fmt::format("unknown key '{}'", key->get<std::string>()));
                t.event.key = *code;
                break;
            }
            case InputEventKind::Text: {
                const auto typed = j.find("text");
                if (typed == j.end() || !typed->is_string()) return fail("'text' is missing or not a text");
                t.event.text = typed->get<std::string>();
                break;
            }
            case InputEventKind::Quit:
                break;
        }
        script.events_.push_back(std::move(t));
    }
    // Feed stops at the first entry that is not yet due, so the list must be in time order. The
    // sort is stable: a down and an up both at 0.5 keep their order from the file.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const TimedInputEvent& a, const TimedInputEvent& b) { return a.time < b.time; });
    return script;
}

Result<InputScript> InputScript::Load(const std::string& path) {
    Result<std::string> text = FileSystem::ReadAllText(path);
    if (!text) return Error{text.error()};
    return Parse(*text, path);
}

void InputScript::Feed(double time, float displayHeight, InputServer& server) {
    // The small slack absorbs rounding in a summed clock: ten frames of 0.1 add up to
    // 0.9999999999999999, and an entry at 1.0 is still due then. One call can play several entries
    // if a frame was long.
    while (next_ < events_.size() && events_[next_].time <= time + 1e-9) {
        // next_ moves on before the screenshot branch, whose continue would otherwise meet the
        // same entry again.
        const TimedInputEvent& due = events_[next_++];
        if (!due.screenshotFile.empty()) {
            dueScreenshots_.push_back(due.screenshotFile);
            continue;
        }
        // Works on a copy, so the flip below leaves the stored entry as it was parsed.
        InputEvent e = due.event;
        // With a height of 720, a y of 100 from the top becomes 620 from the bottom.
        if (due.fromTop) e.position.y = displayHeight - e.position.y;
        server.Push(std::move(e));
    }
}

}  // namespace engine

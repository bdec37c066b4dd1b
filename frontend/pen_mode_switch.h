// PenModeSwitch: the map pen's two tools, drawing and erasing, each with its colour and brush
// size. The HUD view switcher enters and leaves them through the static operations (one switch
// per mission scene, registered at start); entering a tool gives the pen its colour and size
// and the pointer that tool's cursor. Draw entries are counted from the start of the scene, and
// ReportDrawCount hands the count to the analytics channel as "<mission name object>%<count>".
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace game {

class PenModeSwitch : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<PenModeSwitch>> instance;
    static inline engine::EngineStatic<int> drawCounter = 0;

    int drawSize = 5;
    engine::Color drawColour{0, 0, 0, 1};
    int eraseSize = 5;
    engine::Color eraseColour{0, 0, 0, 0};
    bool drawOn = false;
    bool eraseOn = false;
    engine::Event<> onDrawEntered;
    engine::Event<std::string> onReport;

    template <class V>
    void Fields(V& v) {
        v("drawSize", drawSize);
        v("drawColour", drawColour);
        v("eraseSize", eraseSize);
        v("eraseColour", eraseColour);
        v("onDrawEntered", onDrawEntered);
        v("onReport", onReport);
    }

    // Each logs an error without an instance. EnterDraw: draw on, the pen takes the draw colour
    // and size, onDrawEntered, the count goes up, the draw cursor. ExitDraw: draw off, the
    // cursor back. EnterErase and ExitErase likewise with the erase tool, without event or count.
    static void EnterDraw();
    static void ExitDraw();
    static void EnterErase();
    static void ExitErase();
    // onReport with the mission name's object text ("<asset name> (TextObject)"), "%" and the
    // draw count.
    void ReportDrawCount();

protected:
    void Start() override;

private:
    static PenModeSwitch* Instance(const char* operation);
};

}  // namespace game

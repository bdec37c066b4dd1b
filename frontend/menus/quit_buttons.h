// QuitButtons: the quit action of the menus. A press raises onQuit, then either loads the news
// scene (when showNewsFirst is set and the player has not switched the news off; the news panel
// quits later through QuitNow) or quits at once: the profile and the settings written, state
// flag 4 cleared, the application asked to stop.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class QuitButtons : public engine::Behaviour {
public:
    engine::Event<> onQuit;
    bool showNewsFirst = false;
    std::string newsSceneName = "news";

    template <class V>
    void Fields(V& v) {
        v("onQuit", onQuit);
        v("showNewsFirst", showNewsFirst);
        v("newsSceneName", newsSceneName);
    }

    // The profile and the configuration file written, flag 4 cleared, the application quits.
    static void QuitNow();
    void OnQuitPressed();
    // Sets state flag 4 (the editor then makes no extra scene object).
    void SetFlag4();
};

}  // namespace game

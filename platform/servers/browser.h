// Browser: opens web pages in the system's browser through the display server (the window
// driver hands the address to the system; the headless driver records it). Only http and https
// addresses are opened: anything else (a script, a local file, a program's scheme) is refused
// with a warning, whoever typed it.
//
//     engine::Browser::OpenURL("https://example.org/news");
#pragma once

#include <string>

namespace engine {

class Browser {
public:
    // True when the address was handed on.
    static bool OpenURL(const std::string& url);
};

}  // namespace engine

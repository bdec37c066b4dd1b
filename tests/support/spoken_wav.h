// Speaks a text into a WAV file with the espeak-ng program, for the tests and the benchmark that
// feed synthetic speech to the recogniser. The voice is an espeak-ng voice name with an optional
// variant ("en-us+klatt2"), the rate in words per minute.
#pragma once

#include <cstdlib>
#include <string>

namespace testing_support {

// False when espeak-ng is missing or fails.
inline bool SpeakToWav(const std::string& text, const std::string& voice, int rate, const std::string& wavPath) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    quoted += "'";
    const std::string command = "espeak-ng -v '" + voice + "' -s " + std::to_string(rate) + " -w '" + wavPath + "' " +
                                quoted + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace testing_support

// IntAndString: one number word of the voice commands -- a number and the texts that mean it
// ("one", "1"). The texts are compared as written, so they are written in lower case.
//
//     {"number": 1, "myStrings": ["one", "1"]}
#pragma once

#include <string>
#include <vector>

namespace game {

struct IntAndString {
    int number = 0;
    std::vector<std::string> myStrings;

    template <class V>
    void Fields(V& v) {
        v("number", number);
        v("myStrings", myStrings);
    }
};

}  // namespace game

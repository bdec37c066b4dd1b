// NewsList and NewsItem: the news list the menu shows when the player quits -- a header, the
// header's link, and one row per item (a name, which names the item's icon, and a web link that
// may be empty). Lists come from JSON (keys named as the fields) that a server or an older run
// wrote, so reading one checks every type and a list that does not fit is an error value.
//
//     engine::Result<NewsList> list = ParseNewsList(text);
//     const std::string icon = NewsIconFileName(list->items[0].name);   // "Night_patrol.png"
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/io/result.h"

namespace game {

struct NewsItem {
    std::string name;
    std::string url;
};

struct NewsList {
    std::string header;
    std::string link;
    // Carried by the list; read by nothing.
    float number = 0.0f;
    std::vector<NewsItem> items;
};

// The list in the JSON text, or what does not fit (not JSON, a field of another type).
engine::Result<NewsList> ParseNewsList(std::string_view json);

// The name reduced to letters, digits, '-' and '_' (every other byte becomes '_'), at most 64
// bytes, "_" when empty: what an item's name may contribute to a file name, whatever a server sent.
std::string SafeNewsName(std::string_view name);
// The icon file of an item: its safe name + ".png".
std::string NewsIconFileName(std::string_view name);

}  // namespace game

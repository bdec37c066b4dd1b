/*
 * Turns a news list's JSON text into a NewsList or an error value, and an item's name into a file
 * name. Parsing stops at the first thing that does not fit and the half-filled list is dropped, so
 * a caller gets a whole list or none.
 */
#include "frontend/news/news_list.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

// A missing or null key gives an empty string; any other non-string type throws, which
// ParseNewsList catches and turns into its error value.
std::string Text(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    return it->get<std::string>();  // throws on another type
}

}  // namespace

engine::Result<NewsList> ParseNewsList(std::string_view json) {
    try {
        const nlohmann::json root = nlohmann::json::parse(json);
        if (!root.is_object()) return engine::Error{"the news list is not a JSON object"};
        NewsList list;
        list.header = Text(root, "header");
        list.link = Text(root, "link");
        if (const auto n = root.find("number"); n != root.end() && !n->is_null()) list.number = n->get<float>();
        if (const auto items = root.find("items"); items != root.end() && !items->is_null()) {
            if (!items->is_array()) return engine::Error{"the news list's items are not an array"};
            for (const nlohmann::json& item : *items) {
                if (!item.is_object()) return engine::Error{"a news item is not a JSON object"};
                list.items.push_back({Text(item, "name"), Text(item, "url")});
            }
        }
        return list;
    } catch (const nlohmann::json::exception& e) {
        return engine::Error{std::string("the news list cannot be read: ") + e.what()};
    }
}

std::string SafeNewsName(std::string_view name) {
    constexpr std::size_t kMaxBytes = 64;
    std::string out;
    for (const char ch : name) {
        // One byte in gives one byte out, so "a b" and "a/b" both become "a_b" and share an icon
        // file name, and a two-byte UTF-8 letter becomes "__".
        if (out.size() == kMaxBytes) break;
        const bool safe = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                          ch == '-' || ch == '_';
        out.push_back(safe ? ch : '_');
    }
    return out.empty() ? "_" : out;
}

std::string NewsIconFileName(std::string_view name) { return SafeNewsName(name) + ".png"; }

}  // namespace game

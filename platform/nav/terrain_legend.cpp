/*
 * Turns a JSON legend and a terrain picture into a GridGraph, looking up each pixel's node by its
 * packed colour. ReadGridGraph loads the legend, decodes the picture, reorders its rows and hands
 * the bytes to BuildGridGraph; LoadGridGraph wraps that for callers who want the error logged
 * instead of returned. Parsing tolerates bad fields and entries, which are logged and left out,
 * but gives nothing when the text is not a JSON object. Tag names have to be parsed before the
 * terrain entries and the default, because both may refer to tags by name.
 */
#include "platform/nav/terrain_legend.h"

#include <cmath>
#include <map>
#include <unordered_map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/debug.h"
#include "platform/core/type_registry.h"
#include "platform/io/file_system.h"
#include "platform/io/json_util.h"
#include "platform/io/texture2d.h"

namespace engine::nav {

namespace {

using nlohmann::json;

// Accepts both letter cases, so "#C8C8A0" and "#c8c8a0" parse to the same bytes.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// "#RRGGBB" to its three bytes.
std::optional<std::array<std::uint8_t, 3>> ParseColour(const std::string& text) {
    // The length test comes first and makes the fixed indices below valid; short forms such as
    // "#fff" are refused here.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::array<std::uint8_t, 3> rgb{};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto hi = HexDigit(text[1 + 2 * i]);
        const auto lo = HexDigit(text[2 + 2 * i]);
        if (!hi || !lo) return std::nullopt;
        // The first digit of a pair is the high half: "c8" gives 12 * 16 + 8 = 200, so "#c8c8a0"
        // becomes 200, 200, 160.
        rgb[i] = static_cast<std::uint8_t>(*hi * 16 + *lo);
    }
    return rgb;
}

// Packs a colour as 0x00RRGGBB. The top byte stays zero, which BuildGridGraph relies on for a
// marker value that no pixel can produce. The parser and the builder must pack alike or lookups
// would miss.
std::uint32_t Key(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
}

struct Reader {
    // A view, not a copy: the source name has to outlive the reader, which holds as long as the
    // reader stays local to Parse.
    std::string_view source;

    void Error(const std::string& place, const std::string& what) const {
        Debug::LogError(fmt::format("{}: {}: {}", source, place, what));
    }

    // Reads walkable, tag and penalty of a terrain entry or the default; false on a bad field.
    bool ReadNode(const json& entry, const std::string& place, const TerrainLegend& legend, GridNode& node) const {
        // A field that is absent leaves the node's value as the caller set it. Fields are written
        // one by one, so after a false return the node may be half filled and the caller must
        // discard it.
        if (entry.contains("walkable")) {
            if (!entry["walkable"].is_boolean()) {
                Error(place + ".walkable", "expected true or false");
                return false;
            }
            node.walkable = entry["walkable"].get<bool>();
        }
        if (entry.contains("tag")) {
            const json& tag = entry["tag"];
            if (tag.is_number_integer()) {
                // Read at 64 bits and range-checked before the cast to a byte; otherwise 256 would
                // wrap to tag 0 and be accepted.
                const auto value = tag.get<long long>();
                if (value < 0 || value >= kTagCount) {
                    Error(place + ".tag", fmt::format("tag {} is not in 0..31", value));
                    return false;
                }
                node.tag = static_cast<std::uint8_t>(value);
            } else if (tag.is_string()) {
                const std::string name = tag.get<std::string>();
                int found = -1;
                for (int t = 0; t < kTagCount && found < 0; ++t) {
                    // Tags without a name hold an empty string, so an empty name in the file must
                    // not match one of them. When two tags share a name, the lowest number wins.
                    if (!name.empty() && legend.tagNames[static_cast<std::size_t>(t)] == name) found = t;
                }
                if (found < 0) {
                    Error(place + ".tag", fmt::format("\"{}\" is not one of the names in \"tags\"", name));
                    return false;
                }
                node.tag = static_cast<std::uint8_t>(found);
            } else {
                Error(place + ".tag", "expected a tag number or a tag name");
                return false;
            }
        }
        if (entry.contains("penalty")) {
            const json& penalty = entry["penalty"];
            // The type test must precede get. The accepted range is 0 to 4294967295, so the cast
            // below loses nothing.
            if (!penalty.is_number_integer() || penalty.get<long long>() < 0 ||
                penalty.get<long long>() > static_cast<long long>(UINT32_MAX)) {
                Error(place + ".penalty", "expected an unsigned integer");
                return false;
            }
            node.penalty = static_cast<std::uint32_t>(penalty.get<long long>());
        }
        return true;
    }
};

}  // namespace

std::optional<TerrainLegend> TerrainLegend::Parse(std::string_view text, std::string_view sourceName) {
    const Reader reader{sourceName};
    // The project's parser: errors with line and column, and nesting capped like every file's.
    Result<json> parsed = JsonUtil::ParseUnordered(text, sourceName);
    if (!parsed) {
        Debug::LogError(fmt::format("not valid JSON: {}", parsed.error()));
        return std::nullopt;
    }
    json doc = std::move(*parsed);
    if (!doc.is_object()) {
        Debug::LogError(fmt::format("{}: a terrain legend must be a JSON object", sourceName));
        return std::nullopt;
    }

    TerrainLegend legend;
    if (doc.contains("nodeSize")) {
        const json& size = doc["nodeSize"];
        // Checked as the float the grid uses: 1e39 would be infinite, 1e-50 zero.
        const std::optional<float> value = FloatNumber<float>(size);
        if (value && *value > 0.0f) {
            legend.nodeSize = *value;
        } else {
            reader.Error("nodeSize", "expected a positive number; using 1");
        }
    }
    if (doc.contains("origin")) {
        const json& o = doc["origin"];
        // Indexes without checking, so the condition below has to test for an array of three
        // first; its short-circuit keeps this from running on other values.
        const auto at = [&](std::size_t i) { return FloatNumber<float>(o[i]); };
        if (o.is_array() && o.size() == 3 && at(0) && at(1) && at(2)) {
            legend.origin = {*at(0), *at(1), *at(2)};
        } else {
            reader.Error("origin", "expected [x, y, z]; using [0, 0, 0]");
        }
    }
    // This block must stay ahead of "terrain" and "default": ReadNode resolves tag names through
    // legend.tagNames, and a name not yet stored there would be reported as unknown.
    if (doc.contains("tags")) {
        const json& tags = doc["tags"];
        if (!tags.is_array()) {
            reader.Error("tags", "expected an array of tag names");
        } else {
            if (tags.size() > static_cast<std::size_t>(kTagCount)) {
                reader.Error("tags", fmt::format("{} names, but there are only 32 tags; the rest are ignored",
                                                 tags.size()));
            }
            for (std::size_t t = 0; t < tags.size() && t < static_cast<std::size_t>(kTagCount); ++t) {
                if (tags[t].is_string()) {
                    legend.tagNames[t] = tags[t].get<std::string>();
                } else {
                    // The slot keeps its empty name and later names keep their numbers: in
                    // ["Open", 5, "Road"], "Road" is still tag 2.
                    reader.Error(fmt::format("tags[{}]", t), "expected a text");
                }
            }
        }
    }
    if (doc.contains("terrain")) {
        const json& terrain = doc["terrain"];
        if (!terrain.is_array()) {
            reader.Error("terrain", "expected an array of terrain entries");
        } else {
            // Maps a packed colour to its index in the file's array, not in legend.classes. The
            // two differ once an entry has been skipped, and the duplicate message must point into
            // the file.
            std::map<std::uint32_t, std::size_t> seen;
            for (std::size_t i = 0; i < terrain.size(); ++i) {
                const std::string place = fmt::format("terrain[{}]", i);
                const json& entry = terrain[i];
                if (!entry.is_object()) {
                    reader.Error(place, "expected an object; entry skipped");
                    continue;
                }
                if (!entry.contains("color") || !entry["color"].is_string()) {
                    reader.Error(place + ".color", "missing colour \"#RRGGBB\"; entry skipped");
                    continue;
                }
                const auto rgb = ParseColour(entry["color"].get<std::string>());
                if (!rgb) {
                    reader.Error(place + ".color",
                                 fmt::format("\"{}\" is not a colour \"#RRGGBB\"; entry skipped",
                                             entry["color"].get<std::string>()));
                    continue;
                }
                // Starts from a default node, so fields the entry leaves out keep GridNode's own
                // defaults.
                TerrainClass cls{(*rgb)[0], (*rgb)[1], (*rgb)[2], GridNode{}};
                if (!reader.ReadNode(entry, place, legend, cls.node)) {
                    reader.Error(place, "entry skipped");
                    continue;
                }
                const std::uint32_t key = Key(cls.r, cls.g, cls.b);
                // Compares packed bytes rather than text, so the same colour written in another
                // letter case also counts as a duplicate. The first accepted entry wins.
                if (const auto dup = seen.find(key); dup != seen.end()) {
                    reader.Error(place + ".color", fmt::format("{} is already used by terrain[{}]; entry skipped",
                                                               entry["color"].get<std::string>(), dup->second));
                    continue;
                }
                // Recorded only once the entry is accepted: one skipped for a bad tag does not
                // claim its colour, and a later entry may still use it.
                seen.emplace(key, i);
                legend.classes.push_back(cls);
            }
        }
    }
    if (doc.contains("default")) {
        GridNode node;
        if (!doc["default"].is_object()) {
            reader.Error("default", "expected an object; ignored");
        } else if (reader.ReadNode(doc["default"], "default", legend, node)) {
            // Set only when the whole entry was readable. Otherwise fallback stays empty and
            // BuildGridGraph blocks and reports unlisted colours.
            legend.fallback = node;
        } else {
            reader.Error("default", "ignored");
        }
    }
    return legend;
}

std::optional<TerrainLegend> TerrainLegend::Load(const std::string& path) {
    Result<std::string> text = FileSystem::ReadAllText(path);
    if (!text) {
        Debug::LogError(fmt::format("{}: cannot read the terrain legend: {}", path, text.error()));
        return std::nullopt;
    }
    return Parse(*text, path);
}

std::optional<GridGraph> BuildGridGraph(int width, int height, const std::vector<std::uint8_t>& rgba,
                                        const TerrainLegend& legend, std::string_view sourceName) {
    // The signs are tested before the casts, since a negative size would turn into a huge unsigned
    // one. A 2 x 3 picture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        Debug::LogError(fmt::format("{}: terrain picture of {} x {} pixels needs {} bytes of RGBA, got {}",
                                    sourceName, width, height,
                                    static_cast<long long>(width) * static_cast<long long>(height) * 4,
                                    rgba.size()));
        return std::nullopt;
    }
    GridGraph graph(width, height, legend.nodeSize, legend.origin);
    if (graph.nodeCount() == 0) return std::nullopt;  // logged by GridGraph
    for (int t = 0; t < kTagCount; ++t) graph.SetTagName(t, legend.tagNames[static_cast<std::size_t>(t)]);

    std::unordered_map<std::uint32_t, GridNode> byColour;
    // emplace keeps the first class of a colour, the same rule as in Parse, for legends that were
    // filled from code.
    for (const TerrainClass& cls : legend.classes) byColour.emplace(Key(cls.r, cls.g, cls.b), cls.node);
    struct Unknown {
        int column;
        int row;
        std::size_t count;
    };
    // Ordered by packed colour, so the errors come out in the same order on every run.
    std::map<std::uint32_t, Unknown> unknown;
    const GridNode blocked{false, 0, 0};

    // Cannot equal a real key, whose top byte is zero, so the first pixel always does a lookup.
    std::uint32_t lastKey = 0xFFFFFFFFu;  // neighbouring pixels mostly share a colour
    GridNode lastNode;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(column)) * 4u;
            const std::uint32_t key = Key(rgba[at], rgba[at + 1], rgba[at + 2]);
            if (key != lastKey) {
                lastKey = key;
                if (const auto it = byColour.find(key); it != byColour.end()) {
                    lastNode = it->second;
                } else if (legend.fallback) {
                    lastNode = *legend.fallback;
                } else {
                    lastNode = blocked;
                    // Forgetting the key sends the next pixel of this colour through the lookup
                    // again. Without it a run of five equal unknown pixels would be counted as
                    // one.
                    lastKey = 0xFFFFFFFFu;  // count every unknown pixel
                    // try_emplace leaves an existing record alone, so column and row stay those of
                    // the first pixel met while the count grows.
                    auto [entry, fresh] = unknown.try_emplace(key, Unknown{column, row, 0});
                    (void)fresh;
                    ++entry->second.count;
                }
            }
            // Picture rows run downwards and grid rows upwards: with a height of 3, picture row 0
            // becomes grid row 2.
            graph.SetNode({column, height - 1 - row}, lastNode);
        }
    }
    // A grid without a walkable node is refused whole by its reader (ReadGridGraph), in one error.
    if (graph.TraversableCount(kAllTags) == 0) return graph;
    for (const auto& [key, info] : unknown) {
        Debug::LogError(fmt::format("{}: colour #{:06x} (first at pixel {}, {}) is not in the terrain legend; "
                                    "its {} pixels are unwalkable",
                                    sourceName, key, info.column, info.row, info.count));
    }
    return graph;
}

Result<GridGraph> ReadGridGraph(const std::string& terrainPngPath, const std::string& legendPath) {
    const std::optional<TerrainLegend> legend = TerrainLegend::Load(legendPath);
    // Load has already logged the detailed cause; this error only tells the caller which file
    // stopped the map.
    if (!legend) return Error{fmt::format("{}: the terrain legend could not be read", legendPath)};
    Result<Texture2D> picture = Texture2D::LoadFromFile(terrainPngPath);
    if (!picture) return Error{fmt::format("{}: cannot read the terrain picture: {}", terrainPngPath, picture.error())};
    // The texture keeps its bottom row first; the builder takes rows top to bottom.
    const int w = picture->width();
    const int h = picture->height();
    const std::vector<Color32>& pixels = picture->GetPixels32();
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels.size() * 4u);
    // Copies the rows in reverse, and BuildGridGraph reverses them once more, so texture row r
    // ends up as grid row r. With three rows, texture row 2 is copied first, as picture row 0, and
    // becomes grid row 2. Changing one of the two flips alone would mirror the map.
    for (int row = h - 1; row >= 0; --row) {
        for (int x = 0; x < w; ++x) {
            const Color32 c = pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                                     static_cast<std::size_t>(x)];
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    std::optional<GridGraph> grid = BuildGridGraph(w, h, rgba, *legend, terrainPngPath);
    if (!grid) return Error{fmt::format("{}: the terrain picture gives no grid", terrainPngPath)};
    // BuildGridGraph still returns such a grid, and without its per-colour errors, so the refusal
    // has to happen here.
    if (grid->TraversableCount(kAllTags) == 0)
        return Error{fmt::format("{}: the map has no walkable node (every colour is unwalkable or missing from "
                                 "the legend {})",
                                 terrainPngPath, legendPath)};
    return std::move(*grid);
}

// For callers that need no error text: the error is logged here and an empty optional tells them
// it failed.
std::optional<GridGraph> LoadGridGraph(const std::string& terrainPngPath, const std::string& legendPath) {
    Result<GridGraph> grid = ReadGridGraph(terrainPngPath, legendPath);
    if (!grid) {
        Debug::LogError(grid.error());
        return std::nullopt;
    }
    return std::move(*grid);
}

}  // namespace engine::nav

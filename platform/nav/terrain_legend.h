// A map's terrain legend: which colour of its terrain picture means which kind of ground
// (walkable or not, tag, penalty), the tag names, and where the grid lies in the world. With
// it a terrain picture becomes a GridGraph, one node per pixel, so maps are content.
//
// Legend file (JSON):
//   { "nodeSize": 2.0,                 optional, world units per node (pixel), default 1
//     "origin": [0, 0, 0],             optional, world corner of the picture's bottom-left pixel
//     "tags": ["Open", "Road", ...],   optional, names of tags 0, 1, ... (at most 32)
//     "terrain": [ { "color": "#c8c8a0", "tag": "Open", "penalty": 1 },
//                  { "color": "#2060c0", "walkable": false } ],
//     "default": { "walkable": false } }  optional, for colours missing from "terrain"
// An entry's "tag" is a number 0..31 or one of the names in "tags" (default 0); "walkable"
// defaults to true and "penalty" (an unsigned integer) to 0. Colours match on red, green and
// blue exactly; alpha is ignored.
//
// Picture orientation: the top row of the picture is the far (largest z) row of the grid, as
// a map is drawn with north up; pixel (column c, row r) of an h-row picture is node (c, h-1-r).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vector.h"
#include "platform/io/result.h"
#include "platform/nav/grid_graph.h"

namespace engine::nav {

struct TerrainClass {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    GridNode node;
};

struct TerrainLegend {
    float nodeSize = 1.0f;
    Vector3 origin{};
    std::array<std::string, kTagCount> tagNames{};
    std::vector<TerrainClass> classes;
    std::optional<GridNode> fallback;  // the "default" entry

    // Reads a legend from JSON text. Errors name `sourceName` and the place in the file. Text
    // that is not a JSON object gives none; a bad entry or field is logged and skipped.
    static std::optional<TerrainLegend> Parse(std::string_view json, std::string_view sourceName);
    // Reads a legend file; an unreadable file is logged and gives none.
    static std::optional<TerrainLegend> Load(const std::string& path);
};

// Builds the grid from RGBA8 pixels, rows top to bottom (4 bytes a pixel). Pixels whose colour
// the legend lacks take the legend's default, or without one become unwalkable and are logged
// (one error per colour, naming `sourceName`, the colour, its first pixel and its count; none
// when no node at all is walkable, which the map's reader refuses in one error).
// A pixel buffer of the wrong size is logged and gives none.
std::optional<GridGraph> BuildGridGraph(int width, int height, const std::vector<std::uint8_t>& rgba,
                                        const TerrainLegend& legend, std::string_view sourceName);

// Reads a map's terrain picture (PNG) and legend file and builds its grid. An unreadable or
// undecodable file, or a map without a walkable node, is an error naming the file.
Result<GridGraph> ReadGridGraph(const std::string& terrainPngPath, const std::string& legendPath);
// The same, logging the error and giving none.
std::optional<GridGraph> LoadGridGraph(const std::string& terrainPngPath, const std::string& legendPath);

}  // namespace engine::nav

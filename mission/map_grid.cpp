/*
 * Converts between world positions and numbered squares by interpolating between four corner
 * objects, tests positions against the list of areas, and gives other code the map's limits,
 * sprite and tokens. The static functions work on the instance that Awake stores. Conversions
 * first pass through RequireCorners, and an empty optional tells the caller that no answer could
 * be worked out. IsInsideMap builds on WorldToSquare and can run event handlers, so it is more
 * than a plain query.
 */
#include "mission/map_grid.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "foundation/missing_instance.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/transform.h"

namespace game {
namespace {

constexpr const char* kDefaultAreaName = "Whole map";

// Rounds a finite value to the nearest square number; none for NaN or infinity, which come from
// corners on one spot or a position that is not a number.
std::optional<int> RoundFinite(float value, const char* operation) {
    if (!std::isfinite(value)) {
        engine::Debug::LogError(fmt::format("MapGrid.{}: the conversion gives no finite number (corners on one "
                                            "spot, or a position that is not a number)",
                                            operation));
        return std::nullopt;
    }
    return engine::Mathf::RoundToInt(value);
}

}  // namespace

void MapGrid::Awake() {
    instance = this;
    // Cleared first, so that a later Awake judges the corners as they are then.
    spansTooFew = false;
    if (cornerTopLeft && cornerTopRight && cornerBottomLeft && cornerBottomRight) {
        // These two differences are the divisors in WorldToSquare, so equal numbers would mean
        // dividing by zero.
        if (cornerTopRight->column == cornerTopLeft->column || cornerBottomLeft->row == cornerTopLeft->row) {
            spansTooFew = true;
            // Awake runs twice in a mission scene (the engine's, then the registry's start-up):
            // the set-up error is said once.
            if (!spanErrorLogged) {
                spanErrorLogged = true;
                engine::Debug::LogError(fmt::format(
                    "MapGrid '{}': the corners span fewer than two columns or rows (columns {} to {}, rows {} to "
                    "{}); positions and squares will not convert",
                    gameObject().path(), cornerTopLeft->column, cornerTopRight->column, cornerTopLeft->row,
                    cornerBottomLeft->row));
            }
        }
    }
    if (addDefaultArea) AddDefaultArea();
}

void MapGrid::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("MapGrid");
    registry->SetMapGrid(*this);
}

void MapGrid::AddDefaultArea() {
    // The default area spans the whole grid, also when the numbers fall from one corner to the
    // other (the range is ordered, so it is never empty).
    const int c0 = cornerTopLeft ? cornerTopLeft->column : 0;
    // A missing corner counts as 0 here, so the area can still be built.
    const int c1 = cornerTopRight ? cornerTopRight->column : 0;
    const int r0 = cornerTopLeft ? cornerTopLeft->row : 0;
    const int r1 = cornerBottomLeft ? cornerBottomLeft->row : 0;
    // Contains needs the minimum first: columns running from 150 on the left to 140 on the right
    // are stored as 140 to 150.
    areas.emplace_back(kDefaultAreaName, GridAreaKind::Map, std::min(c0, c1), std::max(c0, c1), std::min(r0, r1),
                       std::max(r0, r1));
}

// A value returned here also proves that instance is set, which callers rely on when they use it
// without another check. The pointers are borrowed from the corner references, so use them at once
// and do not store them.
std::optional<MapGrid::Corners> MapGrid::RequireCorners(const char* operation) {
    if (!instance) {
        LogMissingInstance("MapGrid", operation);
        return std::nullopt;
    }
    MapGrid& g = *instance;
    if (!g.cornerTopLeft || !g.cornerTopRight || !g.cornerBottomLeft || !g.cornerBottomRight) {
        engine::Debug::LogError(fmt::format("MapGrid.{}: a grid corner is missing", operation));
        return std::nullopt;
    }
    return Corners{g.cornerTopLeft.get(), g.cornerTopRight.get(), g.cornerBottomLeft.get(), g.cornerBottomRight.get()};
}

// Finds the world size of one square along each axis and counts squares from the top left corner.
// With column 100 at x 0 and column 120 at x 10, a step is 0.5, and x 3.2 gives 106.4, rounded to
// 106. Numbers that fall across the map work too, as the step changes sign. The result is not
// limited to the grid: x 11 gives column 122, so use IsInsideMap to test whether a position is
// playable.
std::optional<GridSquare> MapGrid::WorldToSquare(engine::Vector3 p) {
    const auto c = RequireCorners("WorldToSquare");
    if (!c || instance->spansTooFew) return std::nullopt;
    const engine::Vector3 tl = c->tl->transform().position();
    const engine::Vector3 tr = c->tr->transform().position();
    const engine::Vector3 bl = c->bl->transform().position();
    const float columnStep = (tr.x - tl.x) / static_cast<float>(c->tr->column - c->tl->column);
    const float rowStep = (bl.z - tl.z) / static_cast<float>(c->bl->row - c->tl->row);
    const auto column = RoundFinite((p.x - tl.x) / columnStep + static_cast<float>(c->tl->column), "WorldToSquare");
    const auto row = RoundFinite((p.z - tl.z) / rowStep + static_cast<float>(c->tl->row), "WorldToSquare");
    if (!column || !row) return std::nullopt;
    // The constructor takes the row first; swapping the two would compile without complaint.
    return GridSquare(*row, *column);
}

// The reverse of WorldToSquare, giving the point at which a square number lies exactly: with
// columns 100 to 120 over x 0 to 10, column 106 gives 10 * 6 / 20 = 3. Squares outside the corners
// are extrapolated.
std::optional<engine::Vector3> MapGrid::SquareToWorld(const GridSquare& s) {
    const auto c = RequireCorners("SquareToWorld");
    if (!c || instance->spansTooFew) return std::nullopt;
    // Dereferencing is allowed because these helpers return empty only when RequireCorners fails,
    // and it has just succeeded.
    const int left = *ColumnFromLeft(0);
    const int right = *ColumnFromRight(0);
    const int top = *RowFromTop(0);
    const int bottom = *RowFromBottom(0);
    const engine::Vector3 tl = c->tl->transform().position();
    const engine::Vector3 tr = c->tr->transform().position();
    const engine::Vector3 bl = c->bl->transform().position();
    const float x = tl.x + (tr.x - tl.x) * (static_cast<float>(s.column - left) / static_cast<float>(right - left));
    const float z = tl.z + (bl.z - tl.z) * (static_cast<float>(s.row - top) / static_cast<float>(bottom - top));
    if (!std::isfinite(x) || !std::isfinite(z)) {
        engine::Debug::LogError("MapGrid.SquareToWorld: the edge numbers give no finite position");
        return std::nullopt;
    }
    // The height is 0, not the map's own y.
    return engine::Vector3{x, 0.0f, z};
}

// Counts n columns in from the left edge, where 0 is the edge itself: with the edge at 100, n = 2
// gives 102. Empty means that the instance or a corner is missing; corners that disagree are
// logged and give 0 instead, so a caller cannot tell that 0 from a real column. The three methods
// below follow the same rule.
std::optional<int> MapGrid::ColumnFromLeft(int n) {
    const auto c = RequireCorners("ColumnFromLeft");
    if (!c) return std::nullopt;
    if (c->tl->column == c->bl->column) return c->tl->column + n;
    engine::Debug::LogError("MapGrid.ColumnFromLeft: the left corners carry different columns");
    return 0;
}

// Counts inward by subtracting: with the right edge at 120, n = 2 gives 118.
std::optional<int> MapGrid::ColumnFromRight(int n) {
    const auto c = RequireCorners("ColumnFromRight");
    if (!c) return std::nullopt;
    if (c->tr->column == c->br->column) return c->tr->column - n;
    engine::Debug::LogError("MapGrid.ColumnFromRight: the right corners carry different columns");
    return 0;
}

std::optional<int> MapGrid::RowFromTop(int n) {
    const auto c = RequireCorners("RowFromTop");
    if (!c) return std::nullopt;
    if (c->tl->row == c->tr->row) return c->tl->row + n;
    engine::Debug::LogError("MapGrid.RowFromTop: the top corners carry different rows");
    return 0;
}

// Counts up from the bottom edge by subtracting, where RowFromTop adds.
std::optional<int> MapGrid::RowFromBottom(int n) {
    const auto c = RequireCorners("RowFromBottom");
    if (!c) return std::nullopt;
    if (c->bl->row == c->br->row) return c->bl->row - n;
    engine::Debug::LogError("MapGrid.RowFromBottom: the bottom corners carry different rows");
    return 0;
}

std::optional<int> MapGrid::CentreRow() {
    const auto c = RequireCorners("CentreRow");
    if (!c) return std::nullopt;
    // Integer division drops the half toward the top corner: rows 100 to 105 give 102, and rows
    // 105 to 100 give 103.
    if (c->bl->row == c->br->row && c->tl->row == c->tr->row) return c->tl->row + (c->bl->row - c->tl->row) / 2;
    engine::Debug::LogError("MapGrid.CentreRow: the corners' rows do not agree in pairs");
    return 0;
}

// Works like CentreRow, with a half column dropped toward the left corner.
std::optional<int> MapGrid::CentreColumn() {
    const auto c = RequireCorners("CentreColumn");
    if (!c) return std::nullopt;
    if (c->bl->column == c->tl->column && c->br->column == c->tr->column) {
        return c->tl->column + (c->tr->column - c->tl->column) / 2;
    }
    engine::Debug::LogError("MapGrid.CentreColumn: the corners' columns do not agree in pairs");
    return 0;
}

// Moves a position by one square's length at map scale: a squareSize of 1000 and a denominator of
// 50000 give 0.02. Directions 0 and 1 go up and down the z axis, 2 and 3 up and down the x axis;
// other values return the position unchanged. The corners must be present although the step does
// not use their positions.
std::optional<engine::Vector3> MapGrid::StepOneSquare(int direction, engine::Vector3 p) {
    if (!RequireCorners("StepOneSquare")) return std::nullopt;
    const float d = instance->squareSize / static_cast<float>(instance->scaleDenominator);
    switch (direction) {
        case 0: return p + engine::Vector3{0, 0, d};
        case 1: return p + engine::Vector3{0, 0, -d};
        case 2: return p + engine::Vector3{d, 0, 0};
        case 3: return p + engine::Vector3{-d, 0, 0};
        default: return p;
    }
}

bool MapGrid::HasAllCorners() {
    return instance && instance->cornerTopLeft && instance->cornerTopRight && instance->cornerBottomLeft &&
           instance->cornerBottomRight;
}

float MapGrid::GetMapScale() {
    if (!instance) {
        engine::Debug::LogWarning("MapGrid.GetMapScale: no map grid in the scene, using 0.00006");
        return 0.00006f;
    }
    // Gives world units per real unit, so a denominator of 50000 returns 0.00002.
    return 1.0f / static_cast<float>(instance->scaleDenominator);
}

// Cut-outs win over map areas whatever their order in the list. Every call on a square inside a
// cut-out raises its event again, so calling this each frame repeats the handlers.
bool MapGrid::IsInsideMap(engine::Vector3 position) {
    const auto square = WorldToSquare(position);
    if (!square) return false;
    bool inside = false;
    for (const GridRangeRecord& area : instance->areas) {
        if (area.kind == GridAreaKind::Map && area.Contains(square->column, square->row)) inside = true;
    }
    // Matches are gathered as indices before any handler runs, because a handler may change the
    // area list, which would break a loop or reference into it.
    std::vector<std::size_t> cutOuts;
    for (std::size_t i = 0; i < instance->areas.size(); ++i) {
        const GridRangeRecord& area = instance->areas[i];
        if (area.kind == GridAreaKind::CutOut && area.Contains(square->column, square->row)) cutOuts.push_back(i);
    }
    for (std::size_t i : cutOuts) {
        inside = false;
        // Checked again for each match, as an earlier handler may have removed the grid or
        // shortened the list.
        if (instance && i < instance->areas.size()) instance->areas[i].onEnter.Invoke();
    }
    return inside;
}

engine::Vector3 MapGrid::GetMapPosition() {
    if (!instance) {
        engine::Debug::LogWarning("MapGrid.GetMapPosition: no map grid in the scene");
        return {};
    }
    return instance->transform().position();
}

// Without an instance these four return zero vectors and log nothing, unlike GetMapPosition.
engine::Vector3 MapGrid::GetCameraMin() { return instance ? instance->cameraMin : engine::Vector3{}; }
engine::Vector3 MapGrid::GetCameraMax() { return instance ? instance->cameraMax : engine::Vector3{}; }
engine::Vector3 MapGrid::GetTokenAreaMin() { return instance ? instance->tokenAreaMin : engine::Vector3{}; }
engine::Vector3 MapGrid::GetTokenAreaMax() { return instance ? instance->tokenAreaMax : engine::Vector3{}; }
std::shared_ptr<engine::Sprite> MapGrid::GetMapSprite() {
    if (!instance || !instance->mapRenderer) return nullptr;
    return instance->mapRenderer->sprite;
}

void MapGrid::SetMapSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (!instance || !instance->mapRenderer) return;
    instance->mapRenderer->sprite = std::move(sprite);
    // Follows the assignment, so the renderer already holds the new sprite when the pen drawing is
    // reset.
    if (instance->penDrawing) instance->penDrawing->ResetTexture();
}

// The pointer is borrowed from the scene, and is null without an instance.
engine::Transform* MapGrid::GetTokenRoot() { return instance ? instance->tokenRoot.get() : nullptr; }

// The root and the layer are handled apart, so a missing one is logged and the other still
// switches.
void MapGrid::SetTokensActive(bool active) {
    if (!instance) return;
    if (instance->tokenRoot) {
        instance->tokenRoot->gameObject().SetActive(active);
    } else {
        engine::Debug::LogError("MapGrid: no token root to show or hide");
    }
    if (instance->tokenLayer) {
        instance->tokenLayer->SetActive(active);
    } else {
        engine::Debug::LogError("MapGrid: no token layer to show or hide");
    }
}

void MapGrid::ShowTokens() { SetTokensActive(true); }
void MapGrid::HideTokens() { SetTokensActive(false); }

}  // namespace game

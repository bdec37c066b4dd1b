// MapGrid: how the tactical map's numbered grid lies in the world. The map picture lies in the
// x-z plane; four corner objects carry the column and row numbers of the corner squares, and
// positions and squares convert by linear interpolation between them (numbers may run either
// way along x and z). Also the map scale (world units per map unit), the playable areas with
// their cut-outs, the camera and token limits and the token layer. A scene instance with a
// static API: every static operation reads MapGrid::instance.
//
//     if (auto square = MapGrid::WorldToSquare(unitPosition)) report(square->ToString());
//     float worldRange = rangeInMapUnits * MapGrid::GetMapScale();
//
// Conversions need the instance and all four corners, and a grid at least two columns wide and
// two rows deep (checked, with one error, when the grid wakes). Otherwise they log an error and
// give none: never a made-up square or a position from a division by zero.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mission/grid_range_record.h"
#include "mission/grid_square.h"
#include "mission/map_grid_corner.h"
#include "mission/map_pen_drawing.h"
#include "mission/scene_registrant.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class MapToken;
class TokenContainer;

class MapGrid : public engine::Behaviour, public SceneRegistrant {
public:
    static inline engine::EngineStatic<engine::Ref<MapGrid>> instance;

    int mapNumber = 0;
    engine::Vector3 cameraMin{};
    engine::Vector3 cameraMax{};
    engine::Vector3 tokenAreaMin{};  // offset from the grid object's position
    engine::Vector3 tokenAreaMax{};
    engine::Ref<engine::Transform> tokenRoot;
    engine::Ref<engine::GameObject> tokenLayer;
    engine::Ref<MapGridCorner> cornerTopLeft;
    engine::Ref<MapGridCorner> cornerTopRight;
    engine::Ref<MapGridCorner> cornerBottomLeft;
    engine::Ref<MapGridCorner> cornerBottomRight;
    int scaleDenominator = 10000;  // map units per world unit
    float squareSize = 2000.0f;    // edge of a square in map units
    std::shared_ptr<TokenContainer> tokenTemplates;
    std::vector<GridRangeRecord> areas;
    bool addDefaultArea = true;
    engine::Ref<engine::SpriteRenderer> mapRenderer;
    engine::Ref<MapPenDrawing> penDrawing;

    template <class V>
    void Fields(V& v) {
        v("mapNumber", mapNumber);
        v("cameraMin", cameraMin);
        v("cameraMax", cameraMax);
        v("tokenAreaMin", tokenAreaMin);
        v("tokenAreaMax", tokenAreaMax);
        v("tokenRoot", tokenRoot);
        v("tokenLayer", tokenLayer);
        v("cornerTopLeft", cornerTopLeft);
        v("cornerTopRight", cornerTopRight);
        v("cornerBottomLeft", cornerBottomLeft);
        v("cornerBottomRight", cornerBottomRight);
        v("scaleDenominator", scaleDenominator);
        v("squareSize", squareSize);
        v("tokenTemplates", tokenTemplates);
        v("areas", areas);
        v("addDefaultArea", addDefaultArea);
        v("mapRenderer", mapRenderer);
        v("penDrawing", penDrawing);
    }

    // The engine's awake message, and the start-up the scene registry and the mission editor
    // run again: makes this the instance, checks the grid's span and, with addDefaultArea,
    // appends one more area spanning the whole grid.
    void Awake() override;
    // SceneRegistry::SetMapGrid (this).
    void RegisterWith(SceneRegistry* registry) override;

    int GetMapNumber() const { return mapNumber; }
    void SetMapNumber(int n) { mapNumber = n; }

    // The square of a world position (y ignored); positions beyond the corners give numbers
    // beyond the corner numbers. Halfway positions go to the even number.
    static std::optional<GridSquare> WorldToSquare(engine::Vector3 position);
    // The world position (height 0) whose interpolated numbers are the square's.
    static std::optional<engine::Vector3> SquareToWorld(const GridSquare& square);
    // Edge numbers moved n squares inwards; 0 (with an error) when the corner pair disagrees.
    static std::optional<int> ColumnFromLeft(int n);
    static std::optional<int> ColumnFromRight(int n);
    static std::optional<int> RowFromTop(int n);
    static std::optional<int> RowFromBottom(int n);
    // The middle row and column, halfway differences truncated toward zero.
    static std::optional<int> CentreRow();
    static std::optional<int> CentreColumn();
    // The position moved one nominal square: 0 +z, 1 -z, 2 +x, 3 -x; other directions: unchanged.
    static std::optional<engine::Vector3> StepOneSquare(int direction, engine::Vector3 position);
    // True when the instance and all four corners exist.
    static bool HasAllCorners();
    // 1 / scaleDenominator; without a grid a warning and 0.00006.
    static float GetMapScale();
    // The position's square lies in a kind-0 area and in no cut-out; every cut-out containing
    // it raises its onEnter. False when the square cannot be told.
    static bool IsInsideMap(engine::Vector3 position);
    // The grid object's world position; without a grid a warning and zero.
    static engine::Vector3 GetMapPosition();
    // The limits; zero without a grid.
    static engine::Vector3 GetCameraMin();
    static engine::Vector3 GetCameraMax();
    static engine::Vector3 GetTokenAreaMin();
    static engine::Vector3 GetTokenAreaMax();
    // The sprite mapRenderer shows; none without an instance or renderer.
    static std::shared_ptr<engine::Sprite> GetMapSprite();
    // Shows a new map picture and has the pen layer re-read it; nothing without an instance or
    // renderer. The save slots keep and restore the drawn map this way.
    static void SetMapSprite(std::shared_ptr<engine::Sprite> sprite);
    // The parent of spawned map tokens; null without a grid.
    static engine::Transform* GetTokenRoot();
    // Activate / deactivate the token root and the token layer (an error for each one missing).
    static void ShowTokens();
    static void HideTokens();

    // A token for (kind, subkind) from tokenTemplates: the first template whose tagA is the kind
    // and tagB the subkind; a template with tagB 15 must also carry a VocabularyTag whose word id
    // is RadioOrder::IdForWord (name), which must not be the unknown word. It is spawned through
    // MapLabelSpawner::Spawn as placed (restored). None without a grid or templates (an error
    // each) and, silently, without a match.
    static MapToken* SpawnMarker(int id, const std::string& name, int kind, int subkind, float x, float y, float z);

    // Appends the area spanning the grid's corner numbers, whichever way they run.
    void AddDefaultArea();

private:
    struct Corners {
        MapGridCorner* tl;
        MapGridCorner* tr;
        MapGridCorner* bl;
        MapGridCorner* br;
    };
    // The instance's corners; logs the error and gives none when one is missing.
    static std::optional<Corners> RequireCorners(const char* operation);
    static void SetTokensActive(bool active);
    // The tags of a token template as its prefab file declares them (read once per prefab).
    struct TemplateTags {
        bool isToken = false;
        int tagA = 0;
        int tagB = 0;
        std::optional<int> wordId;
    };
    const TemplateTags& TagsOf(const std::string& prefab);
    std::map<std::string, TemplateTags> templateTags_;
    bool spansTooFew = false;  // fewer than two columns or rows: conversions refused
    bool spanErrorLogged = false;
};

}  // namespace game

// PointerManager: the map's pointer state, static for the whole run. Every frame the scene
// instance casts a ray from the camera through the mouse and records what it hovers -- a
// clickable object (tagged kClickableTag) or a map point marker (tagged kMarkerTag) with its
// token -- and which cursor to show; it also holds the token whose panel is open, the UI item
// dragged onto the map, and whether the current touch began over the user interface. The map's
// tap gestures (MapTouchInput) aim the same ray at the finger, and designer events (buttons, the
// map's taps, the pointer's release) call the static operations.
//
//     if (PointerManager::HasHover()) return;       // the pointer is on a token or clickable
//     PointerManager::Click();                      // a tap on the map
#pragma once

#include <memory>

#include "mission/hud_parts.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/io/sprite.h"
#include "platform/render/camera.h"
#include "platform/servers/input.h"

namespace game {

class MapToken;
class MapClickable;

// The cursor pictures and how they are shown (pictures load from PNG files; one that is missing
// or unreadable leaves the system's cursor).
struct CursorSet {
    std::shared_ptr<engine::Sprite> defaultCursor;
    std::shared_ptr<engine::Sprite> hoverCursor;
    std::shared_ptr<engine::Sprite> cursorA;
    std::shared_ptr<engine::Sprite> cursorB;
    // The click point in picture pixels from the top left.
    engine::Vector2 hotspot{};
    int cursorMode = 0;

    template <class V>
    void Fields(V& v) {
        v("defaultCursor", defaultCursor);
        v("hoverCursor", hoverCursor);
        v("cursorA", cursorA);
        v("cursorB", cursorB);
        v("hotspot", hotspot);
        v("cursorMode", cursorMode);
    }
};

class PointerManager : public engine::Behaviour {
public:
    static constexpr const char* kClickableTag = "MapClickable";
    static constexpr const char* kMarkerTag = "MapMarker";
    static constexpr float kRayLength = 100.0f;

    CursorSet cursorSet;
    int raycastMask = 0;
    engine::Ref<engine::Camera> pointerCamera;
    int cursorLockMode = 0;

    template <class V>
    void Fields(V& v) {
        v("cursorSet", cursorSet);
        v("raycastMask", raycastMask);
        v("pointerCamera", pointerCamera);
        v("cursorLockMode", cursorLockMode);
    }

    static inline engine::EngineStatic<engine::Ref<engine::GameObject>> hoveredObject;
    static inline engine::EngineStatic<engine::Ref<MapClickable>> hoveredClickable;
    static inline engine::EngineStatic<engine::Ref<MapToken>> hoveredToken;
    static inline engine::EngineStatic<engine::Ref<TokenMarker>> hoverMarker;
    static inline engine::EngineStatic<engine::Ref<DragItem>> draggedItem;
    static inline engine::EngineStatic<bool> hoverSuspended = false;
    static inline engine::EngineStatic<bool> cursorLocked = false;
    static inline engine::EngineStatic<engine::Ref<PointerManager>> instance;
    static inline engine::EngineStatic<engine::Ref<MapToken>> selectedToken;
    static inline engine::EngineStatic<bool> pointerOverUi = false;

    // Casts the hover ray through the screen point (pixels, bottom-left origin): nothing while
    // hover is suspended or without a camera; the hovered state changes only when the object
    // under the pointer does.
    void HoverRaycast(float x, float y);
    // Records the object and classifies it: a clickable, a marker (with its token), or nothing.
    void SetHovered(engine::GameObject* object);
    // Shows the picture with the set's hotspot and mode, unless the cursor is locked.
    void SetCursor(const std::shared_ptr<engine::Sprite>& picture);
    // When the first touch begins this frame: whether it began over the user interface.
    void TouchUpdate();

    // Unlocks, then cursorA (locking it) when on, the default cursor when off; B likewise.
    static void SetCursorA(bool on);
    static void SetCursorB(bool on);
    // The default cursor; hover resumes and the hovered object is forgotten.
    static void ResetCursor();
    // The default cursor; the hover ray stops until hover resumes.
    static void SuspendHover();
    // Hover resumes; the hovered object, token and clickable are forgotten.
    static void ClearHover();
    static void ClearClickable();
    // True when a token or a clickable object is hovered.
    static bool HasHover();
    static bool IsPointerOverUi() { return pointerOverUi; }
    // A tap on the map: outside the editor only while a mission runs and no overlay holds the
    // game; activates the hovered clickable, and closes the open token panel unless a token is
    // hovered.
    static void Click();
    static void SetHoverSourceA(TokenMarker* marker);
    static void SetHoverSourceB(DragItem* item);
    static bool IsDragging();
    // Drops the dragged UI item on the map (the pointer's release).
    static void EndDragIfAny();
    static void EndDrag();
    // Deselects the selected token; the reference stays.
    static void DeselectToken();
    // The token whose panel opened; the previous one is deselected first.
    static void SetSelectedToken(MapToken* token);
    static void SelectToken(MapToken* token);
    static void SelectHoveredToken();

protected:
    void Awake() override;
    void Update() override;
};

// An object on the map that reacts to a click (tag its object kClickableTag).
class MapClickable : public engine::Behaviour {
public:
    engine::Event<> onClick;

    template <class V>
    void Fields(V& v) {
        v("onClick", onClick);
    }

    // Logs the object's name, then raises onClick.
    void Activate();
};

}  // namespace game

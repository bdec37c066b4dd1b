/*
 * Tracks what the pointer is over, which token is selected and what is being dragged. Each frame a
 * ray goes from the camera through the mouse position; when the object hit changes, SetHovered
 * sorts it by tag and picks the cursor. Click acts on that stored result instead of casting again.
 * The cursor operations reach the pictures through the instance and leave that step out when there
 * is none, while their flags still change.
 */
#include "mission/pointer_manager.h"

#include "foundation/game_state_flags.h"
#include "mission/map_token.h"
#include "platform/core/debug.h"
#include "platform/physics/physics.h"
#include "platform/ui/event_system.h"

namespace game {

void PointerManager::Awake() {
    instance = this;
    pointerCamera = engine::Camera::main();
    engine::Cursor::SetLockState(static_cast<engine::CursorLockMode>(cursorLockMode));
}

void PointerManager::Update() {
    // Runs before the flag test, so touches are followed even while hovering is held back.
    TouchUpdate();
    if (GameStateFlags::GetFlag1() || GameStateFlags::GetFlag2()) return;
    const engine::Vector2 mouse = engine::Input::mousePosition();
    HoverRaycast(mouse.x, mouse.y);
}

void PointerManager::TouchUpdate() {
    if (engine::Input::touchCount() < 1) return;
    const engine::Touch first = engine::Input::GetTouch(0);
    // Taken only when the first touch begins, so the answer holds for the rest of that touch, even
    // if the finger slides on or off the interface.
    if (first.phase == engine::TouchPhase::Began)
        pointerOverUi = engine::ui::EventSystem::IsPointerOverGameObject(first.fingerId);
}

void PointerManager::HoverRaycast(float x, float y) {
    if (hoverSuspended) return;
    // Looks the camera up again when the one from Awake is missing; without a main camera the
    // hover state stays as it is.
    if (!pointerCamera) pointerCamera = engine::Camera::main();
    if (!pointerCamera) return;
    const engine::Ray ray = pointerCamera->ScreenPointToRay({x, y, 0.0f});
    // Cast every frame before anything moves: the positions of the last frame's end serve, and
    // the frame keeps one sync of the query world.
    const std::optional<engine::RaycastHit> hit = engine::Physics::RaycastAtLastSync(ray, kRayLength, raycastMask);
    engine::GameObject* object = hit && hit->collider ? &hit->collider->gameObject() : nullptr;
    // Cursor and component lookups are done only on a change. Nothing hit twice in a row also
    // counts as no change.
    if (object == hoveredObject.get()) return;
    SetHovered(object);
}

void PointerManager::SetHovered(engine::GameObject* object) {
    hoveredObject = object;
    if (!object) {
        SetCursor(cursorSet.defaultCursor);
        hoveredClickable = nullptr;
        hoveredToken = nullptr;
    } else if (object->CompareTag(kClickableTag)) {
        SetCursor(cursorSet.hoverCursor);
        hoveredToken = nullptr;
        hoveredClickable = object->GetComponent<MapClickable>();
    } else if (object->CompareTag(kMarkerTag)) {
        SetCursor(cursorSet.hoverCursor);
        // A marker-tagged object without a marker keeps the token hovered before.
        if (auto* marker = object->GetComponent<TokenMarker>()) hoveredToken = marker->LinkedToken();
        hoveredClickable = nullptr;
    } else {
        SetCursor(cursorSet.defaultCursor);
        hoveredClickable = nullptr;
        hoveredToken = nullptr;
    }
}

void PointerManager::SetCursor(const std::shared_ptr<engine::Sprite>& picture) {
    // While locked, the picture chosen by SetCursorA or SetCursorB stays, though hover tracking
    // goes on underneath.
    if (cursorLocked) return;
    engine::Cursor::SetCursor(picture ? picture->texture() : nullptr, cursorSet.hotspot,
                              static_cast<engine::CursorMode>(cursorSet.cursorMode));
}

namespace {
// The instance's cursor operation, when there is an instance.
template <class F>
void WithInstance(F&& f) {
    if (PointerManager::instance) f(*PointerManager::instance);
}
}  // namespace

void PointerManager::SetCursorA(bool on) {
    // Unlocked first, because SetCursor returns early under a lock and a switch from one picture
    // to the other would be lost.
    cursorLocked = false;
    WithInstance([&](PointerManager& p) { p.SetCursor(on ? p.cursorSet.cursorA : p.cursorSet.defaultCursor); });
    // Locked only after the picture is set, so that later hover changes cannot replace it.
    if (on) cursorLocked = true;
}

void PointerManager::SetCursorB(bool on) {
    cursorLocked = false;
    // Follows the same order as SetCursorA: unlock, set the picture, lock when on. Both share one
    // lock, so turning either off also releases the other.
    WithInstance([&](PointerManager& p) { p.SetCursor(on ? p.cursorSet.cursorB : p.cursorSet.defaultCursor); });
    if (on) cursorLocked = true;
}

void PointerManager::ResetCursor() {
    WithInstance([](PointerManager& p) { p.SetCursor(p.cursorSet.defaultCursor); });
    hoverSuspended = false;
    // Forgetting the object makes the next hit count as a change, even on the same object, so its
    // cursor is chosen again.
    hoveredObject = nullptr;
}

void PointerManager::SuspendHover() {
    WithInstance([](PointerManager& p) { p.SetCursor(p.cursorSet.defaultCursor); });
    // HoverRaycast returns at once while this is set, so the stored hover stays frozen until
    // ResetCursor or ClearHover lifts it.
    hoverSuspended = true;
}

void PointerManager::ClearHover() {
    hoverSuspended = false;
    hoveredObject = nullptr;
    // Forgetting only the object would leave HasHover true, and map input blocked, until the
    // pointer next passed over something after a mission start or restore.
    hoveredToken = nullptr;
    hoveredClickable = nullptr;
}

void PointerManager::ClearClickable() { hoveredClickable = nullptr; }

bool PointerManager::HasHover() { return static_cast<bool>(hoveredToken) || static_cast<bool>(hoveredClickable); }

void PointerManager::Click() {
    // Flag 7 lets a click through by itself; otherwise flag 0 must be on and flag 1 off.
    if (!GameStateFlags::GetFlag7() && (!GameStateFlags::GetFlag0() || GameStateFlags::GetFlag1())) return;
    if (hoveredClickable) hoveredClickable->Activate();
    // A click on a clickable also deselects, since hovering one has emptied hoveredToken.
    if (!hoveredToken) DeselectToken();
}

void PointerManager::SetHoverSourceA(TokenMarker* marker) { hoverMarker = marker; }

void PointerManager::SetHoverSourceB(DragItem* item) { draggedItem = item; }

bool PointerManager::IsDragging() { return static_cast<bool>(draggedItem); }

void PointerManager::EndDragIfAny() {
    if (draggedItem) EndDrag();
}

void PointerManager::EndDrag() {
    // The item is told before the reference is cleared, so IsDragging still holds true when
    // EndDragging is entered.
    if (DragItem* item = draggedItem.get()) item->EndDragging();
    draggedItem = nullptr;
}

void PointerManager::DeselectToken() {
    // Tells the token but does not clear selectedToken here; the callers that choose another token
    // overwrite it.
    if (selectedToken) selectedToken->Deselect();
}

void PointerManager::SetSelectedToken(MapToken* token) {
    // Records a selection without calling Select. The early return keeps a token that is already
    // recorded from being deselected.
    if (token == selectedToken.get()) return;
    DeselectToken();
    selectedToken = token;
}

void PointerManager::SelectToken(MapToken* token) {
    DeselectToken();
    // Stored before Select runs, so a SetSelectedToken call for this token from within it would
    // end at the equality test.
    selectedToken = token;
    if (token) token->Select();
}

void PointerManager::SelectHoveredToken() {
    DeselectToken();
    if (hoveredToken) hoveredToken->Select();
    // With nothing hovered this empties the selection, after the old token has been deselected.
    selectedToken = hoveredToken.get();
}

void MapClickable::Activate() {
    engine::Debug::Log("MapClickable: clicked " + gameObject().name());
    onClick.Invoke();
}

}  // namespace game

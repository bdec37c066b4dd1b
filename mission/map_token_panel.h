// MapTokenPanel: a map token's own small panel -- hover and selection markers, the edit panel
// with the text input, the lock and its icons, and the three arrow handles. The HUD and the map
// input call its operations. The input shows the token's text; submitting it (Return) renames
// the token, which the panel wires at start.
//
// Drags follow the pointer: the token's on the map plane, the handles' on the panel's own plane
// seen through viewCamera (the main camera). The forms with a point take one already found.
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/vector.h"
#include "platform/render/camera.h"
#include "platform/ui/input_field.h"

namespace game {

class MapToken;

class MapTokenPanel : public engine::Behaviour {
public:
    // The height given to the arrow's end points.
    static constexpr float kArrowHeight = 0.002f;

    engine::Ref<engine::GameObject> hoverPanel;
    engine::Ref<engine::GameObject> selectionMarker;
    engine::Ref<engine::GameObject> editPanel;
    engine::Ref<engine::ui::InputField> input;
    bool focusOnEnable = false;
    bool readOnly = false;
    engine::Ref<MapToken> token;
    engine::Vector3 arrowStart{};
    engine::Vector3 arrowEnd{};
    engine::Vector3 widthPoint{};
    engine::Ref<engine::Transform> startHandle;
    engine::Ref<engine::Transform> endHandle;
    engine::Ref<engine::Transform> widthHandle;
    engine::Ref<engine::GameObject> lockedIcon;
    engine::Ref<engine::GameObject> unlockedIcon;
    engine::Event<> onBeginDrag;
    engine::Event<> onEndDrag;
    engine::Event<> onOpened;
    bool respectBlocking = true;
    engine::Ref<engine::Camera> viewCamera;
    engine::Event<> onTextSubmitted;

    template <class V>
    void Fields(V& v) {
        v("hoverPanel", hoverPanel);
        v("selectionMarker", selectionMarker);
        v("editPanel", editPanel);
        v("input", input);
        v("focusOnEnable", focusOnEnable);
        v("readOnly", readOnly);
        v("startHandle", startHandle);
        v("endHandle", endHandle);
        v("widthHandle", widthHandle);
        v("lockedIcon", lockedIcon);
        v("unlockedIcon", unlockedIcon);
        v("onBeginDrag", onBeginDrag);
        v("onEndDrag", onEndDrag);
        v("onOpened", onOpened);
        v("respectBlocking", respectBlocking);
        v("onTextSubmitted", onTextSubmitted);
    }

    MapToken* GetToken() const { return token.get(); }
    // The input shows the token's text.
    void RefreshInputText();
    // Selecting (not forced) does nothing while the token is locked; otherwise the hover panel
    // hides and the selection marker shows. Deselecting closes, unfocuses and hides the marker.
    void SetSelected(bool selected, bool force);
    // Only with an edit panel. Open: forced selection, the edit panel, the focus, onOpened.
    void SetOpen(bool open);
    void Hide();
    // Shows the hover panel while not selected and not locked.
    void ShowIfHidden();
    // Focus unless read-only; the text-input flag 5 unless locked.
    void FocusInput();
    void Unfocus();
    void OnTextSubmitted(const std::string& value);
    void SetText(const std::string& value);
    void Lock();
    void Unlock();
    // onBeginDrag and the token-drag flag 13.
    void OnBeginDrag();
    // Drags an unlocked token to the point, unless the map is held (respectBlocking).
    void OnDrag(engine::Vector3 pointerPoint);
    void OnDrag();
    // onEndDrag, flag 13 cleared, the token's onEndDrag, and the token goes when off the map.
    void OnEndDrag();
    void Delete();
    void DeleteIfSelected();
    void FaceToPointer(engine::Vector3 pointerPoint);
    void FaceToPointer();
    // The handle goes to the point (height 0.002) and the arrow follows; nothing when the token
    // is locked or a handle is missing.
    void DragStartHandle(engine::Vector3 planePoint);
    void DragEndHandle(engine::Vector3 planePoint);
    // The width handle goes to the point (height kept).
    void DragWidthHandle(engine::Vector3 planePoint);
    // The same at the pointer's point on the panel's plane; nothing when the pointer's ray
    // misses that plane.
    void DragStartHandle();
    void DragEndHandle();
    void DragWidthHandle();
    // The pointer on the panel's own plane, through viewCamera.
    std::optional<engine::Vector3> PointerOnPanelPlane() const;
    // The arrow between the handles as they stand.
    void InitArrow();

protected:
    void Start() override;
    void OnEnable() override;

private:
    void ShowLockState();
    bool IsTokenLocked() const;
    void SetInputInteractable(bool value);
};

}  // namespace game

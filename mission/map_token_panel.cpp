/*
 * Turns pointer and text input into calls on a token and shows the token's state through markers,
 * icons and an input field. Drags pass from here to the token, which moves itself, and the token
 * calls back to refresh the text, select or open. Start makes that two-way link. Flag 5 goes up
 * for text entry and flag 13 for a drag, so each beginning needs its matching end.
 */
#include "mission/map_token_panel.h"

#include "foundation/game_state_flags.h"
#include "mission/map_token.h"
#include "platform/servers/input.h"
#include "platform/ui/rect_transform_utility.h"

namespace game {

bool MapTokenPanel::IsTokenLocked() const { return token && token->IsLocked(); }

void MapTokenPanel::SetInputInteractable(bool value) {
    if (input) input->interactable = value;
}

void MapTokenPanel::Start() {
    token = gameObject().GetComponent<MapToken>();
    // The link back lets SetText on the token refresh this panel's input.
    if (token) token->SetPanel(this);
    if (selectionMarker) selectionMarker->SetActive(false);
    viewCamera = engine::Camera::main();
    // Return in the input renames the token.
    if (input) {
        // Holds a Ref and tests it, so a submit that comes after the panel is gone does nothing.
        input->onSubmit.AddListener([panel = engine::Ref<MapTokenPanel>(this)](const std::string& value) {
            if (panel) panel->OnTextSubmitted(value);
        });
    }
}

void MapTokenPanel::OnEnable() {
    RefreshInputText();
    if (token && lockedIcon && unlockedIcon) ShowLockState();
    if (token && token->noAutoFocus) return;
    // Flag 5 goes up with the focus; OnTextSubmitted, Unfocus and the token's Remove take it down
    // again.
    if (focusOnEnable && input && !readOnly) {
        input->ActivateInputField();
        GameStateFlags::SetFlag5(true);
    }
}

void MapTokenPanel::ShowLockState() {
    const bool isLocked = IsTokenLocked();
    if (lockedIcon) lockedIcon->SetActive(isLocked);
    if (unlockedIcon) unlockedIcon->SetActive(!isLocked);
    SetInputInteractable(!isLocked && !readOnly);
}

void MapTokenPanel::RefreshInputText() {
    if (token && input) input->SetText(token->GetText());
}

void MapTokenPanel::SetSelected(bool selected, bool force) {
    if (selected) {
        // A locked token cannot be selected unless forced, as SetOpen does to show its edit panel.
        if (!force && IsTokenLocked()) return;
        Hide();
        if (selectionMarker) selectionMarker->SetActive(true);
        return;
    }
    // SetOpen(false) only hides the edit panel and does not call back here, so the two methods
    // cannot recurse endlessly.
    SetOpen(false);
    Unfocus();
    if (selectionMarker) selectionMarker->SetActive(false);
}

void MapTokenPanel::SetOpen(bool open) {
    if (!editPanel) return;
    if (open) {
        SetSelected(true, true);
        editPanel->SetActive(true);
        FocusInput();
        onOpened.Invoke();
    } else {
        editPanel->SetActive(false);
    }
}

void MapTokenPanel::Hide() {
    if (hoverPanel) hoverPanel->SetActive(false);
}

void MapTokenPanel::ShowIfHidden() {
    // The marker doubles as the record of being selected, so without one the hover panel is not
    // shown here.
    if (selectionMarker && !selectionMarker->activeSelf() && !IsTokenLocked() && hoverPanel) hoverPanel->SetActive(true);
}

void MapTokenPanel::FocusInput() {
    if (!readOnly && input) input->ActivateInputField();
    if (!IsTokenLocked()) GameStateFlags::SetFlag5(true);
}

void MapTokenPanel::Unfocus() {
    if (input) input->DeactivateInputField();
    GameStateFlags::SetFlag5(false);
}

void MapTokenPanel::OnTextSubmitted(const std::string& value) {
    if (input) input->DeactivateInputField();
    // The token stores the value before onTextSubmitted fires, so listeners can read the new text
    // from it; flag 5 is cleared only after them.
    if (token) token->SetText(value);
    onTextSubmitted.Invoke();
    GameStateFlags::SetFlag5(false);
}

void MapTokenPanel::SetText(const std::string& value) {
    if (token) token->SetText(value);
    RefreshInputText();
}

void MapTokenPanel::Lock() {
    if (token) token->SetLocked(true);
    if (lockedIcon) lockedIcon->SetActive(true);
    if (unlockedIcon) unlockedIcon->SetActive(false);
    SetInputInteractable(false);
    // Deselecting works on a token that is already locked because the lock test guards selection
    // alone.
    SetSelected(false, false);
}

void MapTokenPanel::Unlock() {
    if (token) token->SetLocked(false);
    if (unlockedIcon) unlockedIcon->SetActive(true);
    if (lockedIcon) lockedIcon->SetActive(false);
    // A read-only input stays closed to edits even when unlocked.
    SetInputInteractable(!readOnly);
}

void MapTokenPanel::OnBeginDrag() {
    onBeginDrag.Invoke();
    GameStateFlags::SetFlag13(true);
}

void MapTokenPanel::OnDrag(engine::Vector3 pointerPoint) {
    if (respectBlocking && MapToken::IsInteractionBlocked()) return;
    if (token && !token->IsLocked()) token->Drag(pointerPoint);
}

void MapTokenPanel::OnDrag() {
    if (const auto point = MapToken::PointerOnMapPlane()) OnDrag(*point);
}

void MapTokenPanel::OnEndDrag() {
    onEndDrag.Invoke();
    GameStateFlags::SetFlag13(false);
    if (!token) return;
    token->onEndDrag.Invoke();
    // Comes last because it may destroy the token's object, which is also this panel's object.
    token->RemoveIfOutOfMap();
}

void MapTokenPanel::Delete() {
    if (token && !token->IsLocked()) token->Remove();
}

void MapTokenPanel::DeleteIfSelected() {
    if (selectionMarker && selectionMarker->activeSelf()) Delete();
}

void MapTokenPanel::FaceToPointer(engine::Vector3 pointerPoint) {
    if (token) token->FaceToPointer(pointerPoint);
}

void MapTokenPanel::FaceToPointer() {
    if (token) token->FaceToPointer();
}

std::optional<engine::Vector3> MapTokenPanel::PointerOnPanelPlane() const {
    engine::Vector3 point;
    if (!engine::ui::ScreenPointToWorldPointInRectangle(transform(), engine::Input::mousePosition(), viewCamera.get(),
                                                        point))
        return std::nullopt;
    return point;
}

void MapTokenPanel::DragStartHandle() {
    // Tested here to spare the projection, and again in the overload, which can be called
    // directly.
    if (IsTokenLocked() || !startHandle || !endHandle) return;
    if (const auto point = PointerOnPanelPlane()) DragStartHandle(*point);
}

void MapTokenPanel::DragEndHandle() {
    if (IsTokenLocked() || !startHandle || !endHandle) return;
    if (const auto point = PointerOnPanelPlane()) DragEndHandle(*point);
}

void MapTokenPanel::DragWidthHandle() {
    if (IsTokenLocked() || !widthHandle) return;
    if (const auto point = PointerOnPanelPlane()) DragWidthHandle(*point);
}

void MapTokenPanel::DragStartHandle(engine::Vector3 planePoint) {
    if (IsTokenLocked() || !startHandle || !endHandle || !token) return;
    arrowStart = {planePoint.x, kArrowHeight, planePoint.z};
    startHandle->SetPosition(arrowStart);
    // The other end comes from arrowEnd as InitArrow or the last end drag stored it, so InitArrow
    // has to run before the first drag.
    token->SetArrow(arrowStart, arrowEnd);
}

void MapTokenPanel::DragEndHandle(engine::Vector3 planePoint) {
    if (IsTokenLocked() || !startHandle || !endHandle || !token) return;
    arrowEnd = {planePoint.x, kArrowHeight, planePoint.z};
    endHandle->SetPosition(arrowEnd);
    token->SetArrow(arrowStart, arrowEnd);
}

void MapTokenPanel::DragWidthHandle(engine::Vector3 planePoint) {
    if (IsTokenLocked() || !widthHandle || !token) return;
    // Keeps the point's own height, unlike the arrow ends, which are set to kArrowHeight.
    widthPoint = planePoint;
    widthHandle->SetPosition(widthPoint);
    token->SetWidth(widthPoint);
}

// There is no lock test, so a locked arrow still takes its shape from its handles.
void MapTokenPanel::InitArrow() {
    if (!startHandle || !endHandle || !token) return;
    arrowStart = startHandle->position();
    arrowEnd = endHandle->position();
    token->SetArrow(arrowStart, arrowEnd);
}

}  // namespace game

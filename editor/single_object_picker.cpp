/*
 * Runs the life of a link picker: its buttons open the shared chooser, take over the selection or
 * drop the link. Since the chooser is shared, OpenChooserFor first closes whichever picker is
 * using it, found through the static lists that pickers join in Start and leave in OnDestroy.
 * Confirm and Clear change pickedId and then raise an event; SetValue changes it without one, so a
 * panel can show a record without seeming to edit it.
 */
#include "editor/single_object_picker.h"

#include <algorithm>

#include "editor/editor_entry_label.h"
#include "editor/editor_notice.h"
#include "editor/mission_editor_manager.h"
#include "editor/object_list_picker.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace game {

namespace {

constexpr const char* kNothingToChoose = "There is nothing of this kind to choose yet.";

template <class Picker>
void CloseOthers(engine::EngineStatic<std::vector<engine::Ref<Picker>>>& pickers, const engine::Behaviour& self) {
    // A copy: closing may not change the list, but the walk must not depend on it.
    const std::vector<engine::Ref<Picker>> members = *pickers;
    // The caller is skipped because it is about to open, and inactive pickers are left alone.
    for (const auto& picker : members)
        if (picker && picker.get() != &self && picker->gameObject().activeInHierarchy()) picker->Close();
}

template <class Picker>
void Forget(engine::EngineStatic<std::vector<engine::Ref<Picker>>>& pickers, const Picker& self) {
    // Also sweeps out references whose picker is already gone.
    std::erase_if(*pickers, [&](const engine::Ref<Picker>& p) { return !p || p.get() == &self; });
}

}  // namespace

void ShowControl(engine::Component* control, bool shown) {
    if (control) control->gameObject().SetActive(shown);
}

bool OpenChooserFor(const engine::Behaviour& self, EditorObjectListFilter& chooser, int kindFilter) {
    // A visible chooser means some picker has it open. It is hidden before the refresh, so it
    // stays hidden if nothing is found.
    if (chooser.gameObject().activeSelf()) {
        CloseOthers(SingleObjectPicker::singlePickers, self);
        CloseOthers(ObjectListPicker::listPickers, self);
        chooser.gameObject().SetActive(false);
    }
    chooser.kindFilter = kindFilter;
    if (!chooser.Refresh()) {
        engine::Debug::LogWarning(kNothingToChoose);
        EditorNotice::Warn(kNothingToChoose);
        return false;
    }
    chooser.gameObject().SetActive(true);
    return true;
}

void SingleObjectPicker::Start() {
    // The listeners hold a reference and test it, since a button may outlive its picker.
    const engine::Ref<SingleObjectPicker> self(this);
    if (openButton) openButton->onClick.AddListener([self] { if (self) self->Open(); });
    if (confirmButton) confirmButton->onClick.AddListener([self] { if (self) self->Confirm(); });
    if (clearButton) clearButton->onClick.AddListener([self] { if (self) self->Clear(); });
    singlePickers->emplace_back(this);
    if (labelText) labelText->text.clear();
}

void SingleObjectPicker::OnDestroy() { Forget(singlePickers, *this); }

void SingleObjectPicker::SetValue(int id) {
    pickedId = id;
    Refresh();
}

void SingleObjectPicker::Refresh() {
    const auto& byId = MissionEditorManager::GetRegistryById();
    const auto it = byId.find(pickedId);
    // 0 means no link and is never taken as a registered id.
    EditorObject* object = pickedId != 0 && it != byId.end() ? it->second.get() : nullptr;
    if (!object) pickedId = 0;
    if (labelText) labelText->text = object ? EntryLabel(*object) : std::string();
    ShowControl(clearButton.get(), object != nullptr);
}

void SingleObjectPicker::Open() {
    // Returns before any button changes, so a failed opening leaves this picker's open button in
    // place.
    if (!chooser || !OpenChooserFor(*this, *chooser, kindFilter)) return;
    opened.Invoke();
    ShowControl(confirmButton.get(), true);
    ShowControl(openButton.get(), false);
    ShowControl(clearButton.get(), false);
}

void SingleObjectPicker::Confirm() {
    // Without a selection the old id stays and picked is not raised, but the chooser still closes.
    if (EditorObject* chosen = chooser ? chooser->GetSelected() : nullptr) {
        pickedId = chosen->GetId();
        picked.Invoke(pickedId);
    }
    ShowControl(chooser.get(), false);
    ShowControl(confirmButton.get(), false);
    ShowControl(openButton.get(), true);
    ShowControl(clearButton.get(), pickedId != 0);
    // Comes last so that label and clear button follow pickedId as it stands after the listeners
    // of picked have run.
    Refresh();
}

void SingleObjectPicker::Clear() {
    ShowControl(clearButton.get(), false);
    // Kept because cleared reports the old id after pickedId is already 0. With 7 linked, the
    // first Clear raises cleared(7) and a second raises nothing.
    const int old = pickedId;
    pickedId = 0;
    if (labelText) labelText->text.clear();
    if (old != 0) cleared.Invoke(old);
}

void SingleObjectPicker::Close() {
    ShowControl(chooser.get(), false);
    ShowControl(confirmButton.get(), false);
    ShowControl(clearButton.get(), false);
    ShowControl(openButton.get(), true);
}

}  // namespace game

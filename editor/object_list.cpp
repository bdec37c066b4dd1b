/*
 * Builds and runs a tree of rows with one shared selection. AddRow clones the template and
 * SetOwner wires the copy on first use; from then on, clicks pass from a row's relay through
 * OnClick to the list's SelectRow, which moves the highlight and raises rowSelected. The selection
 * also steers later calls: AddRow places deeper rows beneath it and Update deletes it on the
 * Delete key. The list reports through events and keeps no collection of its rows.
 */
#include "editor/object_list.h"

#include "platform/core/debug.h"
#include "platform/core/instantiate.h"
#include "platform/servers/input.h"
#include "platform/ui/event_system.h"

namespace game {

ListRow* ObjectList::AddRow(int level) {
    engine::GameObject* templ = rowPrefab.get();
    if (!templ) return nullptr;
    ListRow* selected = selectedRow.get();
    // For a deeper row the parent must be selected first; without a selection, or when the
    // selected row has no child area, the row goes under rootArea.
    engine::Transform* parent = (level == 0 || !selected) ? rootArea.get() : selected->childArea.get();
    if (!parent) parent = rootArea.get();
    if (!parent) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*templ, engine::Vector3{}, engine::Quaternion::identity());
    copy.transform().SetParent(parent, false);
    copy.SetActive(true);
    ListRow* row = copy.GetComponent<ListRow>();
    if (!row) return nullptr;
    row->SetOwner(*this);
    row->level = level;
    return row;
}

void ObjectList::SelectRow(ListRow& row, const engine::ui::PointerEventData& data) {
    if (data.button == 1) {
        engine::Debug::Log(kRightClickLine);
        return;
    }
    if (data.button != 0) return;
    // Clearing comes first so that selecting the same row again leaves it highlighted.
    if (ListRow* old = selectedRow.get()) old->SetHighlighted(false);
    selectedRow = &row;
    row.SetHighlighted(true);
    rowSelected.Invoke(&row);
}

void ObjectList::DeleteRow(ListRow* row) {
    if (!row) return;
    engine::Destroy(row->gameObject());
    changed.Invoke();
}

void ObjectList::Update() {
    if (!engine::Input::GetKeyUp(engine::KeyCode::Delete)) return;
    ListRow* row = selectedRow.get();
    // A row already marked for destruction is skipped, so changed is not raised for it a second
    // time.
    if (!row || row->gameObject().destroyPending()) return;
    // Deleting characters in a name never deletes the object.
    if (engine::GameObject* focus = engine::ui::EventSystem::currentSelectedGameObject())
        if (focus->GetComponent<engine::ui::InputField>()) return;
    DeleteRow(row);
}

void ListRow::SetOwner(ObjectList& list) {
    // Init runs for the first owner only; a later owner is just stored, so the listeners are not
    // added twice.
    if (owner.get() == &list) return;
    owner = &list;
    if (!initialised_) Init();
}

void ListRow::Init() {
    initialised_ = true;
    // The handlers hold a reference they test before use, so an event arriving after the row is
    // destroyed does nothing.
    const engine::Ref<ListRow> self(this);
    if (PointerEventRelay* relay = labelRelay.get()) {
        if (engine::ui::Graphic* g = relay->gameObject().GetComponent<engine::ui::Graphic>()) labelGraphic = g;
        relay->clicked.AddListener([self](engine::ui::PointerEventData data) {
            if (self) self->OnClick(data);
        });
    }
    if (PointerEventRelay* relay = expandRelay.get()) {
        relay->clicked.AddListener([self](engine::ui::PointerEventData) {
            if (self) self->ToggleExpanded();
        });
    }
    if (engine::ui::InputField* input = nameInput.get()) {
        input->onEndEdit.AddListener([self](const std::string& name) {
            if (self) self->SetName(name);
        });
    }
    SetExpanded(expanded);
}

void ListRow::SetExpanded(bool on) {
    expanded = on;
    if (engine::Transform* area = childArea.get()) area->gameObject().SetActive(on);
    if (engine::GameObject* a = arrow.get())
        a->transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, on ? -90.0f : 0.0f));
}

void ListRow::SetLeaf(bool value) {
    expandable = value;
    if (engine::GameObject* a = arrow.get()) a->SetActive(false);
}

void ListRow::SetHighlighted(bool on) {
    highlighted = on;
    if (!skin) return;
    if (engine::ui::Graphic* g = labelGraphic.get()) g->color = on ? skin->Colour(12) : ownColour;
    engine::ui::InputField* input = nameInput.get();
    if (engine::ui::Text* t = input ? input->textComponent.get() : nullptr) {
        const engine::Color c = on ? skin->Colour(13) : skin->Colour(3);
        t->color = {c.r, c.g, c.b, rowEnabled ? 1.0f : kDisabledAlpha};
    }
}

void ListRow::SetName(const std::string& name) {
    // Set without notification, so the field's own listeners do not take a name from code as
    // typing.
    if (engine::ui::InputField* input = nameInput.get()) input->SetTextWithoutNotify(name);
    gameObject().SetName(name);
    if (nameChanged) nameChanged->Invoke(name);
}

void ListRow::OnClick(const engine::ui::PointerEventData& data) {
    engine::ui::InputField* input = nameInput.get();
    // A count of 2 returns before selection; a count of 3 is handled like a single click and ends
    // the editing again.
    if (data.clickCount == 2) {
        if (input) input->ActivateInputField();
        return;
    }
    if (input && input->isFocused()) input->DeactivateInputField();
    if (ObjectList* list = owner.get()) list->SelectRow(*this, data);
}

}  // namespace game

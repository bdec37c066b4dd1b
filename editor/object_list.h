// ObjectList and ListRow: the object list of every property panel of the mission editor -- the
// panel's objects as a tree of rows (level 0 at the top, 1 and 2 beneath), at most one of them
// selected. A panel adds a row (AddRow: under the selected row's child area for a deeper level),
// names it, and pairs it with its object; a left click on a row's label selects it (rowSelected),
// a double click edits its name (nameChanged carries the new name), the arrow folds its child
// area, and Delete (outside text editing) or DeleteRow removes it with the rows beneath
// (changed). A row's destroyed event tells its panel to remove the object it stands for.
//
//     ListRow& row = list.AddRow(0);
//     row.SetName("Reinforcements");
//     row.SetLeaf(true);
#pragma once

#include <memory>
#include <string>

#include "editor/editor_skin.h"
#include "editor/pointer_event_relay.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/vector.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"

namespace game {

class ListRow;

class ObjectList : public engine::Behaviour {
public:
    // The debug line of a right click on a row.
    static constexpr const char* kRightClickLine = "ObjectList: right click on a row";

    // The row template (an object with a ListRow, kept inactive) and where level-0 rows go.
    engine::Ref<engine::GameObject> rowPrefab;
    engine::Ref<engine::Transform> rootArea;
    engine::Ref<ListRow> selectedRow;
    engine::Event<ListRow*> rowSelected;
    engine::Event<> changed;

    template <class V>
    void Fields(V& v) {
        v("rowPrefab", rowPrefab);
        v("rootArea", rootArea);
        v("changed", changed);
    }

    // A new row at the level: under rootArea for level 0 or when no row is selected, else in the
    // selected row's child area; attached to this list. The caller names it. Null without a
    // template or an area.
    ListRow* AddRow(int level);
    // Left button: the old selection loses its highlight, the row becomes selected, highlighted,
    // and rowSelected is raised. Right button: a debug line only. Others: nothing.
    void SelectRow(ListRow& row, const engine::ui::PointerEventData& data);
    // The row's object is destroyed at the end of the frame (rows beneath go with it), then
    // changed is raised. Nothing for none.
    void DeleteRow(ListRow* row);
    // The row becomes the selection without the event and without the highlight (loading).
    void SetSelectedDirect(ListRow* row) { selectedRow = row; }

protected:
    // Delete released while no text input holds the keyboard: DeleteRow of the selection.
    void Update() override;
};

class ListRow : public engine::Behaviour {
public:
    static constexpr float kDisabledAlpha = 0.57f;

    engine::Ref<ObjectList> owner;
    engine::Color ownColour{0, 0, 0, 0};
    std::shared_ptr<EditorSkin> skin;
    engine::Ref<engine::Transform> childArea;
    // The label area's click relay and its graphic (the background, found on the relay's
    // object when not given), the arrow's relay and its object.
    engine::Ref<PointerEventRelay> labelRelay;
    engine::Ref<engine::ui::Graphic> labelGraphic;
    engine::Ref<PointerEventRelay> expandRelay;
    engine::Ref<engine::GameObject> arrow;
    bool expanded = false;
    bool expandable = true;
    bool highlighted = false;
    int level = 0;
    engine::Ref<engine::ui::InputField> nameInput;
    engine::Event<> destroyed;
    // Given fresh by the panel that creates the row.
    std::shared_ptr<engine::Event<std::string>> nameChanged;
    bool rowEnabled = true;

    template <class V>
    void Fields(V& v) {
        v("ownColour", ownColour);
        v("skin", skin);
        v("childArea", childArea);
        v("labelRelay", labelRelay);
        v("labelGraphic", labelGraphic);
        v("expandRelay", expandRelay);
        v("arrow", arrow);
        v("expanded", expanded);
        v("expandable", expandable);
        v("nameInput", nameInput);
    }

    // Stores a new owner; the first time also Init.
    void SetOwner(ObjectList& list);
    // Takes the label graphic from the label relay's object; listens to the two relays' clicks
    // (OnClick, ToggleExpanded) and the end of editing of the name input; then SetExpanded with
    // the current value.
    void Init();
    // The child area shows exactly when on; the arrow points down (z -90) when on.
    void SetExpanded(bool on);
    // expandable takes the value and the arrow is hidden.
    void SetLeaf(bool value);
    // With a skin: background colour12 (on) or ownColour, name text colour13 (on) or colour3,
    // alpha 1 when enabled, 0.57 when not. Without a skin only the flag changes.
    void SetHighlighted(bool on);
    void Reset() {
        SetHighlighted(false);
        SetExpanded(false);
    }
    // The input shows the name, the object takes it, nameChanged is raised with it.
    void SetName(const std::string& name);
    const std::string& GetName() const { return gameObject().name(); }
    // A double click edits the name; any other click ends editing and selects the row.
    void OnClick(const engine::ui::PointerEventData& data);
    void ToggleExpanded() { SetExpanded(!expanded); }

protected:
    void OnDestroy() override { destroyed.Invoke(); }

private:
    bool initialised_ = false;
};

}  // namespace game

/*
 * Builds and edits groups and their points as live objects rather than in a separate model: the
 * data sits in components on list rows and map labels, and the GetRecord methods put a record
 * together from them when asked. GroupPanel turns list events into one of three control states
 * through virtual Show methods, and makes the rows and labels. The two derived panels attach their
 * own components to what it returns and override GroupIdOf so that its search recognises their
 * groups. The list's selection is the state they share: MakePoint may change it, and CreatePoint
 * reads it afterwards.
 */
#include "editor/group_panels.h"

#include "editor/editor_object.h"
#include "editor/label_notifier.h"
#include "mission/map_grid.h"
#include "mission/map_label_spawner.h"
#include "mission/map_token.h"
#include "platform/core/debug.h"
#include "platform/core/transform.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

// An object without an EditorObject gives 0, the same value that CreatePoint reads as "no group
// named".
int IdOf(engine::GameObject& go) {
    EditorObject* e = go.GetComponent<EditorObject>();
    return e ? e->GetId() : 0;
}

}  // namespace

// The id comes from the row's EditorObject, not from the id field, which only keeps what
// CreateGroup was given.
SpawnGroupRecord EditorSpawnGroup::GetRecord() { return {IdOf(gameObject()), name}; }

// Writes the current id into the stored record too, so the kept copy and the returned one agree.
PointGroupRecord EditorPointGroup::GetRecord() {
    record.id = IdOf(gameObject());
    return record;
}

void EditorSpawnPoint::Apply(const SpawnPointRecord& r) {
    record = r;
    transform().SetPosition(r.position.ToVector3());
}

// The position is read from the transform, so a label moved since Apply is reported where it
// stands now; of the stored record only groupId is used.
SpawnPointRecord EditorSpawnPoint::GetRecord() {
    return {IdOf(gameObject()), SerializableVector3(transform().position()), record.groupId};
}

void EditorGroupedPoint::Apply(const GroupedPointRecord& r) {
    record = r;
    transform().SetPosition(r.position.ToVector3());
}

GroupedPointRecord EditorGroupedPoint::GetRecord() {
    return {IdOf(gameObject()), SerializableVector3(transform().position()), record.groupId};
}

// ---- GroupPanel ----

void GroupPanel::Awake() {
    if (!objectList) objectList = gameObject().GetComponentInChildren<ObjectList>(true);
}

void GroupPanel::Start() {
    if (!objectList) objectList = gameObject().GetComponentInChildren<ObjectList>(true);
    // The listeners hold a Ref and test it instead of using a bare this, so they do not rely on
    // the panel still existing when the list fires.
    const engine::Ref<GroupPanel> self(this);
    if (ObjectList* list = objectList.get()) {
        list->changed.AddListener([self] {
            if (self) self->ShowNothingSelected();
        });
        list->rowSelected.AddListener([self](ListRow* row) {
            if (self) self->OnRowSelected(row);
        });
    }
    Refresh();
}

// Works out the control state again from the list's present selection; the Show methods are
// virtual, so a derived panel's own controls are brought up to date as well.
void GroupPanel::Refresh() {
    ObjectList* list = objectList.get();
    if (!list || !list->selectedRow) return ShowNothingSelected();
    OnRowSelected(list->selectedRow.get());
}

void GroupPanel::OnRowSelected(ListRow* row) {
    if (!row) {
        engine::Debug::Log("GroupPanel: a selection without a row");
        return;
    }
    // A row at level 2 or deeper matches neither case and leaves the controls as they were.
    if (row->level == 0) ShowGroupSelected();
    else if (row->level == 1) ShowPointSelected();
}

void GroupPanel::ShowNothingSelected() {
    Show(newGroupControl, true);
    Show(deleteGroupControl, false);
    Show(addPointControl, false);
    Show(deletePointControl, false);
}

void GroupPanel::ShowGroupSelected() {
    Show(newGroupControl, true);
    Show(deleteGroupControl, true);
    Show(addPointControl, true);
    Show(deletePointControl, false);
}

void GroupPanel::ShowPointSelected() {
    Show(newGroupControl, false);
    Show(deleteGroupControl, false);
    Show(addPointControl, false);
    Show(deletePointControl, true);
}

// Deletes only the row; the label of a point follows through the destroyed listener that
// PairRowWithLabel put on it.
void GroupPanel::DeleteSelected() {
    if (ObjectList* list = objectList.get()) list->DeleteRow(list->selectedRow.get());
}

ListRow* GroupPanel::MakeGroupRow(const std::string& name, int id, int kind) {
    ObjectList* list = objectList.get();
    ListRow* row = list ? list->AddRow(0) : nullptr;
    if (!row) return nullptr;
    row->SetName(name);
    EditorObject& e = row->gameObject().AddComponent<EditorObject>();
    e.kind = kind;
    // An id of 0 or below is not passed on, so a group without a recorded id keeps the one its
    // EditorObject has by itself.
    if (id > 0) e.SetId(id);
    return row;
}

// Runs in a fixed order: settle the selection, check that it is a group, spawn the label, then add
// the row. The early returns come before anything is spawned, so a refused call leaves no label
// behind.
engine::GameObject* GroupPanel::MakePoint(int groupId, const std::string& rowName) {
    ObjectList* list = objectList.get();
    if (!list) return nullptr;
    if (groupId != 0) {
        engine::Transform* area = list->rootArea.get();
        if (area) {
            for (int i = 0; i < area->childCount(); ++i) {
                engine::GameObject& child = area->GetChild(i).gameObject();
                // A row waiting for destruction is still a child of the area, and without this
                // test it could be picked by its old id.
                if (!child.activeInHierarchy() || child.destroyPending()) continue;
                // GroupIdOf gives no value for a row that carries no group, and an empty optional
                // never equals an int, so point rows are passed over. With groups 3 and 5 in the
                // area and groupId 5, the first is skipped and the second becomes the selection.
                if (GroupIdOf(child) == groupId) {
                    list->SetSelectedDirect(child.GetComponent<ListRow>());
                    break;
                }
            }
        }
    }
    // Read after the search, since the search may just have replaced the selection. AddRow is
    // given no parent below, so the right group has to be selected by now.
    ListRow* group = list->selectedRow.get();
    if (!group || group->level != 0) return nullptr;
    const engine::Vector3 at = MapGrid::GetMapPosition();
    MapToken* token = MapLabelSpawner::Spawn(pointPrefab, -1, MapLabelSpawner::kNoName, false, at.x, at.y, at.z);
    if (!token) return nullptr;
    ListRow* row = list->AddRow(1);
    if (!row) {
        // Takes the label back when the list gives no row, as nothing would be left to select or
        // delete it by.
        token->Remove();
        return nullptr;
    }
    row->SetName(rowName);
    row->SetLeaf(false);
    group->SetExpanded(true);
    PairRowWithLabel(*list, *row, token->gameObject());
    return &token->gameObject();
}

// ---- SpawnGroupPanel ----

void SpawnGroupPanel::AddGroup() {
    SpawnGroupRecord r;
    r.name = kDefaultGroupName;
    CreateGroup(r);
}

EditorSpawnGroup* SpawnGroupPanel::CreateGroup(const SpawnGroupRecord& record) {
    ListRow* row = MakeGroupRow(record.name, record.id, static_cast<int>(EditorObjectKind::SpawnGroup));
    if (!row) return nullptr;
    EditorSpawnGroup& group = row->gameObject().AddComponent<EditorSpawnGroup>();
    group.id = record.id;
    group.name = record.name;
    // The event is made after MakeGroupRow has set the row's name, so the first name does not pass
    // through it and is copied into the group by hand above. Later renames arrive through the
    // listener.
    row->nameChanged = std::make_shared<engine::Event<std::string>>();
    const engine::Ref<EditorSpawnGroup> ref(&group);
    row->nameChanged->AddListener([ref](const std::string& name) {
        if (ref) ref->name = name;
    });
    return &group;
}

std::optional<int> SpawnGroupPanel::GroupIdOf(const engine::GameObject& row) const {
    EditorSpawnGroup* g = row.GetComponent<EditorSpawnGroup>();
    if (!g) return std::nullopt;
    return g->GetRecord().id;
}

// Makes the label and row through MakePoint, then turns the label into a spawn point. Apply moves
// it from the map position used for spawning to the record's own position.
EditorSpawnPoint* SpawnGroupPanel::CreatePoint(const SpawnPointRecord& record) {
    ObjectList* list = objectList.get();
    SpawnPointRecord r = record;
    engine::GameObject* label = MakePoint(r.groupId, kPointRowName);
    if (!label) return nullptr;
    // MakePoint returns a label only after finding a list and a selected level-0 row, hence no
    // null test here. A record with groupId 0, added while group 7 is selected, ends up with
    // groupId 7.
    if (r.groupId == 0) r.groupId = IdOf(list->selectedRow->gameObject());
    EditorSpawnPoint& point = label->AddComponent<EditorSpawnPoint>();
    point.Apply(r);
    EditorObject* e = label->GetComponent<EditorObject>();
    // The label may already carry an EditorObject, which is then reused so that it has one id and
    // one kind.
    if (!e) e = &label->AddComponent<EditorObject>();
    e->kind = static_cast<int>(EditorObjectKind::SpawnPoint);
    if (r.id > 0) e->SetId(r.id);
    return &point;
}

// ---- PointGroupPanel ----

void PointGroupPanel::Start() {
    // The base part ends with Refresh, so the first display happens before the listeners below
    // exist and cannot write back through them.
    GroupPanel::Start();
    const engine::Ref<PointGroupPanel> self(this);
    if (engine::ui::Toggle* t = flagAToggle.get()) t->onValueChanged.AddListener([self](bool on) {
        if (self) self->SetFlagA(on);
    });
    if (engine::ui::Toggle* t = flagBToggle.get()) t->onValueChanged.AddListener([self](bool on) {
        if (self) self->SetFlagB(on);
    });
    if (engine::ui::Dropdown* d = numberDropdown.get()) d->onValueChanged.AddListener([self](int n) {
        if (self) self->SetNumber(n);
    });
}

void PointGroupPanel::AddGroup() {
    PointGroupRecord r;
    r.name = kDefaultGroupName;
    r.number = 1;
    CreateGroup(r);
}

EditorPointGroup* PointGroupPanel::CreateGroup(const PointGroupRecord& record) {
    ListRow* row = MakeGroupRow(record.name, record.id, static_cast<int>(EditorObjectKind::PointGroup));
    if (!row) return nullptr;
    EditorPointGroup& group = row->gameObject().AddComponent<EditorPointGroup>();
    // Keeps the whole record, flags and number included, because the setters edit it in place
    // while the group is selected.
    group.record = record;
    row->nameChanged = std::make_shared<engine::Event<std::string>>();
    const engine::Ref<EditorPointGroup> ref(&group);
    row->nameChanged->AddListener([ref](const std::string& name) {
        if (ref) ref->record.name = name;
    });
    return &group;
}

std::optional<int> PointGroupPanel::GroupIdOf(const engine::GameObject& row) const {
    EditorPointGroup* g = row.GetComponent<EditorPointGroup>();
    if (!g) return std::nullopt;
    return g->GetRecord().id;
}

// Follows the same steps as SpawnGroupPanel::CreatePoint, with a grouped point on the label; a
// groupId of 0 is again filled in from the selected group.
EditorGroupedPoint* PointGroupPanel::CreatePoint(const GroupedPointRecord& record) {
    ObjectList* list = objectList.get();
    GroupedPointRecord r = record;
    engine::GameObject* label = MakePoint(r.groupId, kPointRowName);
    if (!label) return nullptr;
    if (r.groupId == 0) r.groupId = IdOf(list->selectedRow->gameObject());
    EditorGroupedPoint& point = label->AddComponent<EditorGroupedPoint>();
    point.Apply(r);
    EditorObject* e = label->GetComponent<EditorObject>();
    if (!e) e = &label->AddComponent<EditorObject>();
    e->kind = static_cast<int>(EditorObjectKind::GroupedPoint);
    if (r.id > 0) e->SetId(r.id);
    return &point;
}

// Looked up from the list on each call rather than remembered. It is null with no selection and on
// a point's row, and the setters below then do nothing.
EditorPointGroup* PointGroupPanel::SelectedGroup() const {
    ObjectList* list = objectList.get();
    ListRow* row = list ? list->selectedRow.get() : nullptr;
    return row ? row->GetComponent<EditorPointGroup>() : nullptr;
}

void PointGroupPanel::SetFlagA(bool on) {
    if (EditorPointGroup* g = SelectedGroup()) g->record.flagA = on;
}

void PointGroupPanel::SetFlagB(bool on) {
    if (EditorPointGroup* g = SelectedGroup()) g->record.flagB = on;
}

// The dropdown's value is stored without an offset: choosing value 2 stores 2, and
// ShowGroupSelected sets the dropdown to 2 again.
void PointGroupPanel::SetNumber(int number) {
    if (EditorPointGroup* g = SelectedGroup()) g->record.number = number;
}

void PointGroupPanel::ShowNothingSelected() {
    GroupPanel::ShowNothingSelected();
    Show(groupSettings, false);
}

void PointGroupPanel::ShowPointSelected() {
    GroupPanel::ShowPointSelected();
    Show(groupSettings, false);
}

void PointGroupPanel::ShowGroupSelected() {
    GroupPanel::ShowGroupSelected();
    Show(groupSettings, true);
    const EditorPointGroup* g = SelectedGroup();
    if (!g) return;
    // A copy, because setting a control can raise its listener, which writes into this same record
    // while the rest is still being shown.
    const PointGroupRecord r = g->record;
    if (engine::ui::Toggle* t = flagAToggle.get()) t->SetIsOn(r.flagA);
    if (engine::ui::Toggle* t = flagBToggle.get()) t->SetIsOn(r.flagB);
    if (engine::ui::Dropdown* d = numberDropdown.get()) d->SetValue(r.number);
}

}  // namespace game

// Spawn groups and point groups of the mission editor. A group (spawn group, kind 8; point
// group, kind 13) is only a level-0 row of its panel's object list; its points (spawn points,
// kind 9; grouped points, kind 14) are map labels, each paired with a level-1 row under its
// group's row. The two panels work alike (GroupPanel): nothing selected shows only "new group";
// a group selected shows new group, delete group and add point; a point selected only delete
// point. A new point is made at the world origin under the selected group and takes its id;
// loading makes every group first, then each point under the group its record names. Deleting a
// group's row deletes its points' rows and labels with it. The point group panel also edits its
// group's two flags and number while the group is selected.
#pragma once

#include <optional>
#include <string>

#include "editor/object_list.h"
#include "mission/editor_mission_data.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"

namespace game {

class EditorSpawnGroup : public engine::Behaviour {
public:
    int id = 0;
    std::string name;
    template <class V>
    void Fields(V&) {}
    SpawnGroupRecord GetRecord();
};

class EditorPointGroup : public engine::Behaviour {
public:
    PointGroupRecord record;
    template <class V>
    void Fields(V&) {}
    PointGroupRecord GetRecord();
};

class EditorSpawnPoint : public engine::Behaviour {
public:
    SpawnPointRecord record;
    template <class V>
    void Fields(V&) {}
    // Keeps the record and moves the label to its position.
    void Apply(const SpawnPointRecord& r);
    SpawnPointRecord GetRecord();
};

class EditorGroupedPoint : public engine::Behaviour {
public:
    GroupedPointRecord record;
    template <class V>
    void Fields(V&) {}
    void Apply(const GroupedPointRecord& r);
    GroupedPointRecord GetRecord();
};

// What the two group panels share.
class GroupPanel : public engine::Behaviour {
public:
    engine::Ref<ObjectList> objectList;
    engine::Ref<engine::GameObject> newGroupControl;
    engine::Ref<engine::GameObject> deleteGroupControl;
    engine::Ref<engine::GameObject> addPointControl;
    engine::Ref<engine::GameObject> deletePointControl;
    std::string pointPrefab;

    template <class V>
    void Fields(V& v) {
        v("objectList", objectList);
        v("newGroupControl", newGroupControl);
        v("deleteGroupControl", deleteGroupControl);
        v("addPointControl", addPointControl);
        v("deletePointControl", deletePointControl);
        v("pointPrefab", pointPrefab);
    }

    void Refresh();
    // No row: an information line. Level 0: ShowGroupSelected; level 1: ShowPointSelected.
    void OnRowSelected(ListRow* row);
    virtual void ShowNothingSelected();
    virtual void ShowGroupSelected();
    virtual void ShowPointSelected();
    void DeleteSelected();

protected:
    void Awake() override;
    void Start() override;
    // The group row of groupId (when not 0) becomes the selection, directly; then, under a
    // selected level-0 row, a label from pointPrefab at the map's position and a level-1 leaf
    // row named rowName, paired both ways; the group row expands. The label, or null when no
    // group row is selected.
    engine::GameObject* MakePoint(int groupId, const std::string& rowName);
    // A level-0 row named name with an EditorObject of the kind (the id when above 0).
    ListRow* MakeGroupRow(const std::string& name, int id, int kind);
    // The record id of the group on a row's object; none when it carries no group.
    virtual std::optional<int> GroupIdOf(const engine::GameObject& row) const = 0;
};

class SpawnGroupPanel : public GroupPanel {
public:
    static constexpr const char* kDefaultGroupName = "Spawn group";
    static constexpr const char* kPointRowName = "Spawn point";

    void AddGroup();
    EditorSpawnGroup* CreateGroup(const SpawnGroupRecord& record);
    void AddPoint() { CreatePoint({}); }
    EditorSpawnPoint* CreatePoint(const SpawnPointRecord& record);

protected:
    std::optional<int> GroupIdOf(const engine::GameObject& row) const override;
};

class PointGroupPanel : public GroupPanel {
public:
    static constexpr const char* kDefaultGroupName = "Point group";
    static constexpr const char* kPointRowName = "Route point";

    engine::Ref<engine::GameObject> groupSettings;
    engine::Ref<engine::ui::Toggle> flagAToggle;
    engine::Ref<engine::ui::Toggle> flagBToggle;
    engine::Ref<engine::ui::Dropdown> numberDropdown;

    template <class V>
    void Fields(V& v) {
        GroupPanel::Fields(v);
        v("groupSettings", groupSettings);
        v("flagAToggle", flagAToggle);
        v("flagBToggle", flagBToggle);
        v("numberDropdown", numberDropdown);
    }

    void AddGroup();
    EditorPointGroup* CreateGroup(const PointGroupRecord& record);
    void AddPoint() { CreatePoint({}); }
    EditorGroupedPoint* CreatePoint(const GroupedPointRecord& record);
    void SetFlagA(bool on);
    void SetFlagB(bool on);
    void SetNumber(int number);

    void ShowNothingSelected() override;
    void ShowGroupSelected() override;
    void ShowPointSelected() override;

protected:
    void Start() override;
    std::optional<int> GroupIdOf(const engine::GameObject& row) const override;

private:
    EditorPointGroup* SelectedGroup() const;
};

}  // namespace game

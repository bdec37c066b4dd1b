// Shared set-up for the event and dialogue panel tests: the editor UI fixture plus a map grid
// with a token root and an object list whose row template has a child area and a name input.
#pragma once

#include <string>

#include "editor/object_list.h"
#include "mission/map_grid.h"
#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"
#include "tests/editor/editor_ui_fixture.h"

namespace game::testing {

class EditorPanels : public EditorUi {
protected:
    EditorPanels() {
        engine().SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
        engine::GameObject& map = engine::GameObject::Create("Map");
        map.transform().SetPosition({5, 0, 5});
        engine::GameObject& tokens = engine::GameObject::Create("Tokens", &map);
        map.AddComponent<MapGrid>().tokenRoot = &tokens.transform();
    }

    // An object list under parent whose rows are copies of an inactive template.
    static ObjectList& MakeObjectList(engine::GameObject& parent) {
        engine::GameObject& root = engine::GameObject::Create("Object list", &parent);
        engine::GameObject& rowTemplate = engine::GameObject::Create("Row template");
        rowTemplate.SetActive(false);
        auto& row = rowTemplate.AddComponent<ListRow>();
        row.childArea = &engine::GameObject::Create("Children", &rowTemplate).transform();
        row.nameInput = &engine::GameObject::Create("Name", &rowTemplate).AddComponent<engine::ui::InputField>();
        auto& list = root.AddComponent<ObjectList>();
        list.rowPrefab = &rowTemplate;
        list.rootArea = &engine::GameObject::Create("Rows", &root).transform();
        return list;
    }
    static void Click(ObjectList& list, ListRow& row) {
        engine::ui::PointerEventData left;
        left.button = 0;
        list.SelectRow(row, left);
    }
    static engine::GameObject& Area(const std::string& name, engine::GameObject& parent) {
        return engine::GameObject::Create(name, &parent);
    }
};

}  // namespace game::testing

// Shared set-up for the editor's interface tests: a fresh engine with the game's types, and
// builders for placed editor objects, a button, an input field and the object chooser with its
// entry list (a row template of a toggle and a text, the rows joining one toggle group).
#pragma once

#include <string>
#include <vector>

#include "editor/editor_object.h"
#include "editor/editor_object_list_filter.h"
#include "editor/event_object.h"
#include "editor/selectable_entry_list.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "tests/foundation/text_fixture.h"

namespace game::testing {

class EditorUi : public TextFixture {
protected:
    EditorObject& Placed(const std::string& name, EditorObjectKind kind) {
        auto& e = engine::GameObject::Create(name).AddComponent<EditorObject>();
        e.kind = static_cast<int>(kind);
        e.GetId();
        e.SetId(e.id);
        return e;
    }
    EditorObject& PlacedEvent(const std::string& name, int eventType) {
        EditorObject& e = Placed(name, EditorObjectKind::Event);
        e.gameObject().AddComponent<EventObject>().record.eventType = eventType;
        return e;
    }
    static engine::ui::Button& MakeButton(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent).AddComponent<engine::ui::Button>();
    }
    static engine::ui::InputField& MakeInput(const std::string& name) {
        return engine::GameObject::Create(name).AddComponent<engine::ui::InputField>();
    }
    // An entry list whose rows are copies of an inactive template (a toggle with a text child).
    static SelectableEntryList& MakeEntryList(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& root = engine::GameObject::Create(name, parent);
        engine::GameObject& rowTemplate = engine::GameObject::Create(name + " row");
        rowTemplate.SetActive(false);
        rowTemplate.AddComponent<engine::ui::Toggle>();
        engine::GameObject::Create("Label", &rowTemplate).AddComponent<engine::ui::Text>();
        auto& list = root.AddComponent<SelectableEntryList>();
        list.entryRowPrefab = &rowTemplate;
        list.toggleGroup = &root.AddComponent<engine::ui::ToggleGroup>();
        return list;
    }
    // The chooser, hidden as the editor keeps it until a picker opens it.
    static EditorObjectListFilter& MakeChooser() {
        engine::GameObject& root = engine::GameObject::Create("Chooser");
        auto& chooser = root.AddComponent<EditorObjectListFilter>();
        chooser.entryList = &MakeEntryList("Chooser list", &root);
        root.SetActive(false);
        return chooser;
    }
    // The labels of the list's rows, in order.
    static std::vector<std::string> Labels(const SelectableEntryList& list) {
        std::vector<std::string> out;
        for (const auto& row : list.rowsByToggle) out.push_back(row.entry.label);
        return out;
    }
    static std::vector<std::string> Names(const SelectableEntryList& list) {
        std::vector<std::string> out;
        for (const auto& row : list.rowsByToggle) out.push_back(row.entry.object ? row.entry.object->gameObject().name() : "?");
        return out;
    }
    static bool Shown(const engine::Component* c) { return c && c->gameObject().activeSelf(); }
};

}  // namespace game::testing

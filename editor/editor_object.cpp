/*
 * Gives editor objects their ids and keeps the manager's registry and the links between objects in
 * step with them. GetId draws from a shared counter, SetId moves the object to another registry
 * entry, and Retire takes it out and clears the links to it. Two objects may briefly carry one id,
 * so the code checks which of them the registry holds under it before acting.
 */
#include "editor/editor_object.h"

#include "editor/editor_link_holder.h"
#include "editor/mission_editor_manager.h"
#include "platform/core/game_object.h"

namespace game {

// Counts up before assigning, so the first id is 1 and 0 keeps meaning none.
int EditorObject::GetId() {
    if (id == 0) {
        lastId += 1;
        id = lastId;
    }
    return id;
}

void EditorObject::SetId(int newId) {
    if (id != 0) {
        const auto& byId = MissionEditorManager::GetRegistryById();
        const auto it = byId.find(id);
        // If another object holds the entry under this id, this one has no claim to it and leaves
        // it alone.
        if (it != byId.end() && it->second.get() == this) MissionEditorManager::Unregister(*this);
    }
    id = newId;
    // Keeps later ids free of clashes: with lastId 12, SetId(40) lifts it to 40 and the next fresh
    // id is 41; SetId(5) leaves it unchanged.
    if (lastId < newId) lastId = newId;
    MissionEditorManager::Register(*this);
}

std::string EditorObject::WithoutCopyMarker(std::string name) {
    const std::string marker = kCopyMarker;
    // The search resumes where the marker was cut out, since the rest has moved there:
    // "Tank(Clone)(Clone)" becomes "Tank".
    for (std::size_t at = name.find(marker); at != std::string::npos; at = name.find(marker, at)) name.erase(at, marker.size());
    return name;
}

void EditorObject::Start() {
    MissionEditorManager::Unregister(*this);
    MissionEditorManager::Register(*this);
    gameObject().SetName(WithoutCopyMarker(gameObject().name()));
}

void EditorObject::OnDestroy() { Retire(); }

void EditorObject::Retire() {
    const auto& byId = MissionEditorManager::GetRegistryById();
    const auto it = id != 0 ? byId.find(id) : byId.end();
    // Must be settled before Unregister changes the registry. An object that does not own its id
    // leaves the links alone, because they belong to the one that does.
    const bool owned = it != byId.end() && it->second.get() == this;
    MissionEditorManager::Unregister(*this);
    if (owned) ForgetLinksTo(id);
}

void EditorObject::ForgetLinksTo(int gone) {
    // A copy: a holder's change must not disturb the walk.
    const std::vector<engine::Ref<EditorObject>> objects = MissionEditorManager::GetRegistry();
    for (const auto& object : objects) {
        if (!object) continue;
        for (EditorLinkHolder* holder : object->gameObject().GetComponents<EditorLinkHolder>()) holder->ForgetLinks(gone);
    }
}

}  // namespace game

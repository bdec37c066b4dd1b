// One group of RegisterFrontendTypes(); the groups are listed in register_types_groups.h.
#include "frontend/register_types_groups.h"

#include "frontend/map_point_list.h"
#include "frontend/map_point_list_item.h"
#include "frontend/menus/name_entry_dialog.h"
#include "frontend/menus/pause_menu.h"
#include "frontend/menus/prefab_slot.h"
#include "frontend/menus/quit_buttons.h"
#include "platform/core/type_registry.h"

namespace game {

// Only the methods listed in a chain are bound as hooks by this function; other public methods of
// these classes stay unbound here.
void RegisterFrontendTypes7() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<PrefabSlot>("PrefabSlot");
    // Toggle and ToggleUnchecked are distinct hooks bound to distinct methods, so swapping one
    // string for the other changes which code runs.
    r.RegisterComponent<PauseMenu>("PauseMenu")
        .Hook("Toggle", &PauseMenu::Toggle)
        .Hook("ToggleUnchecked", &PauseMenu::ToggleUnchecked)
        .Hook("Resume", &PauseMenu::Resume)
        .Hook("Pause", &PauseMenu::Pause)
        .Hook("LeaveMission", &PauseMenu::LeaveMission);
    // SetFlag4 is bound on QuitButtons itself, not on a shared flags class.
    r.RegisterComponent<QuitButtons>("QuitButtons")
        .Hook("OnQuitPressed", &QuitButtons::OnQuitPressed)
        .Hook("SetFlag4", &QuitButtons::SetFlag4);
    r.RegisterComponent<NameEntryDialog>("NameEntryDialog")
        .Hook("OnTextChanged", &NameEntryDialog::OnTextChanged)
        .Hook("Confirm", &NameEntryDialog::Confirm);
    // The list and its items are separate components: HideSubLists is a hook of the list,
    // OpenSubList one of the item.
    r.RegisterComponent<MapPointList>("MapPointList")
        .Hook("Show", &MapPointList::Show)
        .Hook("Hide", &MapPointList::Hide)
        .Hook("HideSubLists", &MapPointList::HideSubLists);
    r.RegisterComponent<MapPointListItem>("MapPointListItem")
        .Hook("OpenSubList", &MapPointListItem::OpenSubList)
        .Hook("Activate", &MapPointListItem::Activate);
}

}  // namespace game

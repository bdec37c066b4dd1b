// One group of RegisterFoundationTypes(); the groups are listed in register_types_groups.h.
#include "foundation/register_types_groups.h"

#include "foundation/config_entity.h"
#include "foundation/game_flow.h"
#include "foundation/key_binding_row.h"
#include "foundation/key_controller.h"
#include "foundation/language_dropdown.h"
#include "foundation/language_state.h"
#include "foundation/loading_screen.h"
#include "foundation/localization_importer.h"
#include "foundation/profile_dropdown.h"
#include "foundation/streaming_assets_loader.h"
#include "foundation/text_object.h"
#include "platform/core/type_registry.h"

namespace game {

// Same pattern as the first group: one statement per type, with its hooks chained on it up to the
// semicolon.
void RegisterFoundationTypes2() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<StreamingAssetsLoader>("StreamingAssetsLoader");
    // No header above is named after TableLoader. Its declaration comes in through one of the
    // other includes, so dropping an include that looks unused can break this line.
    r.RegisterComponent<TableLoader>("TableLoader");
    r.RegisterComponent<LanguageState>("LanguageState");
    r.RegisterComponent<LanguageDropdown>("LanguageDropdown").Hook("Fill", &LanguageDropdown::Fill);
    // Game flow, scene loading and key bindings.
    r.RegisterComponent<GameFlow>("GameFlow")
        .Hook("ContinueLatest", &GameFlow::ContinueLatestHook)
        .Hook("RestartMission", &GameFlow::RestartMissionHook)
        .Hook("EndMissionAndReturn", &GameFlow::EndMissionAndReturnHook)
        .Hook("SaveGame", &GameFlow::SaveGameHook);
    // These hooks share their names with the functions they bind, unlike the GameFlow ones above,
    // whose functions carry an extra Hook at the end.
    r.RegisterComponent<ProfileDropdown>("ProfileDropdown")
        .Hook("Refresh", &ProfileDropdown::Refresh)
        .Hook("OnValueChanged", &ProfileDropdown::OnValueChanged);
    r.RegisterComponent<LoadingScreen>("LoadingScreen")
        .Hook("ShowWithTip", &LoadingScreen::ShowWithTip)
        .Hook("ShowWithoutTip", &LoadingScreen::ShowWithoutTip)
        .Hook("Show", &LoadingScreen::Show)
        .Hook("Continue", &LoadingScreen::Continue)
        .Hook("Hide", &LoadingScreen::Hide);
    // This one goes through RegisterAsset, while the other types of the group are components.
    r.RegisterAsset<KeyController>("KeyController");
}

}  // namespace game

#include "foundation/register_types.h"

#include "foundation/event_channel_listener.h"
#include "foundation/vellrh_event.h"
#include "platform/core/type_registry.h"
#include "foundation/config_entity.h"
#include "foundation/config_manager.h"
#include "foundation/csv_grid_reader.h"
#include "foundation/language_dropdown.h"
#include "foundation/language_state.h"
#include "foundation/localization_importer.h"
#include "foundation/streaming_assets_loader.h"
#include "foundation/text_object.h"
#include "platform/ui/register_ui_types.h"

namespace game {

void RegisterFoundationTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterAsset<VellrhEvent>("VellrhEvent")
        .Hook("Raise", &VellrhEvent::Raise)
        .Hook("RaiseWith", &VellrhEvent::RaiseWith)
        .Hook("RaiseInt", &VellrhEvent::RaiseInt)
        .Hook("RaiseFloat", &VellrhEvent::RaiseFloat);
    r.RegisterComponent<EventChannelListener>("EventChannelListener");
    // Settings, texts and their tables; the UI controls their screens use.
    engine::ui::RegisterUiTypes();
    r.RegisterAsset<ConfigEntity>("ConfigEntity")
        .Hook("SetBool", &ConfigEntity::SetBool)
        .Hook("SetInt", &ConfigEntity::SetInt)
        .Hook("SetFloat", &ConfigEntity::SetFloat)
        .Hook("ResetToDefault", &ConfigEntity::ResetToDefault);
    r.RegisterAsset<TextObject>("TextObject");
    r.RegisterAsset<LocalizationImporter>("LocalizationImporter");
    r.RegisterComponent<ConfigManager>("ConfigManager").Hook("SaveCurrentProfile", &ConfigManager::SaveCurrentProfileHook);
    r.RegisterComponent<ConfigEntityBinding>("ConfigEntityBinding").Hook("MarkDirty", &ConfigEntityBinding::MarkDirty);
    r.RegisterComponent<CsvGridReader>("CsvGridReader");
    r.RegisterComponent<StreamingAssetsLoader>("StreamingAssetsLoader");
    r.RegisterComponent<TableLoader>("TableLoader");
    r.RegisterComponent<LanguageState>("LanguageState");
    r.RegisterComponent<LanguageDropdown>("LanguageDropdown").Hook("Fill", &LanguageDropdown::Fill);
}

}  // namespace game

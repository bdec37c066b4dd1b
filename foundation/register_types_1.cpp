// One group of RegisterFoundationTypes(); the groups are listed in register_types_groups.h.
#include "foundation/register_types_groups.h"

#include "foundation/config_entity.h"
#include "foundation/config_manager.h"
#include "foundation/csv_grid_reader.h"
#include "foundation/event_channel_listener.h"
#include "foundation/localization_importer.h"
#include "foundation/text_object.h"
#include "foundation/vellrh_event.h"
#include "platform/core/type_registry.h"

namespace game {

// The quoted type name is what scene, prefab and asset files use, so it has to stay as it is even
// when the C++ class is renamed.
void RegisterFoundationTypes1() {
    auto& r = engine::TypeRegistry::Get();
    // Assets and components have separate register calls. Each Hook is chained on the registration
    // before it and pairs a text name with a member function.
    r.RegisterAsset<VellrhEvent>("VellrhEvent")
        .Hook("Raise", &VellrhEvent::Raise)
        .Hook("RaiseWith", &VellrhEvent::RaiseWith)
        .Hook("RaiseInt", &VellrhEvent::RaiseInt)
        .Hook("RaiseFloat", &VellrhEvent::RaiseFloat);
    r.RegisterComponent<EventChannelListener>("EventChannelListener");
    // Settings, texts and their tables.
    r.RegisterAsset<ConfigEntity>("ConfigEntity")
        .Hook("SetBool", &ConfigEntity::SetBool)
        .Hook("SetInt", &ConfigEntity::SetInt)
        .Hook("SetFloat", &ConfigEntity::SetFloat)
        .Hook("ResetToDefault", &ConfigEntity::ResetToDefault);
    r.RegisterAsset<TextObject>("TextObject");
    r.RegisterAsset<LocalizationImporter>("LocalizationImporter");
    // The hook's name and its function differ here: the text SaveCurrentProfile leads to
    // SaveCurrentProfileHook, so renaming one does not rename the other.
    r.RegisterComponent<ConfigManager>("ConfigManager").Hook("SaveCurrentProfile", &ConfigManager::SaveCurrentProfileHook);
    r.RegisterComponent<ConfigEntityBinding>("ConfigEntityBinding").Hook("MarkDirty", &ConfigEntityBinding::MarkDirty);
    r.RegisterComponent<CsvGridReader>("CsvGridReader");
}

}  // namespace game

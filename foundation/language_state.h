// LanguageState: the scene instance that holds the current language (the int configuration entry
// every text object reads) and checks it against the importer's list of known languages. The
// static calls act on the instance; without it they log the shared missing-instance error and do
// nothing (0, or no list); without its entry or importer they do nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/config_entity.h"
#include "foundation/localization_importer.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class LanguageState : public engine::Behaviour {
public:
    std::shared_ptr<ConfigEntity> languageEntry;
    std::shared_ptr<LocalizationImporter> importer;

    template <class V>
    void Fields(V& v) {
        v("languageEntry", languageEntry);
        v("importer", importer);
    }

    static inline engine::EngineStatic<engine::Ref<LanguageState>> instance;

    // A current language beyond the known languages logs a warning and becomes 0.
    static void Validate();
    // Sets the entry's int (announced when the entry persists on change).
    static void SetLanguage(int index);
    static int GetLanguage();
    // The importer's language names; none without instance, entry or importer.
    static std::optional<std::vector<std::string>> GetLanguageNames();

protected:
    void Awake() override { instance = this; }
};

}  // namespace game

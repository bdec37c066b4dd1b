// Shared set-up for the settings and text tests: a fresh engine, the game's types registered, the
// persistent and streaming-assets folders in a fresh temporary folder, and small builders for
// entries, text objects and the scene instances.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "foundation/config_entity.h"
#include "foundation/config_manager.h"
#include "foundation/key_value_store.h"
#include "foundation/text_object.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/io/application.h"
#include "platform/io/culture.h"
#include "tests/support/temp_dir.h"

namespace game::testing {

class TextFixture : public ::testing::Test {
protected:
    TextFixture() : engine_(std::make_unique<engine::Engine>()) {
        RegisterGameTypes();
        engine::Application::SetPersistentDataPath(home());
        engine::Application::SetStreamingAssetsPath(tmp.str() + "/streaming");
        KeyValueStore::Unload();
        language = Entry("language", ConfigValueType::Int);
    }
    ~TextFixture() override {
        // The scene goes first, while the folders still point at the temporary folder.
        engine_.reset();
        engine::Culture::SetDeviceLanguage(std::nullopt);
        engine::Culture::SetCurrent(engine::Culture::Invariant());
        KeyValueStore::Unload();
        engine::Application::ResetToDefaults();
    }

    std::string home() const { return tmp.str() + "/home"; }
    std::string streaming() const { return tmp.str() + "/streaming"; }

    static std::shared_ptr<ConfigEntity> Entry(const std::string& key, ConfigValueType type) {
        auto e = std::make_shared<ConfigEntity>();
        e->key = key;
        e->name = key;
        e->valueType = type;
        return e;
    }

    // A text object named as its key, reading the fixture's language entry.
    std::shared_ptr<TextObject> Text(const std::string& name, std::vector<std::string> texts = {}) {
        auto t = std::make_shared<TextObject>();
        t->name = name;
        t->languageEntry = language;
        t->texts = std::move(texts);
        return t;
    }

    engine::Engine& engine() { return *engine_; }

    testing_support::TempDir tmp;
    std::unique_ptr<engine::Engine> engine_;
    engine::LogCapture log;
    std::shared_ptr<ConfigEntity> language;
};

}  // namespace game::testing

// Shared set-up for the save-file, game-flow and key-binding tests: the text fixture's engine and
// folders, a configuration manager with a bool setting and the version text "1.0", and on demand
// the game flow and a key-binding manager with two bindings.
#pragma once

#include <memory>
#include <string>

#include "foundation/config_manager.h"
#include "foundation/game_flow.h"
#include "foundation/key_binding_manager.h"
#include "foundation/key_controller.h"
#include "platform/core/game_object.h"
#include "tests/foundation/text_fixture.h"

namespace game::testing {

class SaveFixture : public TextFixture {
protected:
    SaveFixture() {
        flag = Entry("flag", ConfigValueType::Bool);
        auto& go = engine::GameObject::Create("Config");
        go.SetActive(false);
        auto& m = go.AddComponent<ConfigManager>();
        m.entries = {language, flag};
        m.versionText = Text("version", {"1.0"});
        m.languageEntry = language;
        go.SetActive(true);
        ConfigManager::SetProfilePath("");
    }

    // The game flow instance (made on first use).
    GameFlow& Flow() {
        if (!GameFlow::instance) engine::GameObject::Create("Flow").AddComponent<GameFlow>();
        return *GameFlow::instance;
    }

    // A key-binding manager holding "speed" (space, alternate S) and "save" (F5), awake.
    KeyBindingManager& Bindings() {
        speed = Binding("speed", engine::KeyCode::Space, engine::KeyCode::S);
        save = Binding("save", engine::KeyCode::F5, engine::KeyCode::None);
        auto& go = engine::GameObject::Create("Keys");
        go.SetActive(false);
        auto& m = go.AddComponent<KeyBindingManager>();
        m.bindings = {speed, save};
        go.SetActive(true);
        return m;
    }

    static std::shared_ptr<KeyController> Binding(const std::string& name, engine::KeyCode primary,
                                                  engine::KeyCode alternate) {
        auto b = std::make_shared<KeyController>();
        b->keyName = name;
        b->defaultPrimary = primary;
        b->defaultAlternate = alternate;
        return b;
    }

    std::shared_ptr<ConfigEntity> flag;
    std::shared_ptr<KeyController> speed, save;
};

}  // namespace game::testing

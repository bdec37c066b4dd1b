// Map tokens: the out-of-map test, the lock rules of the panel, arrow geometry, the text-input
// and drag flags, the token spawn routine's ids and the template choice by kind and word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "comms/compose/radio_order.h"
#include "comms/token_container.h"
#include "foundation/game_state_flags.h"
#include "frontend/spawn_counter.h"
#include "mission/map_grid.h"
#include "mission/map_label_spawner.h"
#include "mission/map_token.h"
#include "mission/map_token_panel.h"
#include "mission/register_types.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

struct TokenRig {
    TokenRig() {
        GameStateFlags::ResetAll();
        engine::GameObject& map = engine::GameObject::Create("Map");
        map.transform().SetPosition({1.0f, 0.0f, 2.0f});
        grid = &map.AddComponent<MapGrid>();
        grid->addDefaultArea = false;
        grid->tokenAreaMin = {0.05f, 0.0f, 0.05f};
        grid->tokenAreaMax = {3.95f, 0.0f, 3.95f};
        MapGrid::instance = grid;
        tokenObject = &engine::GameObject::Create("Token");
        token = &tokenObject->AddComponent<MapToken>();
        panel = &tokenObject->AddComponent<MapTokenPanel>();
        token->panel = panel;
        panel->token = token;
        panel->selectionMarker = &engine::GameObject::Create("Selected", tokenObject);
        panel->editPanel = &engine::GameObject::Create("Edit", tokenObject);
        panel->startHandle = &engine::GameObject::Create("Start").transform();
        panel->endHandle = &engine::GameObject::Create("End").transform();
        panel->widthHandle = &engine::GameObject::Create("Width").transform();
    }
    ~TokenRig() {
        GameStateFlags::ResetAll();
        MapGrid::instance = nullptr;
    }
    engine::LogCapture log;
    engine::Engine engine;
    MapGrid* grid = nullptr;
    engine::GameObject* tokenObject = nullptr;
    MapToken* token = nullptr;
    MapTokenPanel* panel = nullptr;
};

TEST(MapToken, IsOutOfMapAtTheTokenAreaBoundaries) {
    TokenRig rig;
    // The area is relative to the map at (1, 0, 2): x in [1.05, 4.95], z in [2.05, 5.95].
    const struct {
        float x, z;
        bool out;
    } cases[] = {
        {1.05f, 2.05f, false}, {4.95f, 5.95f, false}, {3.0f, 4.0f, false},
        {4.96f, 4.0f, true},   {1.04f, 4.0f, true},   {3.0f, 5.96f, true}, {3.0f, 2.04f, true},
    };
    for (const auto& c : cases) {
        rig.tokenObject->transform().SetPosition({c.x, 0.0f, c.z});
        EXPECT_EQ(rig.token->IsOutOfMap(), c.out) << c.x << ", " << c.z;
    }
}

TEST(MapToken, ALockedTokenIsNeitherSelectedDraggedRemovedNorReshapedButOpensForced) {
    TokenRig rig;
    rig.tokenObject->transform().SetPosition({2, 0, 3});
    rig.panel->Lock();
    rig.panel->SetSelected(true, false);
    EXPECT_FALSE(rig.panel->selectionMarker->activeSelf());
    rig.panel->OnDrag({3, 0, 4});
    EXPECT_EQ(rig.tokenObject->transform().position(), (engine::Vector3{2, 0, 3}));
    rig.panel->DragStartHandle({2.5f, 0.4f, 3.5f});
    EXPECT_EQ(rig.panel->arrowStart, (engine::Vector3{}));
    rig.panel->Delete();
    EXPECT_FALSE(rig.tokenObject->destroyPending());
    EXPECT_FALSE(rig.panel->inputInteractable);
    rig.panel->SetOpen(true);
    EXPECT_TRUE(rig.panel->selectionMarker->activeSelf());
    EXPECT_TRUE(rig.panel->editPanel->activeSelf());

    rig.panel->Unlock();
    rig.panel->OnDrag({3, 0, 4});
    EXPECT_EQ(rig.tokenObject->transform().position(), (engine::Vector3{3, 0, 4}));
    rig.panel->Delete();
    EXPECT_TRUE(rig.tokenObject->destroyPending());
}

TEST(MapToken, ArrowHandlesLieAtTheArrowHeightAndShapeTheToken) {
    TokenRig rig;
    rig.token->lengthScale = 10.0f;
    rig.token->widthScale = 4.0f;
    rig.panel->DragEndHandle({3.0f, 0.5f, 2.0f});
    rig.panel->DragStartHandle({1.0f, 0.5f, 2.0f});
    EXPECT_EQ(rig.panel->startHandle->position(), (engine::Vector3{1.0f, 0.002f, 2.0f}));
    EXPECT_EQ(rig.panel->endHandle->position(), (engine::Vector3{3.0f, 0.002f, 2.0f}));
    const engine::Transform& t = rig.tokenObject->transform();
    EXPECT_EQ(t.position(), (engine::Vector3{2.0f, 0.002f, 2.0f}));
    EXPECT_FLOAT_EQ(t.localScale().z, 20.0f);
    EXPECT_NEAR(engine::Vector3::Dot(t.forward(), {-1, 0, 0}), 1.0f, 1e-5f) << "looks towards the start";
    rig.panel->DragWidthHandle({2.0f, 0.3f, 2.5f});
    EXPECT_FLOAT_EQ(rig.panel->widthHandle->position().y, 0.3f) << "the width point keeps its height";
    EXPECT_NEAR(t.localScale().x, 4.0f * engine::Vector3::Distance({2.0f, 0.002f, 2.0f}, {2.0f, 0.3f, 2.5f}), 1e-5f);
}

TEST(MapToken, TheTextInputAndDragFlagsFollowThePanel) {
    TokenRig rig;
    rig.panel->FocusInput();
    EXPECT_TRUE(GameStateFlags::GetFlag5());
    rig.panel->OnTextSubmitted("Hill");
    EXPECT_FALSE(GameStateFlags::GetFlag5());
    EXPECT_EQ(rig.token->GetText(), "Hill");
    EXPECT_EQ(rig.panel->inputText, "Hill");
    rig.panel->Lock();
    rig.panel->FocusInput();
    EXPECT_FALSE(GameStateFlags::GetFlag5()) << "a locked token takes no text";

    rig.tokenObject->transform().SetPosition({2, 0, 3});
    rig.panel->OnBeginDrag();
    EXPECT_TRUE(!GameStateFlags::IsFlag13Clear());
    rig.panel->OnEndDrag();
    EXPECT_FALSE(!GameStateFlags::IsFlag13Clear());
    EXPECT_FALSE(rig.tokenObject->destroyPending());
    rig.panel->Unlock();
    rig.panel->OnDrag({9, 0, 9});
    rig.panel->OnEndDrag();
    EXPECT_TRUE(rig.tokenObject->destroyPending()) << "dropped off the map";
}

// Token prefabs in a temporary data folder.
struct PrefabRig : TokenRig {
    PrefabRig() {
        std::filesystem::create_directories(dir.path() / "prefabs" / "tokens");
        engine.SetDataPath(dir.path().string());
        RegisterMissionTypes();
        grid->tokenRoot = &engine::GameObject::Create("Tokens").transform();
        // The map point kinds of the vocabulary, as the first cloned word slot registers them.
        auto slot = std::make_shared<RadioOrder>();
        const std::vector<std::string> kinds = {"road", "bridge", "ford", "farm", "forest", "village", "hill"};
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            auto text = std::make_shared<TextObject>();
            text->texts = {kinds[i]};
            slot->wordsType6.push_back({static_cast<int>(i), text});
        }
        slot->Clone();
    }
    void Prefab(const std::string& name, int tagA, int tagB, int wordId = -1) {
        std::string components = R"({ "type": "MapToken", "tagA": )" + std::to_string(tagA) + R"(, "tagB": )" +
                                 std::to_string(tagB) + R"(, "text": "" })";
        if (wordId >= 0) components += R"(, { "type": "VocabularyTag", "wordId": )" + std::to_string(wordId) + " }";
        std::ofstream(dir.path() / "prefabs" / "tokens" / (name + ".json"))
            << R"({ "objects": [ { "name": ")" << name << R"(", "components": [ )" << components << " ] } ] }";
    }
    testing_support::TempDir dir;
};

TEST(MapToken, SpawnTakesTheNextCounterIdForMinusOneAndMovesTheCounterToAGivenId) {
    PrefabRig rig;
    rig.Prefab("plain", 0, 0);
    SpawnCounter::Set(10);
    MapToken* automatic = MapLabelSpawner::Spawn("tokens/plain", -1, MapLabelSpawner::kNoName, false, 1, 5, 2);
    ASSERT_NE(automatic, nullptr);
    EXPECT_EQ(automatic->GetId(), SpawnCounter::Get());
    EXPECT_FALSE(automatic->WasRestored());
    EXPECT_EQ(automatic->transform().position(), (engine::Vector3{1, 0, 2})) << "tokens lie at height 0";
    MapToken* given = MapLabelSpawner::Spawn("tokens/plain", 40 + SpawnCounter::Get(), "Named", true, 1, 0, 2);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->GetId(), SpawnCounter::Get());
    EXPECT_EQ(given->GetText(), "Named");
    EXPECT_TRUE(given->WasRestored());
    EXPECT_EQ(MapLabelSpawner::Spawn("tokens/plain", -1, "", false, 0, 0, 0)->GetId(), given->GetId() + 1);
}

TEST(MapToken, SpawnMarkerTellsWordTemplatesApartByTheVocabularyIdOfTheName) {
    PrefabRig rig;
    rig.Prefab("ford", 3, 15, 2);
    rig.Prefab("hill", 3, 15, 6);
    rig.Prefab("armour", 3, 1);
    auto container = std::make_shared<TokenContainer>();
    container->tokens = {"tokens/ford", "tokens/hill", "tokens/armour"};
    rig.grid->tokenTemplates = container;

    MapToken* hill = MapGrid::SpawnMarker(41, "Hill 2", 3, 15, 1, 0, 1);
    ASSERT_NE(hill, nullptr);
    EXPECT_EQ(hill->gameObject().name(), "hill");
    EXPECT_TRUE(hill->WasRestored());
    EXPECT_EQ(MapGrid::SpawnMarker(42, "Ford", 3, 15, 1, 0, 1)->gameObject().name(), "ford");
    EXPECT_EQ(MapGrid::SpawnMarker(43, "Orchard", 3, 15, 1, 0, 1), nullptr) << "a word outside the vocabulary";
    EXPECT_EQ(MapGrid::SpawnMarker(44, "Orchard", 3, 1, 1, 0, 1)->gameObject().name(), "armour");
    EXPECT_EQ(MapGrid::SpawnMarker(45, "x", 4, 1, 1, 0, 1), nullptr) << "no template of that kind";
    rig.grid->tokenTemplates = nullptr;
    EXPECT_EQ(MapGrid::SpawnMarker(46, "x", 3, 1, 1, 0, 1), nullptr);
    EXPECT_TRUE(rig.log.Has(engine::LogLevel::Error, {"token templates"}));
}

TEST(MapToken, BuildTextCapitalisesTheFirstLabelAndWritesTheSecondInUpperCase) {
    TokenRig rig;
    rig.token->labelFirst = std::make_shared<TextObject>();
    rig.token->labelFirst->AddText("eNEMY");
    rig.token->labelSecond = std::make_shared<TextObject>();
    rig.token->labelSecond->AddText("platoon");
    rig.token->BuildText();
    EXPECT_EQ(rig.token->GetText(), std::string("Enemy") + MapToken::kLabelSeparator + "PLATOON");
}

}  // namespace
}  // namespace game

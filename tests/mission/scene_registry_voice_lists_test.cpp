// The scene registry's vocabulary lists for the voice commands: who takes part, which menu, what
// is kept twice and what once, the warning of lines without ignored words, and the dialogue
// options two levels below their dialogue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comms/compose/radio_order.h"
#include "comms/messages/operator_lines.h"
#include "comms/mission_links.h"
#include "comms/operator/order.h"
#include "comms/panel/radio_grid_data.h"
#include "comms/radio_operator.h"
#include "foundation/config_entity.h"
#include "foundation/text_object.h"
#include "frontend/dialogue_option.h"
#include "frontend/mission_links.h"
#include "frontend/radio_dialogue.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using engine::GameObject;
using Texts = std::vector<std::string>;

// Language 1 is current: texts read in the current language show their second text.
std::shared_ptr<ConfigEntity> language = [] {
    auto e = std::make_shared<ConfigEntity>();
    e->currentInt = 1;
    return e;
}();

std::shared_ptr<TextObject> Text(const std::string& first, const std::string& current) {
    auto t = std::make_shared<TextObject>();
    t->languageEntry = language;
    t->texts = {first, current};
    return t;
}

std::shared_ptr<Order> MakeOrder(const std::string& name, Texts speeds) {
    auto slot = std::make_shared<RadioOrder>();
    slot->slotType = SlotType::Speed;
    int id = 0;
    for (const auto& w : speeds) slot->wordsType2.push_back({id++, Text("-", w)});
    auto order = std::make_shared<Order>();
    order->Init(Text("-", name), OrderType::Move, {slot}, false);
    return order;
}

std::shared_ptr<RadioGridData> MenuEntry(const std::string& name, std::vector<std::shared_ptr<Order>> orders) {
    auto e = std::make_shared<RadioGridData>();
    e->Init(Text("-", name), std::move(orders), false);
    return e;
}

std::shared_ptr<OperatorLines> Lines(const std::string& callsign, std::optional<Texts> alternatives,
                                     std::optional<Texts> ignored,
                                     std::vector<std::shared_ptr<RadioGridData>> menu) {
    auto lines = std::make_shared<OperatorLines>();
    lines->addressable = true;
    lines->callsignText = Text(callsign + " first", callsign);
    lines->voiceCallsign = Text("-", callsign + " spoken");
    lines->voiceAltCallsigns = std::move(alternatives);
    lines->voiceIgnoredWords = std::move(ignored);
    lines->orderMenu = std::move(menu);
    return lines;
}

// An option that has a title when given a short name.
class TitledOption : public DialogueOption {
public:
    std::string title;
    bool HasTitle() const override { return !title.empty(); }
    std::string BuildShortName() override { return title; }
};

struct Rig {
    engine::Engine engine;
    engine::LogCapture log;
    SceneRegistry* registry = &GameObject::Create("Registry").AddComponent<SceneRegistry>();

    Rig() {
        // The radio and the dialogues build the lists.
        LinkCommsToMission();
        LinkFrontendToMission();
        SceneRegistry::instance = registry;
    }

    RadioOperator& Unit(const std::string& name, std::shared_ptr<OperatorLines> lines) {
        GameObject& object = GameObject::Create(name);
        auto& radio = object.AddComponent<RadioOperator>();
        auto& unit = object.AddComponent<UnitController>();
        radio.lines = std::move(lines);
        unit.radio = &radio;
        registry->units.emplace_back(&unit);
        return radio;
    }

    // An option below the dialogue's object, `depth` levels down, titled when a title is given.
    void Option(GameObject& dialogue, int depth, const std::string& title) {
        GameObject* parent = &dialogue;
        for (int level = 1; level < depth; ++level) parent = &GameObject::Create("Group", parent);
        GameObject::Create("Option", parent).AddComponent<TitledOption>().title = title;
    }
};

TEST(SceneRegistryVoiceLists, AddressableUnitsGiveTheirCallsignsWordsAndMenus) {
    Rig rig;
    const auto move = MenuEntry("move", {MakeOrder("to square", {"slow", "fast"}), MakeOrder("halt", {"now"})});
    const auto report = MenuEntry("report", {MakeOrder("position", {"now"})});
    const auto infantry = Lines("alpha", Texts{"alfa"}, Texts{"one", "grid"}, {move, report});
    // Two units of one type, a unit of another type whose operator has its own menu, and units
    // that are not addressable (by their override, by their lines) or have no radio.
    rig.Unit("A1", infantry);
    rig.Unit("A2", infantry);
    RadioOperator& own = rig.Unit("B", Lines("bravo", Texts{}, Texts{"two"}, {report}));
    own.overrideOrderMenu = true;
    own.orderMenu = {MenuEntry("attack", {MakeOrder("fire", {"fast", "rapid"})}), move};
    RadioOperator& silent = rig.Unit("C", Lines("charlie", Texts{"c"}, Texts{"three"}, {MenuEntry("hidden", {})}));
    silent.overrideAddressable = true;
    auto quiet = Lines("delta", std::nullopt, Texts{"four"}, {MenuEntry("hidden", {})});
    quiet->addressable = false;
    rig.Unit("D", quiet);
    GameObject& noRadio = GameObject::Create("E");
    rig.registry->units.emplace_back(&noRadio.AddComponent<UnitController>());

    EXPECT_EQ(SceneRegistry::BuildRadioListA(),
              (std::vector<Texts>{{"alpha spoken", "alfa"}, {"alpha spoken", "alfa"}, {"bravo spoken"}}));
    EXPECT_EQ(SceneRegistry::BuildRadioListB(), (Texts{"one", "grid", "one", "grid", "two"}));
    EXPECT_EQ(SceneRegistry::BuildRadioListC(), (Texts{"move", "report", "attack"}));
    EXPECT_EQ(SceneRegistry::BuildRadioListD(), (Texts{"to square", "halt", "position", "fire"}));
    EXPECT_EQ(SceneRegistry::BuildRadioListE(), (Texts{"slow", "fast", "now", "rapid"}));
    EXPECT_FALSE(rig.log.Has(engine::LogLevel::Warning));
}

TEST(SceneRegistryVoiceLists, LinesWithoutIgnoredWordsAreNamedAndTheWalkGoesOn) {
    Rig rig;
    rig.Unit("A", Lines("alpha", std::nullopt, std::nullopt, {}));
    rig.Unit("B", Lines("bravo", std::nullopt, Texts{"two"}, {}));
    EXPECT_EQ(SceneRegistry::BuildRadioListB(), (Texts{"two"}));
    // The callsign's first text, not the current language's.
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(rig.log.Has(engine::LogLevel::Warning, {"alpha first"}));
    // Missing alternatives give the one-element list.
    EXPECT_EQ(SceneRegistry::BuildRadioListA(), (std::vector<Texts>{{"alpha spoken"}, {"bravo spoken"}}));
}

TEST(SceneRegistryVoiceLists, OptionTitlesComeFromTitledOptionsTwoLevelsDown) {
    Rig rig;
    GameObject& first = GameObject::Create("First dialogue");
    rig.Option(first, 2, "roger");
    rig.Option(first, 2, "");           // no title
    rig.Option(first, 1, "too high");   // a group, not an option
    rig.Option(first, 3, "too deep");
    GameObject& second = GameObject::Create("Second dialogue");
    rig.Option(second, 2, "roger");
    rig.registry->RegisterMessageWidget(first.AddComponent<RadioDialogue>());
    rig.registry->RegisterMessageWidget(second.AddComponent<RadioDialogue>());
    EXPECT_EQ(SceneRegistry::BuildRadioListF(), (Texts{"roger", "roger"}));
}

TEST(SceneRegistryVoiceLists, EveryListIsEmptyWithoutARegistry) {
    engine::Engine engine;
    EXPECT_TRUE(SceneRegistry::BuildRadioListA().empty());
    for (auto build : {&SceneRegistry::BuildRadioListB, &SceneRegistry::BuildRadioListC, &SceneRegistry::BuildRadioListD,
                       &SceneRegistry::BuildRadioListE, &SceneRegistry::BuildRadioListF}) {
        EXPECT_TRUE(build().empty());
    }
}

}  // namespace
}  // namespace game

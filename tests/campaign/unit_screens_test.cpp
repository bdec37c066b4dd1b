// The campaign's unit screens on a live campaign: the soldier roster (ordering, numbering, the
// unavailable section and the surplus, counters, trait browser, points bar, stat rows, unit link
// buttons), the journal, the glossary, the message log and the unit list with its next-day
// preview. Rows come from small prefabs written to a temporary data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "campaign/campaign_changed_relay.h"
#include "campaign/campaign_journal_list.h"
#include "campaign/campaign_message_log_panel.h"
#include "campaign/campaign_stat_row.h"
#include "campaign/campaign_unit_list_panel.h"
#include "campaign/glossary_panel.h"
#include "campaign/screen_helpers.h"
#include "campaign/soldier_roster_panel.h"
#include "campaign/soldier_row_hook.h"
#include "campaign/unit_link_button.h"
#include "campaign/unit_points_bar.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/campaign/campaign_play_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;
using UiText = engine::ui::Text;

// How many characters (code points) a UTF-8 text has.
std::size_t Chars(const std::string& s) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 for them
    // and they are not counted. The ellipsis is three bytes, E2 80 A6: the first one counts, the
    // other two do not, so it adds 1.
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    return n;
}

// Shared base of the screen tests. The constructor writes the prefabs and replaces the soldier row
// hook with a recorder. Roster() then builds a panel by hand, and Listed() matches the live rows
// under its content against the recorded calls to turn the list into comparable strings.
class UnitScreensTest : public testing::CampaignPlayFixture {
protected:
    // The temporary folder is a member, so it exists before this body runs and stays until the
    // fixture is destroyed. The tests can therefore load these prefabs at any point.
    UnitScreensTest() {
        data.Write("prefabs/section.json", R"({"objects": [{"name": "Section",
            "components": [{"type": "RosterSectionHeader", "label": "Section/Label", "actionObject": "Section/Action"}],
            "children": [{"name": "Label", "components": [{"type": "Text"}]}, {"name": "Action"}]}]})");
        // The soldier row has no component that could show anything. Who was put in a row is known
        // only from the hook below, so these tests do not depend on how a soldier row looks.
        data.Write("prefabs/soldier.json", R"({"objects": [{"name": "Soldier"}]})");
        data.Write("prefabs/journal_row.json", R"({"objects": [{"name": "Row",
            "components": [{"type": "CampaignJournalRow", "nameText": "Row/Name", "unseenObject": "Row/New",
                            "pictureImage": "Row/Picture", "portraitLayerA": "Row/A"}],
            "children": [{"name": "Name", "components": [{"type": "Text"}]}, {"name": "New"},
                         {"name": "Picture", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                         {"name": "A", "components": [{"type": "Image"}]}]}]})");
        data.Write("prefabs/glossary_row.json", R"({"objects": [{"name": "Row",
            "components": [{"type": "Button"}, {"type": "GlossaryRow", "titleText": "Row/Title"},
                           {"type": "UnitLinkButton", "button": "Row"}],
            "children": [{"name": "Title", "components": [{"type": "Text"}]}]}]})");
        // The text starts as red plus blue, while the colour for kind 4 is blue alone. The red
        // channel is what lets a test tell a recoloured row from one that kept the prefab's
        // colour.
        data.Write("prefabs/message_row.json", R"({"objects": [{"name": "Row",
            "components": [{"type": "CampaignMessageRow", "firstText": "Row/First",
                            "colourKind4": [0, 0, 1, 1]}],
            "children": [{"name": "First", "components": [{"type": "Text", "color": [1, 0, 1, 1]}]}]}]})");
        // The button and the unit link sit on the row's root, so a test can take both from the
        // list's direct children.
        data.Write("prefabs/unit_row.json", R"({"objects": [{"name": "Row",
            "components": [{"type": "Button"}, {"type": "CampaignUnitRow", "nameText": "Row/Name", "conditionText": "Row/Condition"},
                           {"type": "UnitLinkButton", "button": "Row"}],
            "children": [{"name": "Name", "components": [{"type": "Text"}]},
                         {"name": "Condition", "components": [{"type": "Text"}]}]}]})");
        engine().SetDataPath(data.str());
        *SoldierRowHook::setSoldier = [this](GameObject& row, const std::shared_ptr<QX_SoldierSO>& s, int number) {
            // The address identifies the row later and is only compared, never dereferenced, so an
            // entry may outlive its row. The list grows with every fill and is not cleared between
            // two openings.
            filled.push_back({&row, s->id, number});
        };
        // Soldiers marked as surplus must count as unavailable, or the roster would keep them
        // above the separator and the surplus test could not see the marking in the row order.
        surplus->makesUnavailable = true;
        // Drops whatever the set-up logged, so that a test which counts errors or expects none
        // sees its own messages.
        log.Clear();
    }

    struct FilledRow {
        GameObject* row;
        int soldierId;
        int number;
    };

    // A roster over the fixture's state, its soldier list under "Content"; opened by the test.
    SoldierRosterPanel& Roster() {
        auto& go = GameObject::Create("Roster");
        // The object stays inactive until its fields are set, so that enabling the panel happens
        // with all references in place. With refreshOnEnable off the activation lists nothing, and
        // the test decides when to call Open.
        go.SetActive(false);
        auto& r = go.AddComponent<SoldierRosterPanel>();
        r.refreshOnEnable = false;
        r.soldierContent = &GameObject::Create("Content", &go).transform();
        r.soldierRowPrefab = "soldier";
        // Header and separator come from the same prefab and carry the same component, so only
        // their position tells them apart.
        r.headerRowPrefab = r.separatorRowPrefab = "section";
        r.recruitAllowanceObject = &GameObject::Create("Recruits", &go);
        r.recruitAllowanceText = &GameObject::Create("RecruitsText", &go).AddComponent<UiText>();
        r.perkPointsObject = &GameObject::Create("Perks", &go);
        r.perkPointsText = &GameObject::Create("PerksText", &go).AddComponent<UiText>();
        // Each pointed-to field gets an object of its own. They share a name, but the tests reach
        // them through the panel's fields and not by name.
        for (auto* field : {&r.prevTraitButton, &r.nextTraitButton, &r.prevTraitDisabled, &r.nextTraitDisabled,
                            &r.noTraitObject})
            *field = &GameObject::Create("Arrow", &go);
        r.traitIcon = &GameObject::Create("Icon", &go).AddComponent<engine::ui::Image>();
        // A sprite without a texture is enough, because the tests compare sprite pointers and draw
        // nothing.
        r.noTraitSprite = engine::Sprite::Create(nullptr, {0, 0, 8, 8}, {0.5f, 0.5f});
        go.SetActive(true);
        return r;
    }

    // The roster's list as the rows stand: "header", "separator" or the soldier id and number.
    std::vector<std::string> Listed(const SoldierRosterPanel& r) {
        std::vector<std::string> out;
        for (const auto& child : r.soldierContent->gameObject().children()) {
            // A destroyed row remains among the children until the engine steps. Without this
            // check, opening the roster twice in one frame would list the old rows along with the
            // new ones.
            if (child->destroyPending()) continue;
            if (child->GetComponent<RosterSectionHeader>()) {
                // The first live section is taken as the header because nothing has been listed
                // yet, and a later one as the separator. This relies on the header standing at the
                // top of the list.
                out.push_back(out.empty() ? "header" : "separator");
                continue;
            }
            // The id and the number are joined with a hash sign: soldier 3 shown as number 2
            // becomes "3#2". A child which the hook never filled adds nothing to the result.
            for (const FilledRow& f : filled)
                if (f.row == child.get()) out.push_back(std::to_string(f.soldierId) + "#" + std::to_string(f.number));
        }
        return out;
    }

    static const RosterSectionHeader* Section(const SoldierRosterPanel& r, int index) {
        int i = 0;
        // The counter is raised last in the condition, so soldier rows and destroyed sections do
        // not use up an index. Index 0 is the header and 1 the separator. A missing section gives
        // null, which the callers here do not expect.
        for (const auto& child : r.soldierContent->gameObject().children())
            if (auto* h = child->GetComponent<RosterSectionHeader>(); h && !child->destroyPending() && i++ == index) return h;
        return nullptr;
    }

    testing_support::TempDir data;
    std::vector<FilledRow> filled;
};

// --- Soldier roster ---

TEST_F(UnitScreensTest, RosterListsPortraitedSoldiersFirstNumbersFromTwoAndTheUnavailableAfterTheSeparator) {
    Soldier(3)->portrait = Manager().portraits[1];  // his own picture: listed before soldier 1
    Soldier(2)->traits.push_back(severeWound);      // alive, unavailable
    // A dead soldier who stays in the unit's list. The first opening must leave him out, and the
    // second must show him after the wounded one.
    auto fallen = NewSoldier(6, 0, 2, ranks[0]);
    fallen->isAlive = false;
    fallen->traits.push_back(death);
    Unit(1)->soldiers.push_back(fallen);
    SoldierRosterPanel& r = Roster();

    r.Open();
    // Numbering runs on across the separator: soldier 3 gets 2, soldier 1 gets 3, and the wounded
    // soldier 2 gets 4 below it. The fallen soldier, once shown, therefore becomes number 5
    // without shifting the others.
    EXPECT_EQ(Listed(r), (std::vector<std::string>{"header", "3#2", "1#3", "separator", "2#4"}));
    EXPECT_EQ(Section(r, 0)->valueText, Unit(1)->GetStrengthText());
    EXPECT_EQ(Section(r, 1)->valueText, Unit(1)->GetUnavailableText());
    EXPECT_FALSE(Section(r, 0)->actionObject->activeSelf()) << "no recruiting outside the after-mission phase";
    EXPECT_FALSE(r.perkPointsObject->activeSelf());

    Manager().showFallenSoldiers = true;
    engine().Step();
    r.Open();
    EXPECT_EQ(Listed(r), (std::vector<std::string>{"header", "3#2", "1#3", "separator", "2#4", "6#5"}));
}

TEST_F(UnitScreensTest, RosterAwaitingTheNextDayMarksTheSurplusBeforeListingAndShowsTheCounters) {
    Manager().awaitingNextDay = true;
    Unit(1)->targetSize = 2;  // strength 4: two soldiers too many
    SoldierRosterPanel& r = Roster();
    r.Open();
    // Four minus the target of two leaves two to mark, and they are soldiers 2 and 3. The marking
    // has to come before the listing, because the same Open must already place them below the
    // separator.
    EXPECT_TRUE(Soldier(2)->HoldsTrait(*surplus));
    EXPECT_TRUE(Soldier(3)->HoldsTrait(*surplus));
    EXPECT_FALSE(Soldier(1)->HoldsTrait(*surplus));
    EXPECT_EQ(Listed(r), (std::vector<std::string>{"header", "1#2", "separator", "2#3", "3#4"}));
    EXPECT_FALSE(Section(r, 0)->actionObject->activeSelf()) << "a unit at its target size recruits nobody";
    EXPECT_TRUE(r.perkPointsObject->activeSelf());
    // The expected 2 and 5 are the base fixture's values and nothing in this test sets them, so a
    // change there shows up here.
    EXPECT_EQ(r.perkPointsText->text, "2");
    EXPECT_EQ(r.recruitAllowanceText->text, "5");

    // With a target of 6 the strength of 4 falls short, which turns the header's action on. The
    // recruit allowance of 5 is the other half of the condition.
    Unit(1)->targetSize = 6;
    engine().Step();
    r.Open();
    EXPECT_TRUE(Section(r, 0)->actionObject->activeSelf()) << "under strength with recruits left";
}

TEST_F(UnitScreensTest, RosterOfAUnitWithoutSoldiersListsOnlyTheSectionsAndShowsItsPlaceholder) {
    Unit(1)->soldiers.clear();
    SoldierRosterPanel& r = Roster();
    // An optional field that the other roster tests leave unset, so the panel must work with and
    // without it.
    r.noSoldiersObject = &GameObject::Create("Nobody");
    r.Open();
    EXPECT_EQ(Listed(r), (std::vector<std::string>{"header", "separator"}));
    EXPECT_TRUE(r.noSoldiersObject->activeSelf());
    EXPECT_FALSE(log.Has(LogLevel::Error));
}

TEST_F(UnitScreensTest, RosterTraitBrowserStopsAtItsEdgesAndShowsThePlaceholderWithoutTraits) {
    SoldierRosterPanel& r = Roster();
    int changes = 0;
    // The listener is attached before the first Open. The count of zero further down therefore
    // also shows that neither opening the roster nor being stopped at the first trait raises the
    // event.
    r.onTraitChanged.AddListener([&] { ++changes; });
    r.Open();
    // Without traits the index is -1 and not 0, so code that uses it must look at hasTrait or the
    // index first.
    EXPECT_EQ(r.traitIndex, -1);
    EXPECT_FALSE(r.hasTrait);
    EXPECT_EQ(r.traitIcon->sprite, r.noTraitSprite);
    EXPECT_TRUE(r.noTraitObject->activeSelf());
    EXPECT_TRUE(r.prevTraitDisabled->activeSelf());
    EXPECT_TRUE(r.nextTraitDisabled->activeSelf());
    EXPECT_FALSE(r.nextTraitButton->activeSelf());

    marksman->icon = engine::Sprite::Create(nullptr, {0, 0, 4, 4}, {0.5f, 0.5f});
    // Two traits give the valid indexes 0 and 1. Opening again starts at 0, and one step forward
    // already reaches the end.
    Unit(1)->traits = {steady, marksman};
    r.Open();
    EXPECT_EQ(r.traitIndex, 0);
    EXPECT_TRUE(r.nextTraitButton->activeSelf());
    r.PreviousTrait();
    EXPECT_EQ(changes, 0) << "nothing before the first trait";
    r.NextTrait();
    EXPECT_EQ(r.traitIndex, 1);
    EXPECT_EQ(r.traitIcon->sprite, marksman->icon);
    EXPECT_TRUE(r.prevTraitButton->activeSelf());
    EXPECT_TRUE(r.nextTraitDisabled->activeSelf());
    // At the last trait the call neither wraps to index 0 nor raises the event, so the count stays
    // at the single real move made before.
    r.NextTrait();
    EXPECT_EQ(r.traitIndex, 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(UnitScreensTest, RosterWithoutALiveStateLogsAndLeavesTheListAlone) {
    SoldierRosterPanel& r = Roster();
    r.Open();
    const std::vector<std::string> before = Listed(r);
    // The rows from the first Open still stand here. Losing the state now shows what the panel
    // does with a filled list.
    Manager().currentState.reset();
    log.Clear();
    r.Open();
    r.ShowUnit(unitA);
    // One error is expected from Open and one from ShowUnit. Both must give up before clearing,
    // since Listed skips rows waiting for destruction and a cleared list would compare as empty.
    EXPECT_EQ(log.Count(LogLevel::Error, {"SoldierRosterPanel", "no campaign state"}), 2);
    EXPECT_EQ(Listed(r), before);
}

TEST_F(UnitScreensTest, ChangedRelayPassesTheManagersRefreshOnWhileEnabled) {
    auto& go = GameObject::Create("Relay");
    auto& relay = go.AddComponent<CampaignChangedRelay>();
    int raised = 0;
    relay.onChanged.AddListener([&] { ++raised; });
    CampaignManager::Refresh();
    EXPECT_EQ(raised, 1);
    // Disabling the component must be enough to stop the relay. The second Refresh would otherwise
    // bring the count to 2.
    relay.SetEnabled(false);
    CampaignManager::Refresh();
    EXPECT_EQ(raised, 1);
}

// --- Points bar ---

TEST_F(UnitScreensTest, PointsBarAnimatesTheSameUnitAndJumpsForAnother) {
    auto& go = GameObject::Create("Bar");
    go.SetActive(false);
    auto& bar = go.AddComponent<UnitPointsBar>();
    bar.duration = 0.5f;
    bar.slider = &GameObject::Create("Slider", &go).AddComponent<engine::ui::Slider>();
    bar.valueText = &GameObject::Create("Text", &go).AddComponent<UiText>();
    bar.label = Text("pointsLabel", {"Points"});
    go.SetActive(true);
    // The bar reads its points from the selected unit, while the id passed to Show only decides
    // whether this is the same unit as before. The numbers below hold only while unit 1 is
    // selected.
    ASSERT_EQ(State().selectedUnit, Unit(1));

    Unit(1)->points = 40;
    bar.Show(1, false);  // a unit not shown before: the final value at once
    EXPECT_EQ(bar.valueText->text, "Points: 40 / 100");
    EXPECT_FLOAT_EQ(bar.slider->value(), 0.4f);

    Unit(1)->points = 90;
    bar.Show(1, false);  // the same unit again: from 40 up to 90
    // No frame has passed since Show, so the text still has the starting value. The animation
    // moves only when the engine steps.
    EXPECT_EQ(bar.valueText->text, "Points: 40 / 100");
    // With a duration of 0.5 seconds, the bar must still be moving after 15 frames and be finished
    // after 35. That holds for a frame length from about 0.0143 seconds (0.5 / 35) to just under
    // 0.0333 (0.5 / 15).
    engine().Step(15);
    EXPECT_GT(bar.slider->value(), 0.4f);
    EXPECT_LT(bar.slider->value(), 0.9f);
    engine().Step(20);
    EXPECT_EQ(bar.valueText->text, "Points: 90 / 100");
    EXPECT_FLOAT_EQ(bar.slider->value(), 0.9f);

    Unit(1)->points = 60;
    bar.Show(2, false);  // another unit: the numbers still come from the selected unit, at once
    EXPECT_EQ(bar.valueText->text, "Points: 60 / 100");
    EXPECT_EQ(bar.shownUnitId, 2);
    bar.Show(3, true);   // a lost unit animates even when new
    // Unit 3 has not been shown before, so without the second argument the bar would jump. Elapsed
    // time at zero shows that an animation has been started and no frame has advanced it yet.
    EXPECT_FLOAT_EQ(bar.elapsed, 0.0f);
}

// --- Stat rows ---

TEST_F(UnitScreensTest, StatRowsShowValueBonusColourAndTooltipByTheBonusAndItsDirection) {
    auto& go = GameObject::Create("Row");
    auto& row = go.AddComponent<CampaignStatRow>();
    row.valueText = &GameObject::Create("Value", &go).AddComponent<UiText>();
    row.bonusText = &GameObject::Create("Bonus", &go).AddComponent<UiText>();
    row.tooltip = &go.AddComponent<TooltipTrigger>();
    // The two colours are read from the row itself, so the test checks which one is chosen and not
    // its exact shade. A bonus of zero is expected in black.
    const engine::Color good = row.improvementColour, bad = row.worseningColour, black{0, 0, 0, 1};
    struct Case {
        float value, bonus;
        bool lowerIsBetter;
        const char *valueText, *bonusText;
        engine::Color colour;
        bool tooltip;
    };
    // A value of 3.5 shows two decimals and 12.5 shows one. The bonus follows its value's format,
    // so 1.5 beside 12.5 reads "(+1.5)" although it is below ten. The colour depends on sign and
    // direction together: -0.5 is good when lower is better and bad otherwise.
    const Case cases[] = {
        {3.5f, 0.5f, false, "3.50", "(+0.50)", good, true},
        {3.5f, -0.5f, false, "3.50", "(-0.50)", bad, true},
        {3.5f, -0.5f, true, "3.50", "(-0.50)", good, true},
        {3.5f, 0.25f, true, "3.50", "(+0.25)", bad, true},
        {12.5f, 1.5f, false, "12.5", "(+1.5)", good, true},
        {-2.0f, -3.0f, false, "-2.00", "(-3.00)", bad, true},
        {1.0f, 0.0f, false, "1.00", "", black, false},
    };
    for (const Case& c : cases) {
        CampaignStat s(20, c.lowerIsBetter, -100.0f, 100.0f);
        // A stat that is not relevant hides the whole row, as the end of this test shows, so every
        // case has to switch this on first.
        s.isRelevant = true;
        s.value = c.value;
        s.bonus = c.bonus;
        s.modifierText = "Sgt Novak: Marksman";
        row.SetStat(s);
        SCOPED_TRACE(std::string(c.valueText) + " " + c.bonusText);
        EXPECT_EQ(row.valueText->text, c.valueText);
        EXPECT_EQ(row.bonusText->text, c.bonusText);
        EXPECT_EQ(row.bonusText->color.r, c.colour.r);
        EXPECT_EQ(row.bonusText->color.g, c.colour.g);
        EXPECT_EQ(row.tooltip->hasText, c.tooltip);
        // The text is compared only where a tooltip is expected. For a zero bonus hasText alone
        // matters, and the row may keep the text of an earlier case.
        if (c.tooltip) {
            EXPECT_EQ(row.tooltip->text, "Sgt Novak: Marksman");
        }
    }
    // isRelevant is left at its default here. This check comes last because it leaves the shared
    // row inactive.
    CampaignStat hidden(20, false, 0.0f, 5.0f);
    row.SetStat(hidden);
    EXPECT_FALSE(go.activeSelf()) << "a stat the unit does not show hides its row";
}

TEST_F(UnitScreensTest, RosterFillsEachStatRowFromTheUnitsStatOfItsId) {
    SoldierRosterPanel& r = Roster();
    auto& a = GameObject::Create("Sight").AddComponent<CampaignStatRow>();
    a.statId = 20;
    a.valueText = &GameObject::Create("Value").AddComponent<UiText>();
    auto& b = GameObject::Create("Other").AddComponent<CampaignStatRow>();
    b.statId = 77;  // no such stat: left as it was
    b.valueText = &GameObject::Create("Value").AddComponent<UiText>();
    b.valueText->text = "kept";
    r.statRows = {&a, &b};
    Soldier(1)->traits.push_back(marksman);  // +0.5 on stat 20
    r.Open();
    // The expected text goes through the row's own formatter, so this checks that the right stat
    // arrived. The number format has its own test above.
    EXPECT_EQ(a.valueText->text, CampaignStatRow::ValueText(Unit(1)->stats.GetStat(20)->value));
    EXPECT_EQ(Unit(1)->stats.GetStat(20)->bonus, 0.5f) << "the roster recalculates before it draws";
    EXPECT_EQ(b.valueText->text, "kept");
}

// --- Unit link buttons ---

TEST_F(UnitScreensTest, LinkButtonKeepsItsSceneUnitEnablesDeployedUnitsAndOpensThemInTheRoster) {
    SoldierRosterPanel& r = Roster();
    auto& go = GameObject::Create("Link");
    auto& link = go.AddComponent<UnitLinkButton>();
    link.button = &go.AddComponent<engine::ui::Button>();
    link.label = &GameObject::Create("Label", &go).AddComponent<UiText>();
    link.unitId = 2;
    int clicks = 0;
    link.onClick.AddListener([&] { ++clicks; });

    // kNoUnit tells the link to keep the id it already has, here the 2 set beforehand, and to look
    // the unit up from it.
    link.Set(&r, UnitLinkButton::kNoUnit);
    EXPECT_EQ(link.unitId, 2);
    EXPECT_EQ(link.unit, Unit(2));
    EXPECT_EQ(link.label->text, "Unit 2");
    EXPECT_FALSE(link.button->interactable) << "not deployed";
    // OnClick is called directly, past the button, so the link itself must refuse when the button
    // is not interactable.
    link.OnClick();
    EXPECT_EQ(clicks, 0);

    r.showAllEntry = Entry("showAll", ConfigValueType::Bool);
    r.showAllEntry->defaultBool = true;
    // The button's state is worked out inside Set, so changing the setting has no effect until Set
    // runs again.
    link.Set(&r, UnitLinkButton::kNoUnit);
    EXPECT_TRUE(link.button->interactable) << "the show-all setting opens every unit";

    // Show-all goes off before the unit is deployed, so that deployment alone must enable the
    // button this time.
    r.showAllEntry->defaultBool = false;
    Unit(2)->isDeployed = true;
    link.Set(&r, 2);
    EXPECT_TRUE(link.button->interactable);
    link.OnClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(State().selectedUnit, Unit(2));

    log.Clear();
    // Switched off by hand while unit 2 is still deployed. If the failed Set below updated the
    // button from the old unit, it would be enabled again and the test would notice.
    link.button->interactable = false;
    link.Set(&r, 99);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"UnitLinkButton", "99"}));
    EXPECT_FALSE(link.button->interactable) << "a unit not found changes nothing";
    EXPECT_EQ(link.label->text, "Unit 2");
}

// --- Journal ---

class JournalTest : public UnitScreensTest {
protected:
    CampaignJournalList& List() {
        auto& go = GameObject::Create("Journal");
        go.SetActive(false);
        auto& list = go.AddComponent<CampaignJournalList>();
        list.rowPrefab = "journal_row";
        // The placeholder is created outside the list object because rows are the list's direct
        // children. Rows() reads a row component from every live child, and a placeholder among
        // them would have none.
        list.emptyObject = &GameObject::Create("Empty");
        go.SetActive(true);  // refreshOnEnable
        return list;
    }
    // Each live row's name and whether it is marked new.
    static std::vector<std::pair<std::string, bool>> Rows(const CampaignJournalList& list) {
        std::vector<std::pair<std::string, bool>> out;
        for (const auto& child : list.gameObject().children()) {
            if (child->destroyPending()) continue;
            const auto* row = child->GetComponent<CampaignJournalRow>();
            out.emplace_back(row->nameText->text, row->unseenObject->activeSelf());
        }
        return out;
    }
};

TEST_F(JournalTest, EveryLineShowsNewestFirstAndTheOldOnesStayInTheNextMissionsScene) {
    State().journal.clear();
    CampaignManager::AddJournalEntry(4, Unit(1), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    CampaignManager::AddJournalEntry(4, Unit(2), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    CampaignJournalList& first = List();
    using Rows_ = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(Rows(first), (Rows_{{"Unit 2", true}, {"Unit 1", true}}));
    // The rows still say new while the entries are already marked as seen. The list must therefore
    // read the flag for the row before setting it, or no line would ever appear as new.
    EXPECT_TRUE(State().journal[0].isSeen && State().journal[1].isSeen);

    // The next mission: a new scene with its own list, one line more.
    engine::Destroy(first.gameObject());
    // Destruction takes effect with the step, so the first scene's list is gone before the second
    // one is built. The seen flags live in the campaign state and survive it.
    engine().Step();
    CampaignManager::AddJournalEntry(4, Unit(1), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    CampaignJournalList& second = List();
    EXPECT_EQ(Rows(second), (Rows_{{"Unit 1", true}, {"Unit 2", false}, {"Unit 1", false}}));
    EXPECT_FALSE(second.emptyObject->activeSelf());

    engine().Step();
    second.Refresh();  // nothing new: the same lines, none marked
    // The step removes the rows that Refresh replaced.
    engine().Step();
    EXPECT_EQ(Rows(second), (Rows_{{"Unit 1", false}, {"Unit 2", false}, {"Unit 1", false}}));
}

TEST_F(JournalTest, AnEmptyJournalShowsThePlaceholderAndNoRow) {
    State().journal.clear();
    CampaignJournalList& list = List();
    EXPECT_TRUE(Rows(list).empty());
    EXPECT_TRUE(list.emptyObject->activeSelf());
    EXPECT_FALSE(log.Has(LogLevel::Error));
}

TEST_F(JournalTest, ASoldiersLineShowsHisPortraitLayersAndALongNameCutWithAnEllipsis) {
    State().journal.clear();
    auto portrait = std::make_shared<QX_SoldierPortraitSO>();
    // Both layers have the same size but are separate sprites, so the pointer comparisons below
    // show which layer went to which image. The 64 by 80 is also the size the picture's rectangle
    // must take.
    portrait->layer1 = engine::Sprite::Create(nullptr, {0, 0, 64, 80}, {0.5f, 0.5f});
    portrait->layer3 = engine::Sprite::Create(nullptr, {0, 0, 64, 80}, {0.5f, 0.5f});
    Soldier(3)->portrait = portrait;
    Soldier(3)->nickname = std::string(200, 'x');
    CampaignManager::AddJournalEntry(3, Unit(1), nullptr, marksman, Soldier(3), nullptr, nullptr, nullptr);
    CampaignJournalList& list = List();
    const auto* row = list.gameObject().children().front()->GetComponent<CampaignJournalRow>();
    EXPECT_EQ(row->portraitLayerA->sprite, portrait->layer3);
    EXPECT_EQ(row->pictureImage->sprite, portrait->layer1);
    const auto* rt = row->pictureImage->gameObject().GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(rt->sizeDelta.x, 64.0f);
    EXPECT_EQ(rt->sizeDelta.y, 80.0f);
    // Counted in characters and not bytes: the text ends in a three-byte ellipsis, so its size in
    // bytes is two more than this limit. The ellipsis counts towards the limit.
    EXPECT_EQ(Chars(row->nameText->text), kWideRowNameChars);
    EXPECT_EQ(row->nameText->text.substr(row->nameText->text.size() - 3), "\u2026");
}

TEST(FitText, KeepsWhatFitsAndCutsLongerTextsToTheirWidthWithAnEllipsis) {
    struct Case {
        std::string in;
        std::size_t width;
        std::string out;
    };
    // The width includes the ellipsis. "Novak" in 4 keeps three letters and adds it, a width of 1
    // leaves room for the ellipsis alone, and 0 gives an empty text. A text that exactly fills the
    // width is not cut.
    const Case cases[] = {
        {"Novak", 5, "Novak"},
        {"Novak", 4, "Nov\u2026"},
        {"", 3, ""},
        {"\u0141\u00f3d\u017a", 4, "\u0141\u00f3d\u017a"},  // four characters in seven bytes
        {"\u0141\u00f3d\u017az", 4, "\u0141\u00f3d\u2026"},
        {"abc", 1, "\u2026"},
        {"abc", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FitText(c.in, c.width), c.out) << c.in << " in " << c.width;
}

// --- Glossary ---

TEST_F(UnitScreensTest, GlossaryListsUnlockedEntriesByListKindAndLinksUnitEntriesToTheRoster) {
    SoldierRosterPanel& r = Roster();
    auto entry = [&](int id, bool unlocked, int listKind, int unitId) {
        auto e = std::make_shared<QX_GlosarySO>();
        e->id = id;
        e->firstName = Text("first" + std::to_string(id), {"Entry"});
        e->lastName = Text("last" + std::to_string(id), {std::to_string(id)});
        e->isUnlocked = unlocked;
        e->listKind = listKind;
        e->unitId = unitId;
        return e;  // no unlock trait: the row does not need one
    };
    // Each entry covers one rule: 1 and 2 differ in being unlocked, 3 links to a real unit, the
    // null must be skipped, 4 has a kind that no list takes, and 5 carries the id 13, which
    // belongs to no unit.
    State().glossary = {entry(1, true, 0, 13), entry(2, false, 0, 13), entry(3, true, 1, 2), nullptr,
                        entry(4, true, 2, 13), entry(5, true, 1, 13)};
    auto& go = GameObject::Create("Glossary");
    go.SetActive(false);
    auto& g = go.AddComponent<GlossaryPanel>();
    g.roster = &r;
    g.firstList = &GameObject::Create("First", &go).transform();
    g.secondList = &GameObject::Create("Second", &go).transform();
    g.rowPrefab = "glossary_row";
    go.SetActive(true);

    auto titles = [](engine::Transform& list) {
        std::vector<std::string> out;
        for (const auto& c : list.gameObject().children())
            if (!c->destroyPending()) out.push_back(c->GetComponent<GlossaryRow>()->titleText->text);
        return out;
    };
    EXPECT_EQ(titles(*g.firstList), (std::vector<std::string>{"Entry 1"}));
    EXPECT_EQ(titles(*g.secondList), (std::vector<std::string>{"Entry 3", "Entry 5"}));
    const auto& linked = *g.secondList->gameObject().children().front()->GetComponent<UnitLinkButton>();
    EXPECT_EQ(linked.unit, Unit(2));
    const auto& unlinked = *g.secondList->gameObject().children().back()->GetComponent<UnitLinkButton>();
    EXPECT_FALSE(unlinked.button->interactable) << "an entry about no unit opens nothing";

    g.showAllEntry = Entry("showAll", ConfigValueType::Bool);
    g.showAllEntry->defaultBool = true;
    // The rows are rebuilt without a step in between, so the old ones may still be children. The
    // titles helper skips those waiting for destruction.
    g.Rebuild();
    EXPECT_EQ(titles(*g.firstList), (std::vector<std::string>{"Entry 1", "Entry 2"})) << "locked ones with show-all";
    EXPECT_EQ(titles(*g.secondList).size(), 2u) << "list kind 2 is never listed";
}

// --- Message log ---

class MessageLogTest : public UnitScreensTest {
protected:
    MessageLogTest() {
        auto& go = GameObject::Create("Log");
        go.SetActive(false);
        panel = &go.AddComponent<CampaignMessageLogPanel>();
        panel->refreshOnEnable = false;  // each test sets the toggles up itself
        auto& content = GameObject::Create("Content", &go);
        panel->content = &content.AddComponent<engine::ui::RectTransform>();
        content.AddComponent<engine::ui::GridLayoutGroup>();
        panel->rowPrefab = "message_row";
        for (int i = 0; i < 9; ++i) {
            auto& t = GameObject::Create("Toggle", &go).AddComponent<engine::ui::Toggle>();
            // The panel pointer and the callback are captured by value, since the loop's variables
            // are gone when the toggle fires. Position i in the list belongs to mission i + 1, and
            // the callbacks must stand in the same order.
            t.onValueChanged.AddListener([p = panel, callback = kCallbacks[i]](bool on) { (p->*callback)(on); });
            panel->missionToggles.push_back(&t);
        }
        go.SetActive(true);
    }
    // The nine toggles' callbacks, as the scene wires them.
    static constexpr void (CampaignMessageLogPanel::*kCallbacks[])(bool) = {
        &CampaignMessageLogPanel::OnMissionToggle1, &CampaignMessageLogPanel::OnMissionToggle2,
        &CampaignMessageLogPanel::OnMissionToggle3, &CampaignMessageLogPanel::OnMissionToggle4,
        &CampaignMessageLogPanel::OnMissionToggle5, &CampaignMessageLogPanel::OnMissionToggle6,
        &CampaignMessageLogPanel::OnMissionToggle7, &CampaignMessageLogPanel::OnMissionToggle8,
        &CampaignMessageLogPanel::OnMissionToggle9};
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (const auto& c : panel->content->gameObject().children())
            if (!c->destroyPending()) out.push_back(c->GetComponent<CampaignMessageRow>()->firstText->text);
        return out;
    }
    CampaignMessageLogPanel* panel = nullptr;
};

TEST_F(MessageLogTest, TogglesUpToTheCurrentMissionAreSelectableAndItsOwnIsOnWithoutARebuild) {
    State().currentMissionId = 3;
    panel->SetUpMissionToggles();
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(panel->missionToggles[i]->interactable, i < 3) << "toggle " << i + 1;
        EXPECT_EQ(panel->missionToggles[i]->isOn(), i == 2) << "toggle " << i + 1;
    }
    EXPECT_EQ(panel->selectedMission, 3);
    EXPECT_EQ(panel->refreshStep, CampaignMessageLogPanel::kIdle) << "the set-up's own toggle changes are ignored";

    // The same kind of change that was ignored during the set-up now counts. It selects the
    // mission and puts the rebuild at its first step, but no row is made before a frame passes.
    panel->missionToggles[0]->SetIsOn(true);  // the player picks mission 1
    EXPECT_EQ(panel->selectedMission, 1);
    EXPECT_EQ(panel->refreshStep, 1);
}

TEST_F(MessageLogTest, CurrentMissionZeroLeavesEveryToggleOffAndLocked) {
    // Mission 0 has no toggle, as the list begins with mission 1. The set-up must not reach for
    // index -1; it reports errors and leaves all toggles off.
    State().currentMissionId = 0;
    panel->SetUpMissionToggles();
    for (const auto& t : panel->missionToggles) {
        EXPECT_FALSE(t->interactable);
        EXPECT_FALSE(t->isOn());
    }
    EXPECT_EQ(log.Count(LogLevel::Error, {"CampaignMessageLogPanel"}), 2);
}

TEST_F(MessageLogTest, RebuildShowsTheSelectedMissionsRecordsByKindFilterOverFourFrames) {
    State().currentMissionId = 2;
    // Pairs of kind and mission: seven records for mission 2 and one for mission 1. Each text
    // repeats its pair, as in "k4m2", so the listed rows show directly which records passed the
    // filter.
    const std::pair<int, int> records[] = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {7, 2}, {0, 1}};
    int n = 0;
    for (const auto& [kind, mission] : records)
        State().messageRecords.push_back({++n, kind, mission, "k" + std::to_string(kind) + "m" + std::to_string(mission), ""});
    panel->SetUpMissionToggles();
    panel->RequestRebuild();
    engine().Step();
    // The first frame already makes the rows. Kind 4 is missing because its filter is off by
    // default, and "k0m1" because it belongs to another mission. The three frames that follow only
    // finish the layout and switch the content off and on.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"k0m2", "k1m2", "k2m2", "k3m2", "k5m2", "k7m2"}));
    engine().Step(2);
    EXPECT_FALSE(panel->content->gameObject().activeSelf()) << "step 3 switches the content off";
    engine().Step();
    EXPECT_TRUE(panel->content->gameObject().activeSelf());
    EXPECT_EQ(panel->refreshStep, CampaignMessageLogPanel::kIdle);

    // Two filter changes before one step: the next frame must show the result of both, with kind 4
    // added and kinds 2 and 3 gone.
    panel->SetShowKind4(true);
    panel->SetShowKinds2And3(false);
    engine().Step();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"k0m2", "k1m2", "k4m2", "k5m2", "k7m2"}));
    const auto& children = panel->content->gameObject().children();
    // Counted from the end, because rows waiting for destruction may still stand in front of the
    // new ones. The new rows end in kinds 4, 5 and 7, so kind 4 is the third from last.
    const auto* kind4 = children[children.size() - 3]->GetComponent<CampaignMessageRow>();
    const auto* kind7 = children.back()->GetComponent<CampaignMessageRow>();
    EXPECT_EQ(kind4->firstText->color.b, 1.0f);
    EXPECT_EQ(kind4->firstText->color.r, 0.0f) << "kind 4 in its colour";
    EXPECT_EQ(kind7->firstText->color.r, 1.0f) << "a kind without a colour keeps the prefab's";

    // Choosing a mission requests a rebuild too, and the kind filters set above remain in force.
    panel->SelectMission(1);
    engine().Step();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"k0m1"}));
}

// --- Unit list ---

class UnitListTest : public UnitScreensTest {
protected:
    UnitListTest() {
        auto& go = GameObject::Create("Units");
        go.SetActive(false);
        list = &go.AddComponent<CampaignUnitListPanel>();
        list->refreshOnEnable = false;
        list->unitContent = &GameObject::Create("Rows", &go).transform();
        list->unitRowPrefab = "unit_row";
        list->reportContent = &GameObject::Create("Reports", &go).transform();
        list->reportRowPrefab = "message_row";
        list->headerText = &GameObject::Create("Header", &go).AddComponent<UiText>();
        list->scoreText = &GameObject::Create("Score", &go).AddComponent<UiText>();
        list->weakestLabel = Text("weakest", {"Weakest:"});
        list->nextDayLabel = Text("nextDay", {"- next day"});
        list->scoreGainLabel = Text("gain", {"score +"});
        go.SetActive(true);
        // The base fixture has two units, and a third is needed to tell a real sort from a mere
        // swap.
        auto third = unitB->Clone();
        third->id = 3;
        third->title = Text("unit3", {"Unit 3"});
        // The loop variable is a reference, so each clone replaces the pointer in the third unit's
        // own list. Setting conditions on unit 3 then cannot reach the soldiers of unit 2, and the
        // added 10 keeps the ids apart.
        for (auto& s : third->soldiers) {
            s = s->Clone();
            s->id += 10;
        }
        State().units.push_back(third);
    }
    // Deploys the unit as well, because units that are not deployed are left out of the list. All
    // its soldiers get the same condition, so the unit's own figure equals it whichever way it is
    // combined.
    void Conditions(int unitId, float condition) {
        Unit(unitId)->isDeployed = true;
        for (const auto& s : Unit(unitId)->soldiers) s->condition = condition;
    }
    std::vector<std::string> Names(engine::Transform& content, bool units) {
        std::vector<std::string> out;
        for (const auto& c : content.gameObject().children()) {
            if (c->destroyPending()) continue;
            out.push_back(units ? c->GetComponent<CampaignUnitRow>()->nameText->text
                                : c->GetComponent<CampaignMessageRow>()->firstText->text);
        }
        return out;
    }
    CampaignUnitListPanel* list = nullptr;
};

TEST_F(UnitListTest, UnitsListWeakestFirstAndTheHeaderPreviewsTheWeakestUnitsScore) {
    Conditions(1, 0.9f);
    Conditions(2, 0.4f);
    Conditions(3, 0.7f);
    State().score = 1200;
    list->Refresh();
    EXPECT_EQ(Names(*list->unitContent, true), (std::vector<std::string>{"Unit 2", "Unit 3", "Unit 1"}));
    // The gain follows the weakest unit's condition: 0.4 gives 400 here, and 0.5 gives 500 in the
    // next test. It is a preview only, so the score text keeps showing 1200.
    EXPECT_EQ(list->headerText->text, "Weakest: Unit 2 - next day score + 400");
    EXPECT_EQ(list->scoreText->text, "1200");
    const auto* row = list->unitContent->gameObject().children().front()->GetComponent<CampaignUnitRow>();
    EXPECT_EQ(row->conditionText->text, "0.40");
    EXPECT_EQ(list->unitContent->gameObject().children().front()->GetComponent<UnitLinkButton>()->unit, Unit(2));
}

TEST_F(UnitListTest, EqualConditionsGiveOnlyTheScoreGainAndNoDeployedUnitAnEmptyHeader) {
    Conditions(1, 0.5f);
    Conditions(2, 0.5f);
    Conditions(3, 0.5f);
    list->Refresh();
    // When all units are equal there is no weakest one to name, so the unit's name and both labels
    // around it drop out and the gain stands alone.
    EXPECT_EQ(list->headerText->text, "score + 500");

    for (const auto& u : State().units) u->isDeployed = false;
    // The step gets rid of the rows from the first Refresh before the list is filled again with no
    // deployed unit.
    engine().Step();
    list->Refresh();
    engine().Step();
    EXPECT_TRUE(Names(*list->unitContent, true).empty());
    EXPECT_EQ(list->headerText->text, "");
}

TEST_F(UnitListTest, ReportsListNewestFirstEachTimeTheScreenOpens) {
    for (int i = 1; i <= 3; ++i) State().reportRecords.push_back({i, 0, 1, "report " + std::to_string(i), ""});
    list->Refresh();
    EXPECT_EQ(Names(*list->reportContent, false), (std::vector<std::string>{"report 3", "report 2", "report 1"}));
    engine().Step();
    State().reportRecords.push_back({4, 0, 1, "report 4", ""});
    // The second Refresh replaces the rows instead of adding to them. Four reports must give four
    // rows, with the new one on top and none of the first three repeated.
    list->Refresh();
    engine().Step();
    EXPECT_EQ(Names(*list->reportContent, false),
              (std::vector<std::string>{"report 4", "report 3", "report 2", "report 1"}));
    EXPECT_EQ(State().reportRecords.front().text, "report 1") << "the stored list keeps its order";
}

}  // namespace
}  // namespace game

// The soldier detail panel: the trait browser and its badges, the status buttons per status,
// the status orders and their lock, the transfer and trait pop-ups, and long or missing content.
#include "campaign/soldier_detail_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/io/text.h"
#include "tests/campaign/campaign_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;

// Builds a soldier detail panel in code, gives it a soldier and checks what its widgets show and
// what its handlers change in the campaign state. The fixture starts from a fresh template state
// in the after-mission phase; each test sets traits, points or unit sizes first, because the panel
// reads them when the soldier is set or a pop-up is opened. The handlers are called directly, as a
// click would, and their effects are read back from the soldier, his unit and the campaign. Small
// helpers turn arrows, badges and pop-up rows into short strings or lists, so that a whole display
// state fits in one comparison.
class SoldierPanel : public testing::CampaignFixture {
protected:
    SoldierPanel() {
        Manager().currentState = CampaignManager::CreateStateFromTemplate();
        // The status buttons are refreshed only in this phase; without it they would stay as the
        // scene left them.
        Manager().awaitingNextDay = true;
        for (const auto& u : State().units) u->isDeployed = true;
        noTrait = std::make_shared<engine::Sprite>();
    }

    // A panel with every widget, its pop-ups and row templates; not yet given a soldier.
    SoldierDetailPanel& Panel() {
        auto& go = GameObject::Create("Panel");
        // Held inactive while the widgets are assigned, so that the panel does not wake up with
        // empty fields.
        go.SetActive(false);
        auto& p = go.AddComponent<SoldierDetailPanel>();
        const auto text = [&go](const char* name) { return &GameObject::Create(name, &go).AddComponent<engine::ui::Text>(); };
        const auto object = [&go](const char* name) { return &GameObject::Create(name, &go); };
        const auto button = [&go](const char* name) { return &GameObject::Create(name, &go).AddComponent<engine::ui::Button>(); };
        p.rankShortText = text("Rank short");
        p.rankTitleText = text("Rank");
        p.nameText = text("Name");
        p.numberText = text("Number");
        p.nicknameInput = &GameObject::Create("Nickname", &go).AddComponent<engine::ui::InputField>();
        p.portraitBase = &GameObject::Create("Portrait", &go).AddComponent<engine::ui::Image>();
        p.prevTraitButton = object("Prev");
        p.nextTraitButton = object("Next");
        p.prevTraitDisabled = object("Prev off");
        p.nextTraitDisabled = object("Next off");
        p.traitIcon = &GameObject::Create("Icon", &go).AddComponent<engine::ui::Image>();
        p.traitTitleText = text("Trait");
        p.traitSubtitleText = text("Trait subtitle");
        p.traitDescriptionText = text("Trait text");
        p.traitDetailObject = object("Detail");
        p.traitSummaryObject = object("Summary");
        for (int i = 0; i < 3; ++i) p.badgeSlots.push_back(object("Badge"));
        p.noTraitObject = object("No trait");
        p.noTraitSprite = noTrait;
        p.conditionSlider = &GameObject::Create("Condition", &go).AddComponent<engine::ui::Slider>();
        p.orderButton = button("Order");
        p.orderMarker = object("Order marker");
        p.courseButton = button("Course");
        p.courseMarker = object("Course marker");
        p.dischargeButton = button("Discharge");
        p.dischargeMarker = object("Discharge marker");
        p.actionButton = button("Action");
        p.transferPanel = object("Transfer");
        p.transferContent = &GameObject::Create("Rows", p.transferPanel.get()).transform();
        GameObject& transferRow = GameObject::Create("Transfer row", &go);
        // The row is only a template to copy from, so it must not show itself.
        transferRow.SetActive(false);
        // The text sits on the row object itself, not on a child, which is where Rows looks for
        // it.
        transferRow.AddComponent<TransferTargetRow>().label = &transferRow.AddComponent<engine::ui::Text>();
        p.transferRowPrefab = &transferRow;
        p.noTransferObject = object("No transfer");
        p.perkPanel = object("Perks");
        p.perkContent = &GameObject::Create("Rows", p.perkPanel.get()).transform();
        GameObject& perkRow = GameObject::Create("Perk row", &go);
        perkRow.SetActive(false);
        perkRow.AddComponent<PerkChoiceRow>().label = &perkRow.AddComponent<engine::ui::Text>();
        p.perkRowPrefab = &perkRow;
        p.numberLabel = Text("numberLabel", {"No."});
        p.onTraitChanged.AddListener([this] { ++traitEvents; });
        // Both pop-ups begin closed, so an active one in a test was opened by the panel.
        p.transferPanel->SetActive(false);
        p.perkPanel->SetActive(false);
        go.SetActive(true);
        return p;
    }

    // Each side gives an arrow or a dash, followed by x when its disabled picture is shown. "-x>"
    // therefore means that there is nothing before the current trait and at least one after it.
    static std::string Arrows(const SoldierDetailPanel& p) {
        return std::string(p.prevTraitButton->activeSelf() ? "<" : "-") + (p.prevTraitDisabled->activeSelf() ? "x" : "") +
               (p.nextTraitButton->activeSelf() ? ">" : "-") + (p.nextTraitDisabled->activeSelf() ? "x" : "");
    }
    static std::string Badges(const SoldierDetailPanel& p) {
        std::string s;
        for (const auto& b : p.badgeSlots) s += b->activeSelf() ? '1' : '0';
        return s;
    }
    // The pop-up's live rows' labels.
    static std::vector<std::string> Rows(const engine::Transform& content) {
        std::vector<std::string> out;
        for (int i = 0; i < content.childCount(); ++i) {
            const GameObject& row = content.GetChild(i).gameObject();
            // A destroyed row can remain a child until the engine removes it, so rows from an
            // earlier opening have to be skipped here.
            if (!row.destroyPending()) out.push_back(row.GetComponent<engine::ui::Text>()->text);
        }
        return out;
    }

    std::shared_ptr<engine::Sprite> noTrait;
    int traitEvents = 0;
};

TEST_F(SoldierPanel, BrowsesVisibleTraitsAndGivesEachPerkABadge) {
    auto s = Soldier(1);
    // Visible: 0 Wounded, 1 Marksman (perk), 2 Shaken, 3 Sick, 4 Steady (perk); hidden ones skipped.
    s->traits = {wound, marksman, hiddenPerk, event, levels[0], sickness, steady};
    SoldierDetailPanel& p = Panel();
    p.SetSoldier(s, 2);
    EXPECT_EQ(p.traitIndex, 0);
    EXPECT_EQ(p.traitTitleText->text, "Wounded");
    EXPECT_EQ(Arrows(p), "-x>");
    EXPECT_EQ(Badges(p), "110");
    // Badges are numbered from 1 and count perks only: badge 2 is the second perk, Steady, which
    // stands at visible index 4.
    p.SelectBadge(2);
    EXPECT_EQ(p.traitIndex, 4);
    EXPECT_EQ(p.traitTitleText->text, "Steady");
    EXPECT_EQ(p.traitDescriptionText->text, steady->GetText());
    EXPECT_EQ(Arrows(p), "<-x");
    // Choosing by badge moves the selection without raising the change event; the successful arrow
    // step further down raises it once.
    EXPECT_EQ(traitEvents, 0);
    p.NextTrait();  // at the last one: nothing
    EXPECT_EQ(p.traitIndex, 4);
    EXPECT_EQ(traitEvents, 0);
    p.PreviousTrait();
    EXPECT_EQ(p.traitIndex, 3);
    EXPECT_EQ(p.traitTitleText->text, "Sick");
    EXPECT_EQ(traitEvents, 1);
    p.ShowTraitDetail();
    EXPECT_TRUE(p.traitDetailObject->activeSelf());
    EXPECT_FALSE(p.traitSummaryObject->activeSelf());
}

TEST_F(SoldierPanel, PerksBeyondTheBadgeSlotsGetNone) {
    auto s = Soldier(1);
    std::vector<std::shared_ptr<QX_PerkSO>> perks;
    for (int i = 0; i < 4; ++i) {
        auto t = Trait(250 + i, "Perk " + std::to_string(i));
        t->countsAsPerk = true;
        perks.push_back(t);
    }
    // The wound between the perks makes the perk number differ from the trait index, so a mix-up
    // of the two would show.
    s->traits = {perks[0], wound, perks[1], perks[2], perks[3]};
    SoldierDetailPanel& p = Panel();
    p.SetSoldier(s, 1);
    EXPECT_EQ(Badges(p), "111");
    // The slots keep trait indices: the perks stand at 0, 2, 3 and 4, and the three slots are used
    // up before the last one.
    EXPECT_EQ((std::vector<int>(p.badgeTraitIndex.begin(), p.badgeTraitIndex.end())), (std::vector<int>{0, 2, 3}));
}

TEST_F(SoldierPanel, SoldierWithoutVisibleTraitsShowsThePlaceholder) {
    auto s = Soldier(1);
    s->traits = {levels[0], hiddenPerk};
    SoldierDetailPanel& p = Panel();
    p.SetSoldier(s, 1);
    // An index of -1 stands for no selection, and NextTrait must not move it to 0 when the list is
    // empty.
    EXPECT_EQ(p.traitIndex, -1);
    EXPECT_FALSE(p.hasTrait);
    EXPECT_EQ(p.traitIcon->sprite, noTrait);
    EXPECT_TRUE(p.noTraitObject->activeSelf());
    EXPECT_TRUE(p.traitTitleText->text.empty());
    EXPECT_EQ(Arrows(p), "-x-x");
    EXPECT_EQ(Badges(p), "000");
    p.ShowTraitDetail();  // nothing to expand
    // Fails only if the detail is open while the summary is hidden, which is the state a
    // successful expansion leaves.
    EXPECT_FALSE(p.traitDetailObject->activeSelf() && !p.traitSummaryObject->activeSelf());
    p.NextTrait();
    EXPECT_EQ(p.traitIndex, -1);
    EXPECT_EQ(traitEvents, 0);
}

// Per status: marker and button, and whether the start rule lets the button be pressed.
TEST_F(SoldierPanel, StatusButtonsFollowWhatTheSoldierHoldsAndMayStart) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<QX_PerkSO>> traits;
        int perkPoints;
        // Per status (order, course, discharge): 'M' marker shown, '+' button pressable, '-' button shown but not.
        const char* expected;
        bool actionable;
    };
    const std::vector<Case> cases = {
        {"nothing held", {}, 2, "+++", true},
        {"on an order", {order}, 2, "M+-", true},  // a discharge needs no order running
        {"on a course", {course}, 2, "+M+", true},
        {"discharge pending", {discharge}, 2, "-+M", false},  // leaving service: no order
        {"no perk points", {}, 0, "+-+", true},
        {"killed", {death}, 2, "---", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Soldier(2);
        s->traits = c.traits;
        // Perk points gate the course button alone, as the row with 0 points shows: "+-+".
        State().perkPoints = c.perkPoints;
        State().units[0]->points = 100;  // covers the discharge cost
        SoldierDetailPanel& p = Panel();
        p.SetSoldier(s, 1);
        std::string got;
        // The order of this list has to match the order of the letters in the expected string.
        for (const auto* pair : {&p.orderButton, &p.courseButton, &p.dischargeButton}) {
            // The loop holds the address of the panel's field, so comparing addresses below tells
            // which marker belongs to the button.
            const engine::ui::Button& b = **pair;
            const engine::GameObject& marker =
                pair == &p.orderButton ? *p.orderMarker : pair == &p.courseButton ? *p.courseMarker : *p.dischargeMarker;
            // Marker and button replace each other: exactly one of them is active for each status.
            EXPECT_NE(marker.activeSelf(), b.gameObject().activeSelf());
            got += marker.activeSelf() ? 'M' : b.interactable ? '+' : '-';
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(p.actionButton->interactable, c.actionable);
        // Every case builds its own panel, so this one is removed at once and not left beside the
        // next.
        engine::DestroyImmediate(p.gameObject());
    }
}

TEST_F(SoldierPanel, StatusButtonsAreLeftAloneOutsideTheAfterMissionPhase) {
    Manager().awaitingNextDay = false;
    auto s = Soldier(2);
    // In the after-mission phase this order would hide the button behind its marker. Here both
    // stay active as they were created, which shows that the panel touched neither.
    s->traits = {order};
    SoldierDetailPanel& p = Panel();
    p.SetSoldier(s, 1);
    EXPECT_TRUE(p.orderButton->gameObject().activeSelf());
    EXPECT_TRUE(p.orderMarker->activeSelf());
}

TEST_F(SoldierPanel, StatusOrdersChangeTheSoldierAndThePointsThenRefreshTheCampaign) {
    int refreshed = 0;
    Manager().onCampaignChanged.AddListener([&] { ++refreshed; });
    auto s = Soldier(2);
    State().perkPoints = 0;
    SoldierDetailPanel& p = Panel();
    p.SetSoldier(s, 1);
    // The button would be off; a scene that leaves it on still starts the course.
    p.OnStartCourse();
    EXPECT_TRUE(s->HasCourse());
    // The handler does not check the points itself, so 0 becomes -1, and cancelling the course
    // gives the point back. The check lies in the button's state.
    EXPECT_EQ(CampaignManager::GetPerkPoints(), -1);
    p.OnCancelCourse();
    EXPECT_FALSE(s->HasCourse());
    EXPECT_EQ(CampaignManager::GetPerkPoints(), 0);
    p.OnStartOrder();
    EXPECT_TRUE(s->HasOrder());
    p.OnCancelOrder();
    EXPECT_FALSE(s->HasOrder());
    // Two starts and two cancels: each of the four raises the campaign's change event once.
    EXPECT_EQ(refreshed, 4);

    // The discharge is charged to the selected unit, and only when it can pay.
    State().units[0]->points = 5;
    // The discharge costs 20, as the later fall from 100 to 80 shows, so 5 points are too few and
    // no status is given.
    p.OnStartDischarge();
    EXPECT_FALSE(s->HasDischarge());
    State().units[0]->points = 100;
    p.OnStartDischarge();
    EXPECT_TRUE(s->HasDischarge());
    EXPECT_EQ(State().units[0]->points, 80);
    p.OnCancelDischarge();
    EXPECT_FALSE(s->HasDischarge());
    EXPECT_EQ(State().units[0]->points, 100);
    p.OnCancelDischarge();  // none pending: no second refund
    EXPECT_EQ(State().units[0]->points, 100);
}

TEST_F(SoldierPanel, SoldierOfALostUnitIsLockedButMayStillBeGivenATrait) {
    auto s = Soldier(2);
    Unit(1)->isLost = true;
    SoldierDetailPanel& p = Panel();
    p.SetSoldier(s, 1);
    // Drops earlier messages, so that the error count below covers only the three refused
    // operations.
    log.Clear();
    p.OnStartOrder();
    p.OnStartCourse();
    p.OpenTransferChoice();
    EXPECT_FALSE(s->HasOrder());
    EXPECT_FALSE(s->HasCourse());
    EXPECT_EQ(State().perkPoints, 2);
    EXPECT_FALSE(p.transferPanel->activeSelf());
    // A locked soldier is an expected state, so the refusals must not be logged as errors. A
    // missing soldier, by contrast, is logged as one.
    EXPECT_EQ(log.Count(LogLevel::Error, {}), 0);
    p.OpenPerkChoice();
    EXPECT_TRUE(p.perkPanel->activeSelf());
    const std::vector<std::string> rows = Rows(*p.perkContent);
    // The pop-up offers one row per trait asset and does not filter by what the soldier holds.
    ASSERT_EQ(rows.size(), Manager().traitAssets.size());
    EXPECT_EQ(rows.front(), "Wounded");
    // A row gives its trait (appended) and closes the pop-up.
    p.perkContent->GetChild(21).gameObject().GetComponent<PerkChoiceRow>()->OnClick();
    EXPECT_EQ(s->traits.back(), marksman);
    EXPECT_FALSE(p.perkPanel->activeSelf());
}

TEST_F(SoldierPanel, TransferChoiceListsTheOwnUnitForASurplusSoldierThenEveryTarget) {
    // A surplus soldier must not count towards strength. With a target of 2, unit 1 then has two
    // of its three soldiers available and is at its size, so the third case offers no row; if he
    // counted, the unit would be over it.
    surplus->makesUnavailable = true;
    struct Case {
        const char* name;
        bool surplusSoldier;
        int ownTarget, otherTarget;  // target sizes: unit 1 holds three soldiers, unit 2 two
        std::vector<std::string> rows;
    };
    const std::string own = std::string(TransferTargetRow::kOwnUnitOpening) + "Unit 1" + TransferTargetRow::kOwnUnitClosing;
    const std::vector<Case> cases = {
        {"another unit below its size", false, 4, 4, {"Unit 2"}},
        {"surplus, own unit under strength", true, 4, 4, {own, "Unit 2"}},
        {"surplus, own unit at its size, no other below", true, 2, 2, {}},
        {"not surplus, own unit under strength", false, 5, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from the template again, so that the sizes and the surplus trait of one
        // case do not reach the next. The deployment flags belong to the new state and have to be
        // set again too.
        Manager().currentState = CampaignManager::CreateStateFromTemplate();
        for (const auto& u : State().units) u->isDeployed = true;
        Unit(1)->targetSize = c.ownTarget;
        Unit(2)->targetSize = c.otherTarget;
        auto s = Soldier(3);
        // The own unit is a target only for a surplus soldier: the last case leaves room in it
        // (three soldiers, target 5) and still expects no row.
        if (c.surplusSoldier) s->traits = {surplus};
        SoldierDetailPanel& p = Panel();
        p.SetSoldier(s, 3);
        p.OpenTransferChoice();
        EXPECT_TRUE(p.transferPanel->activeSelf());
        EXPECT_EQ(Rows(*p.transferContent), c.rows);
        // The notice for an empty list is shown exactly when there are no rows.
        EXPECT_EQ(p.noTransferObject->activeSelf(), c.rows.empty());
        engine::DestroyImmediate(p.gameObject());
    }
}

TEST_F(SoldierPanel, TransferRowsMoveTheSoldierAndClose) {
    surplus->makesUnavailable = true;
    auto s = Soldier(3);
    s->traits = {surplus};
    SoldierDetailPanel& p = Panel();
    p.SetSoldier(s, 3);
    p.OpenTransferChoice();
    ASSERT_EQ(p.transferContent->childCount(), 2);
    // The first row is the own unit. Choosing it keeps him there but puts him at the front of its
    // list.
    p.transferContent->GetChild(0).gameObject().GetComponent<TransferTargetRow>()->OnClick();
    EXPECT_EQ(Unit(1)->soldiers.front(), s);
    EXPECT_FALSE(p.transferPanel->activeSelf());
    p.OpenTransferChoice();  // the old rows go, new ones come
    const std::vector<std::string> rows = Rows(*p.transferContent);
    // Guards the call to back() below, which needs at least one row.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "Unit 2");
    // Taken from the end because rows of the first opening may still be children ahead of the new
    // ones.
    p.transferContent->GetChild(p.transferContent->childCount() - 1).gameObject().GetComponent<TransferTargetRow>()->OnClick();
    EXPECT_EQ(CampaignManager::FindUnitOfSoldier(*s), Unit(2));
}

TEST_F(SoldierPanel, LongNamesAreCutToTheirRowAndAMissingPortraitKeepsThePlaceholder) {
    auto s = Soldier(1);
    s->nickname = std::string(200, 'x');
    s->portrait = nullptr;
    SoldierDetailPanel& p = Panel();
    auto placeholder = std::make_shared<engine::Sprite>();
    p.portraitBase->sprite = placeholder;
    p.SetSoldier(s, 7);
    // The limit includes the mark that replaces the cut text, so a cut name fills the row exactly.
    EXPECT_EQ(engine::Text::Length(p.nameText->text), SoldierDetailPanel::kRowChars);
    EXPECT_TRUE(engine::Text::EndsWith(p.nameText->text, "\xE2\x80\xA6"));
    EXPECT_TRUE(engine::Text::StartsWith(p.nameText->text, "Jan 'xxx"));
    // The input field keeps the whole nickname. Its end-of-edit event renames the soldier, so a
    // shortened text here could be written back as his name.
    EXPECT_EQ(p.nicknameInput->text(), s->nickname);
    EXPECT_EQ(p.numberText->text, "No. 7");
    // A missing portrait leaves the sprite that is already there and logs one warning, instead of
    // clearing the image.
    EXPECT_EQ(p.portraitBase->sprite, placeholder);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"portrait"}), 1);
    EXPECT_FLOAT_EQ(p.conditionSlider->value(), 0.8f);
}

// A text of exactly the limit stays whole, and a limit of 0 gives an empty string without even the
// cut mark. "Łódź" has 4 characters but 7 bytes in UTF-8, so a cut by bytes could split a letter.
TEST_F(SoldierPanel, FitToRowCutsByCharactersNotBytes) {
    EXPECT_EQ(FitToRow("short", 10), "short");
    EXPECT_EQ(FitToRow("0123456789", 10), "0123456789");
    EXPECT_EQ(FitToRow("Łódź Łódź Łódź", 6), "Łódź\xE2\x80\xA6");  // the blank before the cut goes too
    EXPECT_EQ(FitToRow("anything", 0), "");
}

TEST_F(SoldierPanel, WithoutASoldierEveryOperationLogsOrDoesNothing) {
    SoldierDetailPanel& p = Panel();
    p.SetSoldier(nullptr, 1);
    p.Refresh();
    p.OnStartOrder();
    p.OpenTransferChoice();
    p.OpenPerkChoice();
    p.RemoveSelectedTrait();
    // Six calls so far, setting the null soldier included, and one error for each. The calls after
    // this point only have to return without harm; their messages are not counted.
    EXPECT_EQ(log.Count(LogLevel::Error, {"no soldier"}), 6);
    p.NextTrait();
    p.SelectBadge(1);
    p.Rename("Ace");
    EXPECT_FALSE(p.perkPanel->activeSelf());
    EXPECT_FALSE(p.transferPanel->activeSelf());
}

TEST_F(SoldierPanel, RenameAndTraitRemovalGoThroughTheCampaign) {
    auto s = Soldier(1);
    s->traits = {wound, marksman};
    SoldierDetailPanel& p = Panel();
    p.SetSoldier(s, 1);
    // Goes through the field's own event, which the fixture never connected, so this also checks
    // that the panel subscribed to it.
    p.nicknameInput->onEndEdit.Invoke("Ace");
    EXPECT_EQ(s->nickname, "Ace");
    // Moves the selection from the wound to Marksman; the removal acts on the selected trait, so
    // the wound must be what remains.
    p.NextTrait();
    p.RemoveSelectedTrait();
    EXPECT_EQ(s->traits, (std::vector<std::shared_ptr<QX_PerkSO>>{wound}));
}

}  // namespace
}  // namespace game

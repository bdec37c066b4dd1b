// The soldier rules with a scripted generator: wounds, death, care (start and the care-sum table),
// sickness, orders and courses, promotion and condition, and who gets a perk.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "tests/campaign/campaign_fixture.h"

namespace game {
namespace {

using testing::CampaignFixture;

// Calls the soldier rules one at a time on a single campaign soldier and compares his traits,
// condition and rank with worked results. A test sets his trait list directly, queues the random
// draws the rule will take, runs the rule and reads the trait ids back in list order, because the
// position of a new status is part of what is checked. Condition is not reset between steps of a
// test, so later figures build on earlier ones unless the test assigns a new value.
class SoldierRules : public CampaignFixture {
protected:
    SoldierRules() {
        CampaignManager::StartMission(1);
        jan = Soldier(1);
        log.Clear();
    }
    // The ids of his traits, in list order.
    std::vector<int> Ids(const QX_SoldierSO& s) const {
        std::vector<int> ids;
        for (const auto& t : s.traits) ids.push_back(t->id);
        return ids;
    }
    std::vector<int> Ids() const { return Ids(*jan); }
    // How often he holds the trait with that id.
    long Times(int id) const {
        // Ids returns a new vector on each call, so it is kept in a variable; begin and end must
        // come from the same one.
        const std::vector<int> ids = Ids();
        return std::count(ids.begin(), ids.end(), id);
    }
    // Writes the list directly, so nothing is refused and no condition changes, as would happen
    // when the death status is added by AddTrait.
    void Hold(std::initializer_list<std::shared_ptr<QX_PerkSO>> traits) {
        jan->traits.clear();
        for (const auto& t : traits) jan->traits.push_back(t);
    }
    std::shared_ptr<QX_SoldierSO> jan;
};

TEST_F(SoldierRules, AWoundAndASevereWoundChangeStatusAndCondition) {
    Hold({orderEnd});
    jan->Wound();
    EXPECT_EQ(Ids(), std::vector<int>{wound->id}) << "the wound goes first; the order aftermath ends";
    EXPECT_FLOAT_EQ(jan->condition, 0.6f);
    jan->SevereWound();
    EXPECT_EQ(Ids(), (std::vector<int>{severeWound->id, wound->id}));
    // The losses add up: 0.8 less 0.2 for the wound gives 0.6, and less 0.5 for the severe wound
    // gives 0.1.
    EXPECT_FLOAT_EQ(jan->condition, 0.1f);

    auto tough = Trait(505, "Tough");
    tough->preventsSevereWound = true;
    Hold({tough});
    jan->condition = 0.8f;
    jan->SevereWound();
    EXPECT_EQ(Ids(), (std::vector<int>{wound->id, tough->id})) << "a trait that prevents it: an ordinary wound";
    EXPECT_FLOAT_EQ(jan->condition, 0.6f);
}

TEST_F(SoldierRules, KillClearsWoundsCareOrdersAndCoursesAndLeavesOneDeathStatus) {
    Hold({wound, care, order, course, orderEnd, marksman});
    jan->Kill(true);
    EXPECT_EQ(Ids(), (std::vector<int>{death->id, marksman->id}));
    EXPECT_EQ(jan->condition, 0.0f);
    // A second kill must not add another death status.
    jan->Kill(false);
    EXPECT_EQ(Times(death->id), 1);
    EXPECT_TRUE(jan->IsDead());
    EXPECT_FALSE(jan->IsAvailable());
    EXPECT_TRUE(jan->isAlive) << "alive until the next day's death rule";
    EXPECT_TRUE(jan->ApplyDeath());
    EXPECT_FALSE(jan->isAlive);
}

TEST_F(SoldierRules, AddingAHeldTraitIsRefusedAndTheDeathStatusZeroesCondition) {
    EXPECT_TRUE(jan->AddTrait(marksman, false));
    EXPECT_FALSE(jan->AddTrait(marksman, false));
    EXPECT_EQ(Times(marksman->id), 1);
    EXPECT_TRUE(jan->AppendTrait(death, false));
    EXPECT_FLOAT_EQ(jan->condition, 0.8f) << "appending never touches condition";
    // It has to go first: AddTrait refuses a trait he already holds, and the condition would then
    // stay as it was.
    jan->RemoveTrait(death, false);
    jan->AddTrait(death, false);
    EXPECT_EQ(jan->condition, 0.0f);
}

TEST_F(SoldierRules, CareStartsFromAWoundOrARequest) {
    Hold({wound, battleCare});
    EXPECT_TRUE(jan->ApplyCareStart());
    EXPECT_EQ(Ids(), std::vector<int>{care->id}) << "care in, the wound and the old care statuses out";

    auto asks = Trait(506, "Asks for care");
    asks->requestsCare = true;
    // With both a request and a wound the request wins, and the wound stays on the list untouched
    // instead of being replaced by care.
    Hold({asks, wound});
    EXPECT_TRUE(jan->ApplyCareStart());
    EXPECT_EQ(Ids(), (std::vector<int>{careRequest->id, asks->id, wound->id})) << "a request goes first";

    Hold({marksman});
    EXPECT_FALSE(jan->ApplyCareStart());
    Hold({death, wound});
    EXPECT_FALSE(jan->ApplyCareStart()) << "the dead get no care";
    EXPECT_EQ(Ids(), (std::vector<int>{death->id, wound->id}));
}

TEST_F(SoldierRules, TheCareDayFollowsTheCareSum) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<QX_PerkSO>> held;
        std::vector<int> after;
    };
    // The number in each name is the sum of the held statuses. The rows give care 1, battle 10,
    // severe sickness 30, severe wound 100 and the request 0, so battle with a severe wound makes
    // 110. Only certain sums act: 101, care already running beside a severe wound, changes
    // nothing.
    const std::vector<Case> cases = {
        {"1: care ends", {care}, {}},
        {"100: severe becomes ordinary, care", {severeWound, careRequest}, {care->id, wound->id}},
        {"110: battle status becomes battle care", {battle, severeWound}, {care->id, battleCare->id, severeWound->id}},
        {"130: severe sickness becomes sickness care", {severeSickness, severeWound},
         {care->id, sicknessCare->id, severeWound->id}},
        {"0: nothing", {marksman}, {marksman->id}},
        {"101: nothing", {care, severeWound}, {care->id, severeWound->id}},
    };
    for (const Case& c : cases) {
        jan->traits = c.held;
        jan->ApplyCareDay();
        EXPECT_EQ(Ids(), c.after) << c.name;
    }
    jan->traits = {death, care};
    jan->ApplyCareDay();
    EXPECT_EQ(Ids(), (std::vector<int>{death->id, care->id})) << "the dead get no daily rules";
}

TEST_F(SoldierRules, SicknessFollowsTheDraws) {
    scripted->queue = {0.1f};  // at most the chance: sick
    EXPECT_TRUE(jan->ApplySickness());
    EXPECT_EQ(Ids().front(), sickness->id);
    EXPECT_FLOAT_EQ(jan->condition, 0.65f);

    scripted->queue = {0.41f};  // sick: one draw above the worsen chance recovers him
    EXPECT_FALSE(jan->ApplySickness());
    EXPECT_EQ(Times(sickness->id), 0);
    // Recovery uses up the single draw; he is not tested for a new sickness in the same call.
    EXPECT_TRUE(scripted->queue.empty());

    Hold({sickness});
    scripted->queue = {0.4f};  // at most the worsen chance: severe
    EXPECT_TRUE(jan->ApplySickness());
    EXPECT_EQ(Ids(), std::vector<int>{severeSickness->id});
    // Recovery gave no condition back: he was still at 0.65, and the severe sickness takes another
    // 0.15.
    EXPECT_FLOAT_EQ(jan->condition, 0.5f);

    Hold({});
    jan->condition = 0.8f;
    scripted->queue = {0.11f};  // healthy, above the chance: nothing, one draw only
    EXPECT_FALSE(jan->ApplySickness());
    EXPECT_TRUE(Ids().empty());
    EXPECT_FLOAT_EQ(jan->condition, 0.8f);
}

TEST_F(SoldierRules, AnOrderEndsAndItsDayMayCostTheLevel) {
    Hold({order, levels[1]});
    EXPECT_TRUE(jan->EndOrder());
    EXPECT_EQ(Ids(), (std::vector<int>{orderEnd->id, levels[1]->id}));
    EXPECT_TRUE(jan->EndOrderAftermath());
    EXPECT_EQ(Ids(), std::vector<int>{levels[1]->id});

    // The two draws stand on either side of the limit: 0.49 keeps the level and 0.5 already loses
    // it. The event trait goes and 0.02 condition is lost in both cases.
    for (const float draw : {0.49f, 0.5f}) {
        Hold({order, event, levels[1]});
        jan->condition = 0.8f;
        scripted->queue = {draw};
        EXPECT_TRUE(jan->ApplyOrderDay());
        EXPECT_FLOAT_EQ(jan->condition, 0.78f);
        const std::vector<int> kept = {order->id, levels[1]->id}, lost = {order->id};
        EXPECT_EQ(Ids(), draw >= 0.5f ? lost : kept) << draw;
    }
    Hold({order, death});
    EXPECT_FALSE(jan->ApplyOrderDay()) << "the dead get no daily rules";
    EXPECT_FALSE(jan->CanStartOrder());
}

TEST_F(SoldierRules, ACourseDayPromotesOneRankWritesTheJournalAndMayAwardAPerk) {
    Hold({course});
    const std::size_t lines = State().journal.size();
    scripted->queue = {0.24f};  // below 0.25: no perk
    EXPECT_TRUE(jan->ApplyCourseDay());
    EXPECT_EQ(jan->rank, ranks[1]);
    EXPECT_TRUE(Ids().empty()) << "the course status goes even without a perk";
    ASSERT_EQ(State().journal.size(), lines + 1);
    const CampaignLogEntry& line = State().journal.back();
    EXPECT_EQ(line.event->kind, 5);
    EXPECT_EQ(line.oldRank, ranks[0]);
    EXPECT_EQ(line.newRank, ranks[1]);
    EXPECT_EQ(line.soldier, jan);
    EXPECT_EQ(line.unit, Unit(1));

    // A perk: drawn by weight among the traits that count as perks (Marksman 1, Steady 3); the
    // statuses and the hidden perk are never drawn.
    Hold({course});
    // The weights 1 and 3 make four places: Marksman has place 0 and Steady has 1 to 3. The first
    // draw only decides whether there is a perk, and 0.25 is just enough.
    scripted->queue = {0.25f, 0.3f};  // perk; draw 1 of 0..3: Steady
    EXPECT_TRUE(jan->ApplyCourseDay());
    EXPECT_EQ(Ids(), std::vector<int>{steady->id});
    Hold({course});
    scripted->queue = {1.0f, 0.0f};  // perk; draw 0: Marksman
    jan->ApplyCourseDay();
    EXPECT_EQ(Ids(), std::vector<int>{marksman->id});

    // A perk he holds is never drawn: Marksman is the only candidate left.
    Hold({course, steady});
    // The same draws gave Steady above. Since he holds it now, its weight drops out and Marksman
    // is left with the only place.
    scripted->queue = {0.25f, 0.3f};
    jan->ApplyCourseDay();
    EXPECT_EQ(Times(marksman->id), 1);

    // At the perk limit the roll for a perk awards nothing.
    Manager().maxPerks = 1;
    Hold({course, marksman});
    scripted->queue = {0.25f, 0.3f};
    jan->ApplyCourseDay();
    EXPECT_EQ(Ids(), std::vector<int>{marksman->id});
}

TEST_F(SoldierRules, ACourseNeedsANextRankAPerkPointRoomForAPerkAndNothingThatBlocksIt) {
    Manager().maxPerks = 2;
    // Restores everything the changes below may touch, so that each case breaks a single condition
    // and a refusal can have no other cause.
    const auto ready = [&] {
        State().perkPoints = 1;
        jan->rank = ranks[0];
        Hold({marksman});
    };
    // Shows first that the unchanged setup is accepted; otherwise the refusals below would prove
    // nothing.
    ready();
    EXPECT_TRUE(jan->CanStartCourse());
    const std::pair<const char*, std::function<void()>> refused[] = {
        {"no perk point", [&] { State().perkPoints = 0; }},
        {"the perk limit reached", [&] { Hold({marksman, steady}); }},
        {"no rank", [&] { jan->rank = nullptr; }},
        {"the top rank", [&] { jan->rank = ranks.back(); }},
        {"already on a course", [&] { Hold({marksman, course}); }},
        {"dead", [&] { Hold({marksman, death}); }},
    };
    for (const auto& [name, change] : refused) {
        SCOPED_TRACE(name);
        ready();
        change();
        EXPECT_FALSE(jan->CanStartCourse());
    }
}

TEST_F(SoldierRules, PromotionClimbsTheLadderAndAlwaysChangesCondition) {
    Hold({});
    jan->Promote();
    EXPECT_EQ(Ids(), std::vector<int>{levels[0]->id});
    // Each promotion adds 0.1: 0.8 becomes 0.9, then 1.0, and the third one, at the top level,
    // would pass 1.
    EXPECT_FLOAT_EQ(jan->condition, 0.9f);
    jan->Promote();
    EXPECT_EQ(Ids(), std::vector<int>{levels[1]->id}) << "a soldier at level L gets the trait at index L";
    Hold({levels[2]});
    jan->Promote();
    EXPECT_EQ(Ids(), std::vector<int>{levels[2]->id}) << "at the top: only the log";
    EXPECT_FLOAT_EQ(jan->condition, 1.0f) << "clamped to 1";
}

TEST_F(SoldierRules, ConditionLossScalesByLevelAndTraitAndMarksLowCondition) {
    auto scaling = Trait(508, "Frail");
    scaling->scalesConditionLoss = true;
    Hold({levels[1], scaling});
    jan->condition = 0.8f;
    jan->LoseCondition(0.2f);  // 0.2 x 0.8 (level 2) x 2.0
    // The loss is 0.2 x 0.8 x 2.0 = 0.32, so 0.8 falls to 0.48, still above the threshold of 0.3.
    EXPECT_FLOAT_EQ(jan->condition, 0.48f);
    EXPECT_FALSE(jan->IsLowCondition());
    // 0.15 x 0.8 x 2.0 = 0.24 brings him to 0.24, below the threshold, and LoseCondition sets the
    // mark itself.
    jan->LoseCondition(0.15f);
    EXPECT_TRUE(jan->IsLowCondition());

    jan->condition = 0.3f;  // exactly the threshold: no change either way
    jan->CheckLowCondition();
    EXPECT_TRUE(jan->IsLowCondition());
    jan->condition = 0.31f;
    jan->CheckLowCondition();
    EXPECT_FALSE(jan->IsLowCondition());
    // The same value as before, but now without the mark: at exactly 0.3 the previous state is
    // kept, so the mark is neither removed nor set there.
    jan->condition = 0.3f;
    jan->CheckLowCondition();
    EXPECT_FALSE(jan->IsLowCondition());

    // Replacing the list also drops the scaling trait, so only the level's factor is left: 1.0
    // less 0.35 is 0.65.
    Hold({levels[2]});
    jan->condition = 1.0f;
    jan->LoseCondition(0.5f);  // the last level's factor: 0.5 x 0.7
    EXPECT_FLOAT_EQ(jan->condition, 0.65f);
}

}  // namespace
}  // namespace game

// Shared set-up for the campaign tests: the save fixture's engine, folders and the profile "Ann"
// (so the campaign file has a path), and an active campaign manager built in code -- every
// status with the flags its rules test, tuning entries, a rank chain, portraits, name pools, a
// 29-stat template, and a template state of two units (soldiers 1-3 and 4-5) with a glossary
// entry and one journal line. Its generator is scripted: tests queue the uniform draws.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "campaign/campaign_manager.h"
#include "campaign/campaign_random.h"
#include "foundation/save_files.h"
#include "platform/core/game_object.h"
#include "tests/foundation/save_fixture.h"
#include "units/qx_universal_stats_so.h"

namespace game::testing {

// Each test starts from a manager whose fields are all filled before its object is switched on,
// and from an empty log. The constructor runs the builders in a fixed order: statuses, tuning,
// libraries, then the database, which draws on the ranks, names, default portrait and journal
// events the libraries made. The assets are held by shared pointers both here and in the manager,
// so a test that alters one through a member alters what the manager refers to. Tests reach the
// manager through its static instance, and reach its state once one has been created from the
// template.
class CampaignFixture : public SaveFixture {
protected:
    CampaignFixture() {
        GameFlow::currentProfile = SaveFiles::NewProfile("Ann", false);
        auto& go = engine::GameObject::Create("Campaign");
        // The object stays off while the component is added and filled, so activation finds the
        // complete set-up instead of a bare manager.
        go.SetActive(false);
        CampaignManager& m = go.AddComponent<CampaignManager>();
        // The member initializer of scripted has run before this body, so the manager and the test
        // share one generator and draws queued later reach it.
        m.random = scripted;
        m.isActive = true;
        BuildStatuses(m);
        BuildTuning(m);
        BuildLibraries(m);
        // Last of the builders: it uses ranks, firstNames, lastNames, portraitDefault and
        // m.journalEvents, which are empty until BuildLibraries has run.
        m.campaignDatabase = BuildDatabase(m);
        go.SetActive(true);
        // Drops whatever the set-up logged, so a test's counts cover its own calls.
        log.Clear();
    }

    // Dereferences the static instance, so it must be set; a test that adds a second manager to an
    // active object gets that one here until it is destroyed.
    CampaignManager& Manager() { return *CampaignManager::instance; }
    // The manager must hold a state by now. The constructor assigns just the template, so a test
    // first creates one, for example with CreateStateFromTemplate.
    CampaignState& State() { return *Manager().currentState; }
    // The live unit / soldier with that id (the campaign must have a state).
    std::shared_ptr<QX_UnitSO> Unit(int id) { return CampaignManager::FindUnit(id); }
    std::shared_ptr<QX_SoldierSO> Soldier(int id) { return CampaignManager::FindSoldier(id); }

    // Leaves every rule flag at its default; BuildStatuses switches on what each status needs. The
    // title and the display name get different text keys but the same words.
    std::shared_ptr<QX_PerkSO> Trait(int id, const std::string& title) {
        auto t = std::make_shared<QX_PerkSO>();
        t->id = id;
        t->name = title;
        t->title = Text(title, {title});
        t->displayName = Text(title + "-name", {title});
        return t;
    }

    // The two values are 100 apart so that reading the wrong one shows at once: woundChange has
    // the default -0.2 and the current value 99.8.
    std::shared_ptr<ConfigEntity> Tuning(const std::string& key, float value) {
        auto e = Entry(key, ConfigValueType::Float);
        e->defaultFloat = value;
        e->currentFloat = value + 100.0f;  // a profile's value: never read
        return e;
    }

    // Here first and last are indexes into the name pools, 0 to 3, and are not range-checked. The
    // pools and portraitDefault must exist, so call it after BuildLibraries.
    std::shared_ptr<QX_SoldierSO> NewSoldier(int id, int first, int last, std::shared_ptr<QX_RankSO> rank) {
        auto s = std::make_shared<QX_SoldierSO>();
        s->id = id;
        s->name = "soldier" + std::to_string(id);
        s->firstName = firstNames[static_cast<std::size_t>(first)];
        s->lastName = lastNames[static_cast<std::size_t>(last)];
        s->rank = std::move(rank);
        s->portrait = portraitDefault;
        // Above the 0.3 that BuildTuning gives lowConditionThreshold.
        s->condition = 0.8f;
        return s;
    }

    // Flags are set one by one so that related statuses differ: a wound starts care but leaves the
    // soldier available, while a severe wound needs care and makes him unavailable. Statuses
    // without a flag, such as careRequest and event, can be told apart just by identity. It
    // appends to levels, so it must run once per fixture.
    void BuildStatuses(CampaignManager& m) {
        wound = Trait(101, "Wounded");
        wound->startsCare = true;
        severeWound = Trait(102, "Severely wounded");
        severeWound->needsCare = true;
        severeWound->makesUnavailable = true;
        death = Trait(103, "Killed");
        death->isDeath = true;
        death->makesUnavailable = true;
        care = Trait(104, "In care");
        care->inCare = true;
        care->makesUnavailable = true;
        careRequest = Trait(105, "Care requested");
        order = Trait(106, "On an order");
        order->isOrder = true;
        order->makesUnavailable = true;
        discharge = Trait(107, "Discharged");
        discharge->leavesService = true;
        course = Trait(108, "On a course");
        course->isCourse = true;
        // No other status here carries blocksCourse.
        course->blocksCourse = true;
        orderEnd = Trait(109, "Back from an order");
        orderEnd->endsOrder = true;
        event = Trait(110, "Shaken");
        lowCondition = Trait(111, "Exhausted");
        lowCondition->isLowCondition = true;
        sickness = Trait(112, "Sick");
        sickness->sicknessStage1 = true;
        severeSickness = Trait(113, "Severely sick");
        severeSickness->sicknessStage2 = true;
        severeSickness->makesUnavailable = true;
        sicknessCare = Trait(114, "Sickness care");
        battleCare = Trait(115, "Battle care");
        battle = Trait(116, "Battle fatigue");
        battle->battleCareMark = true;
        recruit = Trait(117, "Recruit");
        surplus = Trait(118, "Surplus");
        surplus->isSurplus = true;
        // Gives ids 121 to 123 in rising order, so levels[0] is level 1. They are hidden but,
        // unlike hiddenPerk, do not count as perks.
        for (int level = 1; level <= 3; ++level) {
            auto t = Trait(120 + level, "Level " + std::to_string(level));
            t->level = level;
            t->isHidden = true;
            levels.push_back(t);
        }
        // Marksman and steady both change stat 20, by 0.5 and -0.25. The different signs and sizes
        // let a test see which one was applied; added together they give 0.25.
        marksman = Trait(201, "Marksman");
        marksman->countsAsPerk = true;
        marksman->statModifiers.stats.push_back(Modifier(20, 0.5f));
        steady = Trait(202, "Steady");
        steady->countsAsPerk = true;
        steady->weight = 3;
        steady->statModifiers.stats.push_back(Modifier(20, -0.25f));
        hiddenPerk = Trait(203, "Hidden perk");
        hiddenPerk->countsAsPerk = true;
        hiddenPerk->isHidden = true;
        m.woundStatus = wound;
        m.severeWoundStatus = severeWound;
        m.deathStatus = death;
        m.careStatus = care;
        m.careRequestStatus = careRequest;
        m.orderStatus = order;
        m.dischargeStatus = discharge;
        m.courseStatus = course;
        m.orderEndStatus = orderEnd;
        m.eventStatus = event;
        m.lowConditionStatus = lowCondition;
        m.sicknessStatus = sickness;
        m.severeSicknessStatus = severeSickness;
        m.sicknessCareStatus = sicknessCare;
        m.battleCareStatus = battleCare;
        m.battleStatus = battle;
        // Despite its name this field takes a trait, not one of the QX_RankSO ranks.
        m.recruitRank = recruit;
        m.surplusStatus = surplus;
        m.levelTraits = levels;
        // Holds all the traits built above, including those that have no role field of their own,
        // such as marksman. A new trait has to be added here by hand, and the level loop must have
        // run because levels is indexed directly.
        m.traitAssets = {wound,  severeWound,    death,        care,       careRequest, order,   discharge,
                         course, orderEnd,       event,        lowCondition, sickness,  severeSickness,
                         sicknessCare, battleCare, battle,     recruit,    surplus,     levels[0], levels[1],
                         levels[2], marksman,    steady,       hiddenPerk};
    }

    static CampaignStat Modifier(int statId, float bonus) {
        CampaignStat s;
        s.statId = statId;
        s.bonus = bonus;
        return s;
    }

    // The eight losses, from woundChange to drainChange, all have different sizes, so a changed
    // condition points to the entry that caused it. The promotion change is the one positive
    // change.
    void BuildTuning(CampaignManager& m) {
        m.woundChange = Tuning("woundChange", -0.2f);
        m.severeWoundChange = Tuning("severeWoundChange", -0.5f);
        m.eventChange = Tuning("eventChange", -0.1f);
        m.sicknessChange = Tuning("sicknessChange", -0.15f);
        m.battleStatusChange = Tuning("battleStatusChange", -0.05f);
        m.orderDayChange = Tuning("orderDayChange", -0.02f);
        m.courseDayChange = Tuning("courseDayChange", -0.03f);
        m.drainChange = Tuning("drainChange", -0.04f);
        m.conditionLossFactor = Tuning("conditionLossFactor", 2.0f);
        // Kept in level order: index 0 is the level 1 factor.
        m.levelLossFactors = {Tuning("levelLoss1", 0.9f), Tuning("levelLoss2", 0.8f), Tuning("levelLoss3", 0.7f)};
        m.promotionChange = Tuning("promotionChange", 0.1f);
        m.lowConditionThreshold = Tuning("lowConditionThreshold", 0.3f);
        m.sicknessChance = Tuning("sicknessChance", 0.1f);
        m.sicknessWorsenChance = Tuning("sicknessWorsenChance", 0.4f);
        m.paidStatusCost = Tuning("paidStatusCost", 20.0f);
        m.woundKindChance = Tuning("woundKindChance", 0.3f);
        m.auraRadiusEntry = Tuning("auraRadius", 400.0f);
    }

    void BuildLibraries(CampaignManager& m) {
        // Counts down because each rank points to the next higher one, which must exist first.
        // Inserting at the front still leaves the list rising: ranks[0] has id 1 and ranks[3] has
        // id 4.
        for (int i = 4; i >= 1; --i) {
            auto r = std::make_shared<QX_RankSO>();
            r->id = i;
            r->title = Text("rank" + std::to_string(i), {"Rank " + std::to_string(i)});
            r->shortTitle = Text("rankShort" + std::to_string(i), {"R" + std::to_string(i)});
            // On the first pass the list is empty, so rank 4 gets no next rank; afterwards the
            // front is rank i + 1.
            r->nextRank = ranks.empty() ? nullptr : ranks.front();
            ranks.insert(ranks.begin(), r);
        }
        m.rankAssets = ranks;
        for (int i = 1; i <= 3; ++i) {
            auto p = std::make_shared<QX_SoldierPortraitSO>();
            p->id = i;
            m.portraits.push_back(p);
        }
        portraitDefault = m.portraits[0];
        m.defaultPortrait = portraitDefault;
        m.portraitPickStart = 1;
        // The order matters, since NewSoldier picks by index: 0 and 0 give Jan Novak.
        for (const char* n : {"Jan", "Piet", "Karel", "Tomas"}) firstNames.push_back(Text(n, {n}));
        for (const char* n : {"Novak", "Berg", "Dvorak", "Holm"}) lastNames.push_back(Text(n, {n}));
        m.firstNames = firstNames;
        m.lastNames = lastNames;
        // An event's index equals its kind, and its id is 400 plus the kind, so journalEvents[0]
        // is kind 0.
        for (int kind = 0; kind <= 5; ++kind) {
            auto e = std::make_shared<QX_EventSO>();
            e->id = 400 + kind;
            e->kind = kind;
            m.journalEvents.push_back(e);
        }
        m.introEvent = m.journalEvents[0];
    }

    // Expects statsTemplate, thresholds, view and ranks to be set already. Both units share these
    // objects rather than getting their own.
    std::shared_ptr<QX_UnitSO> TemplateUnit(int id, std::vector<std::shared_ptr<QX_SoldierSO>> soldiers) {
        auto u = std::make_shared<QX_UnitSO>();
        u->id = id;
        u->name = "unit" + std::to_string(id);
        u->title = Text(u->name, {"Unit " + std::to_string(id)});
        u->rank = ranks[3];
        // More than either unit has: unit 1 is one soldier short with three, unit 2 is two short
        // with two.
        u->targetSize = 4;
        u->soldiers = std::move(soldiers);
        u->relevantStatIds = {1, 20};
        u->statsTemplate = statsTemplate;
        u->levelThresholds = thresholds;
        u->battleStats = view;
        u->recruitRanks = {ranks[0]};
        // Comes after the soldiers, the stat ids and the template are assigned, so the stats are
        // built from a complete unit.
        u->BuildStats();
        return u;
    }

    std::shared_ptr<QX_StatusSO> BuildDatabase(CampaignManager& m) {
        statsTemplate = std::make_shared<QX_StatsTemplateSO>();
        for (int id = 0; id <= 28; ++id) {
            CampaignStatDefinition d;
            d.statId = id;
            // Stat 20, the one the perks modify, gets the explicit range 0 to 5; the others keep
            // the definition's defaults.
            if (id == 20) {
                d.min = 0.0f;
                d.max = 5.0f;
            }
            statsTemplate->stats.push_back(d);
        }
        thresholds = std::make_shared<QX_LvlTresholdsSO>();
        thresholds->thresholds = {0, 100, 200};
        view = std::make_shared<QX_UniversalStatsSO>();
        view->unitStats = std::make_shared<UnitStats>();
        view->unitStats->sightRange = 3.0f;
        // Soldier 5 in the second unit is Jan Berg, sharing a first name with soldier 1 and a last
        // name with soldier 2, so neither part alone identifies a soldier.
        unitA = TemplateUnit(1, {NewSoldier(1, 0, 0, ranks[0]), NewSoldier(2, 1, 1, ranks[1]), NewSoldier(3, 2, 2, ranks[0])});
        unitB = TemplateUnit(2, {NewSoldier(4, 3, 3, ranks[0]), NewSoldier(5, 0, 1, ranks[2])});
        m.unitAssets = {unitA, unitB};
        glossaryEntry = std::make_shared<QX_GlosarySO>();
        glossaryEntry->id = 301;
        m.glossaryAssets = {glossaryEntry};
        auto db = std::make_shared<QX_StatusSO>();
        CampaignState& t = db->templateState;
        // The template refers to the same unit objects as m.unitAssets and the members unitA and
        // unitB.
        t.units = {unitA, unitB};
        t.glossary = {glossaryEntry};
        t.perkPoints = 2;
        t.recruitAllowance = 5;
        CampaignLogEntry line;
        line.entryNumber = 1;
        line.event = m.journalEvents[0];
        t.journal = {line};
        // The counters match the contents: the one journal line has number 1 and the highest
        // soldier id is 5. Raise them when adding lines or soldiers.
        t.journalCounter = 1;
        t.soldierCounter = 5;
        return db;
    }

    std::shared_ptr<ScriptedCampaignRandom> scripted = std::make_shared<ScriptedCampaignRandom>();
    std::shared_ptr<QX_PerkSO> wound, severeWound, death, care, careRequest, order, discharge, course, orderEnd, event,
        lowCondition, sickness, severeSickness, sicknessCare, battleCare, battle, recruit, surplus, marksman, steady,
        hiddenPerk;
    std::vector<std::shared_ptr<QX_PerkSO>> levels;
    std::vector<std::shared_ptr<QX_RankSO>> ranks;
    std::shared_ptr<QX_SoldierPortraitSO> portraitDefault;
    std::vector<std::shared_ptr<TextObject>> firstNames, lastNames;
    std::shared_ptr<QX_StatsTemplateSO> statsTemplate;
    std::shared_ptr<QX_LvlTresholdsSO> thresholds;
    std::shared_ptr<QX_UniversalStatsSO> view;
    std::shared_ptr<QX_UnitSO> unitA, unitB;
    std::shared_ptr<QX_GlosarySO> glossaryEntry;
};

}  // namespace game::testing

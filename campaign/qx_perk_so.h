// QX_PerkSO: one campaign trait, a data asset under data/assets/campaign/. Perks, level traits and
// statuses (wounds, care, orders, death ...) are all traits; soldiers and campaign units hold
// them. The soldier rules never test a particular trait: they ask whether a held trait has a
// flag, so the content decides through the flags what each status does. Goal zones name the
// traits they add or remove; the save records store traits by id.
//
//     if (trait.makesUnavailable) ...           // a flag the rules test
//     label.text = trait.GetText();             // display name and its bonuses: "Marksman +0.20 "
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "campaign/campaign_stat_set.h"
#include "foundation/text_object.h"
#include "platform/core/asset.h"
#include "platform/io/sprite.h"

namespace game {

class QX_PerkSO : public engine::Asset {
public:
    // Unique trait id (library lookup, save records).
    int id = 0;
    std::shared_ptr<TextObject> title;
    std::shared_ptr<TextObject> description;
    // The name in journal lines and modifier texts (GetText).
    std::shared_ptr<TextObject> displayName;
    std::shared_ptr<engine::Sprite> icon;
    // Not among the visible traits and never counted as a perk.
    bool isHidden = false;
    bool makesUnavailable = false;
    bool isDeath = false;
    bool spareFlag = false;
    bool blocksCourse = false;
    bool drainsCondition = false;
    bool blocksBattleStatus = false;
    bool groupFactor = false;
    bool scalesConditionLoss = false;
    bool preventsSevereWound = false;
    bool isLowCondition = false;
    // Pick weight of a perk; 0: never picked.
    int weight = 1;
    // Matched against a unit's perk tags (0 matches any).
    std::vector<int> tags;
    bool countsAsPerk = false;
    bool startsCare = false;
    bool requestsCare = false;
    // Care sum parts: 10 (battleCareMark), 30 (sicknessStage2), 1 (inCare), 100 (needsCare).
    bool battleCareMark = false;
    bool sicknessStage1 = false;
    bool sicknessStage2 = false;
    bool inCare = false;
    bool needsCare = false;
    bool joinsRecruitPool = false;
    bool isSurplus = false;
    bool endsOrder = false;
    bool isOrder = false;
    bool isCourse = false;
    bool leavesService = false;
    // Points given to the holder's unit when the trait is added; 0: none.
    int unitPoints = 0;
    // Level of a level trait; 0 for other traits.
    int level = 0;
    // The bonuses the trait gives its unit's stats (statId and bonus of each).
    CampaignStatSet statModifiers;

    // The display name's text followed by the modifiers' bonus text.
    std::string GetText() const;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("title", title);
        v("description", description);
        v("displayName", displayName);
        v("icon", icon);
        v("isHidden", isHidden);
        v("makesUnavailable", makesUnavailable);
        v("isDeath", isDeath);
        v("spareFlag", spareFlag);
        v("blocksCourse", blocksCourse);
        v("drainsCondition", drainsCondition);
        v("blocksBattleStatus", blocksBattleStatus);
        v("groupFactor", groupFactor);
        v("scalesConditionLoss", scalesConditionLoss);
        v("preventsSevereWound", preventsSevereWound);
        v("isLowCondition", isLowCondition);
        v("weight", weight);
        v("tags", tags);
        v("countsAsPerk", countsAsPerk);
        v("startsCare", startsCare);
        v("requestsCare", requestsCare);
        v("battleCareMark", battleCareMark);
        v("sicknessStage1", sicknessStage1);
        v("sicknessStage2", sicknessStage2);
        v("inCare", inCare);
        v("needsCare", needsCare);
        v("joinsRecruitPool", joinsRecruitPool);
        v("isSurplus", isSurplus);
        v("endsOrder", endsOrder);
        v("isOrder", isOrder);
        v("isCourse", isCourse);
        v("leavesService", leavesService);
        v("unitPoints", unitPoints);
        v("level", level);
        v("statModifiers", statModifiers);
    }
};

}  // namespace game

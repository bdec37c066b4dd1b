// QX_GlosarySO: one glossary entry about a person, a data asset under data/assets/campaign/. The
// live campaign state holds clones, which carry the unlocked flag and the custom name; a goal
// zone names the library entry it unlocks, and the campaign finds the clone by id.
#pragma once

#include <memory>
#include <string>

#include "campaign/campaign_save_file.h"
#include "foundation/text_object.h"
#include "platform/core/asset.h"
#include "platform/io/sprite.h"

namespace game {

class QX_PerkSO;
class QX_SoldierSO;

class QX_GlosarySO : public engine::Asset {
public:
    // Unique entry id.
    int id = 0;
    std::shared_ptr<TextObject> firstName;
    std::shared_ptr<TextObject> lastName;
    // Shown between the names; renaming the linked soldier or unit sets it.
    std::string customName;
    std::shared_ptr<TextObject> description;
    std::shared_ptr<engine::Sprite> picture;
    bool isUnlocked = false;
    // 0: the glossary screen's first list, 1: its second; other values are not listed.
    int listKind = 0;
    // The entry's unit; 13: none.
    int unitId = 13;
    std::shared_ptr<QX_SoldierSO> linkedSoldier;
    // Given to the linked soldier when the entry is unlocked.
    std::shared_ptr<QX_PerkSO> unlockTrait;

    template <class V>
    void Fields(V& v);

    // A new entry with all eleven fields copied.
    std::shared_ptr<QX_GlosarySO> Clone() const { return engine::CloneAsset(*this); }
    GlossaryEntrySave ToSave() const { return {id, isUnlocked, customName}; }
    void ApplySave(const GlossaryEntrySave& save) {
        isUnlocked = save.isUnlocked;
        customName = save.customName;
    }
};

}  // namespace game

#include "campaign/qx_perk_so.h"
#include "campaign/qx_soldier_so.h"

namespace game {

template <class V>
void QX_GlosarySO::Fields(V& v) {
    v("id", id);
    v("firstName", firstName);
    v("lastName", lastName);
    v("customName", customName);
    v("description", description);
    v("picture", picture);
    v("isUnlocked", isUnlocked);
    v("listKind", listKind);
    v("unitId", unitId);
    v("linkedSoldier", linkedSoldier);
    v("unlockTrait", unlockTrait);
}

}  // namespace game

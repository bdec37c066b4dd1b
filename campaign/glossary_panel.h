// The campaign glossary screen: GlossaryPanel lists the live campaign state's glossary entries in
// two lists by their listKind (0 the first, 1 the second, others not at all), the locked ones only
// while the screens' show-all setting is on by default. Each row (GlossaryRow) shows the entry's
// name, description and picture; an entry about a unit sets the row's unit link button, which
// opens that unit in the roster.
//
//     glossary.Rebuild();       // also when enabled, with refreshOnEnable
#pragma once

#include <memory>
#include <string>

#include "campaign/qx_glosary_so.h"
#include "campaign/soldier_roster_panel.h"
#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class GlossaryRow : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> subjectText;
    engine::Ref<engine::ui::Image> pictureImage;
    std::shared_ptr<QX_GlosarySO> entry;

    template <class V>
    void Fields(V& v) {
        v("titleText", titleText);
        v("subjectText", subjectText);
        v("pictureImage", pictureImage);
    }

    // Stores the entry: its display name (with the custom name), description and picture.
    void SetEntry(const std::shared_ptr<QX_GlosarySO>& value);
};

class GlossaryPanel : public engine::Behaviour {
public:
    bool refreshOnEnable = true;
    std::shared_ptr<ConfigEntity> showAllEntry;
    engine::Ref<SoldierRosterPanel> roster;
    engine::Ref<engine::Transform> firstList;
    engine::Ref<engine::Transform> secondList;
    std::string rowPrefab;
    // Shown exactly while neither list has a row.
    engine::Ref<engine::GameObject> emptyObject;

    template <class V>
    void Fields(V& v) {
        v("refreshOnEnable", refreshOnEnable);
        v("showAllEntry", showAllEntry);
        v("roster", roster);
        v("firstList", firstList);
        v("secondList", secondList);
        v("rowPrefab", rowPrefab);
        v("emptyObject", emptyObject);
    }

    // Replaces the rows of both lists, in glossary order. An error without a live state (the
    // lists stay as they were).
    void Rebuild();

protected:
    void OnEnable() override {
        if (refreshOnEnable) Rebuild();
    }
};

}  // namespace game

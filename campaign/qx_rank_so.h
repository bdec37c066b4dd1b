// QX_RankSO: a military rank of the campaign, a data asset under data/assets/campaign/ranks/.
// Ranks form a chain through nextRank (none at the top); a rank course moves a soldier one step
// up it. The save records store ranks by id.
#pragma once

#include <memory>

#include "foundation/text_object.h"
#include "platform/core/asset.h"

namespace game {

class QX_RankSO : public engine::Asset {
public:
    int id = 0;
    std::shared_ptr<TextObject> title;
    // Opens a unit's display name ("Lt").
    std::shared_ptr<TextObject> shortTitle;
    std::shared_ptr<QX_RankSO> nextRank;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("title", title);
        v("shortTitle", shortTitle);
        v("nextRank", nextRank);
    }
};

}  // namespace game

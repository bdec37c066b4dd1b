// QX_EventSO: one kind of journal line, a data asset under data/assets/campaign/events/: its
// kind (0 intro, 1 level, 2 glossary, 3 trait, 4 deployed, 5 promoted), the row's title, and the
// fallback subject text and picture of lines that name nothing else.
#pragma once

#include <memory>

#include "foundation/text_object.h"
#include "platform/core/asset.h"
#include "platform/io/sprite.h"

namespace game {

class QX_EventSO : public engine::Asset {
public:
    int id = 0;
    int kind = 0;
    std::shared_ptr<TextObject> title;
    std::shared_ptr<TextObject> text;
    std::shared_ptr<engine::Sprite> picture;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("kind", kind);
        v("title", title);
        v("text", text);
        v("picture", picture);
    }
};

}  // namespace game

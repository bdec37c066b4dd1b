// VocabularyTag: on a token prefab that stands for a radio word (a hill, a bridge); wordId is the
// word's vocabulary id. MapGrid::SpawnMarker tells such prefabs apart by it.
#pragma once

#include "platform/core/component.h"

namespace game {

class VocabularyTag : public engine::Behaviour {
public:
    int wordId = 0;

    template <class V>
    void Fields(V& v) {
        v("wordId", wordId);
    }
};

}  // namespace game

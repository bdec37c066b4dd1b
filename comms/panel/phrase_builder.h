// PhraseBuilder: joins the words of the active word items under its object into one phrase, one
// word per line, for the mission summary. WordItem is such an item: a component carrying one
// localised word.
//
//     PhraseBuilder::Build();   // "ALPHA\nMOVE\n" for two active items
#pragma once

#include <memory>
#include <string>

#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"

namespace game {

class WordItem : public engine::Behaviour {
public:
    std::shared_ptr<TextObject> word;

    template <class V>
    void Fields(V& v) {
        v("word", word);
    }
};

class PhraseBuilder : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<PhraseBuilder>> instance;

    // For each active child of the instance's object, in child order, that carries a word item:
    // the word in the current language followed by a line break. Empty without an instance.
    static std::string Build();

protected:
    void Awake() override { instance = this; }
};

}  // namespace game

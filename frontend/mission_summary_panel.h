// MissionSummaryPanel: the panel shown when a mission ends. It shows the mission's name, the
// result in the result colour (and plays the result music once), the player's name, the four
// loss counters, up to five stars from the score, the name of the setting preset played, the
// mission's phrase, and the continue button's label; the phrase goes into the campaign journal
// the first time the panel is shown in a scene. Continue leads back to the replay menu, into the
// campaign screens after a won campaign mission before the last, or on to the mission's end.
//
// A mission played with more than one preset shows mixedPresetsLabel, not a preset's name.
// The score line, the mission time taken and one line per objective with its outcome say what
// the stars and the result stand for.
#pragma once

#include <memory>
#include <vector>

#include "foundation/audio_manager.h"
#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/ui/text.h"

namespace game {

class MissionSummaryPanel : public engine::Behaviour {
public:
    // The result text while the mission is not over.
    static constexpr const char* kNotOverText = "...";
    // The preset line when no mixedPresetsLabel is set.
    static constexpr const char* kMixedPresetsText = "mixed";
    // The journal kind of the closing phrase.
    static constexpr int kPhraseRecordKind = 5;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::ui::Text> missionNameText;
    engine::Ref<engine::ui::Text> resultText;
    engine::Ref<engine::ui::Text> playerNameText;
    engine::Ref<engine::ui::Text> counterA1Text;
    engine::Ref<engine::ui::Text> counterA2Text;
    engine::Ref<engine::ui::Text> counterB1Text;
    engine::Ref<engine::ui::Text> counterB2Text;
    std::vector<engine::Ref<engine::GameObject>> stars;  // star 1 to star 5
    engine::Ref<engine::ui::Text> presetNameText;
    engine::Ref<engine::ui::Text> phraseText;
    engine::Color wonColour{0, 1, 0, 1};
    engine::Color lostColour{1, 0, 0, 1};
    AudioManager::Clip wonMusic;
    AudioManager::Clip lostMusic;
    engine::Ref<engine::ui::Text> continueText;
    std::shared_ptr<TextObject> continueLabel;
    std::shared_ptr<TextObject> campaignContinueLabel;
    bool shownOnce = false;
    std::shared_ptr<TextObject> mixedPresetsLabel;
    // "Score: N" (also after a loss that keeps no score: then 0, as the result says).
    engine::Ref<engine::ui::Text> scoreText;
    // "Time taken: HH:mm:ss" of mission time.
    engine::Ref<engine::ui::Text> timeText;
    // One line per objective of the tracker: its text and what became of it.
    engine::Ref<engine::ui::Text> objectivesText;

    template <class V>
    void Fields(V& v) {
        v("panel", panel);
        v("missionNameText", missionNameText);
        v("resultText", resultText);
        v("playerNameText", playerNameText);
        v("counterA1Text", counterA1Text);
        v("counterA2Text", counterA2Text);
        v("counterB1Text", counterB1Text);
        v("counterB2Text", counterB2Text);
        v("stars", stars);
        v("presetNameText", presetNameText);
        v("phraseText", phraseText);
        v("wonColour", wonColour);
        v("lostColour", lostColour);
        v("wonMusic", wonMusic);
        v("lostMusic", lostMusic);
        v("continueText", continueText);
        v("continueLabel", continueLabel);
        v("campaignContinueLabel", campaignContinueLabel);
        v("mixedPresetsLabel", mixedPresetsLabel);
        v("scoreText", scoreText);
        v("timeText", timeText);
        v("objectivesText", objectivesText);
    }

    // The objectives' lines: "<text>: <outcome>" for each objective under the tracker, in order.
    // A win objective that fired is achieved (else not achieved), a loss objective that fired
    // failed (else it held), any other fired one is done (else open).
    static std::string ObjectiveLines();

    // Fills every line and activates the panel (nothing without the panel root). The result:
    // won, the victory title in wonColour and wonMusic; lost, the defeat subtitle in lostColour
    // and lostMusic; not over, "..." in wonColour and wonMusic; music only when set. Stars, with
    // mission settings, only for a win or when the settings keep the score on a loss: star k
    // shows when the score reaches threshold k (each on its own; none is ever switched off).
    // The continue label is the campaign one after a won campaign mission before the last,
    // outside a replay. The first Show of the scene writes the phrase into the journal.
    void Show();
    // Show, when the panel root is already on (a language change).
    void RefreshIfShown();
    // In a replay: back through the game flow, and nothing else. After a win: into the campaign
    // screens before the last campaign mission (and nothing else), or the campaign saved after
    // the last. Then the mission goes on to its end.
    void Continue();

private:
    static void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value);
};

}  // namespace game

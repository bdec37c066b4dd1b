/*
 * Copies the mission's state out of MissionManager into text fields and then switches the panel
 * on. Show keeps no copy of that state, so calling it again re-reads everything, which is how
 * RefreshIfShown brings the texts up to date. Between calls shownOnce decides whether the phrase
 * is still to be recorded. Continue does not depend on Show: it reads the flag and the mission
 * result afresh and takes one way out.
 */
#include "frontend/mission_summary_panel.h"

#include <string>

#include <fmt/format.h>

#include "comms/panel/phrase_builder.h"
#include "foundation/game_flow.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "frontend/campaign_progress.h"
#include "frontend/preset_selector.h"
#include "mission/mission_end_trigger.h"
#include "mission/mission_manager.h"
#include "mission/objective_tracker.h"
#include "platform/core/mathf.h"
#include "platform/core/transform.h"
#include "mission/mission_stats.h"

namespace game {

// An unset text reference is skipped, so a panel laid out without some of the lines still gets the
// others.
void MissionSummaryPanel::SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void MissionSummaryPanel::Show() {
    if (!panel) return;
    const auto name = MissionManager::GetMissionName();
    SetText(missionNameText, name ? name->GetText() : std::string(MissionManager::kNoMissionText));

    const bool over = MissionManager::IsMissionOver();
    const bool lost = over && !MissionManager::IsMissionWon();
    if (resultText) {
        resultText->text = !over ? kNotOverText : lost ? MissionManager::GetSubtitleText() : MissionManager::GetTitleText();
        resultText->color = lost ? lostColour : wonColour;
    }
    if (const AudioManager::Clip& music = lost ? lostMusic : wonMusic) AudioManager::PlayMusicClip(music, false);

    SetText(playerNameText, MissionManager::GetPlayerName());

    const std::string phrase = PhraseBuilder::Build();
    // Must run before shownOnce is set at the end of Show. A later Show rebuilds the phrase for
    // the text but adds no second record.
    if (!shownOnce)
        CampaignProgress::AddMessageRecord(kPhraseRecordKind, phrase, MissionClock::GetCurrentTime().ToString("HH:mm:ss"));
    SetText(phraseText, phrase);

    SetText(counterA1Text, std::to_string(MissionManager::GetCounterA1()));
    SetText(counterA2Text, std::to_string(MissionManager::GetCounterA2()));
    SetText(counterB1Text, std::to_string(MissionManager::GetCounterB1()));
    SetText(counterB2Text, std::to_string(MissionManager::GetCounterB2()));

    // Without mission settings there are no thresholds, so the stars stay as they are.
    if (const auto stats = MissionManager::GetMissionAsset();
        stats && (MissionManager::IsMissionWon() || stats->keepScoreOnLoss)) {
        const int score = MissionManager::GetScore();
        const int thresholds[] = {stats->starThreshold1, stats->starThreshold2, stats->starThreshold3,
                                  stats->starThreshold4, stats->starThreshold5};
        // Bounded by both the list and the five thresholds: a shorter list is fine, and entries
        // past the fifth are ignored. With thresholds 100, 200, 300, 400 and 500, a score of 250
        // switches on stars 1 and 2.
        for (std::size_t k = 0; k < stars.size() && k < 5; ++k)
            if (stars[k] && score >= thresholds[k]) stars[k]->SetActive(true);
    }

    SetText(scoreText, fmt::format("Score: {}", MissionManager::GetScore()));
    if (const MissionManager* manager = MissionManager::instance.get()) {
        // Rounded to whole seconds before splitting, so 59.6 s reads 00:01:00 and not 00:00:60.
        // 3725 s gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, shown as 01:02:05.
        const int seconds = engine::Mathf::RoundToInt(manager->GetGameSeconds());
        SetText(timeText, fmt::format("Time taken: {:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60));
    }
    SetText(objectivesText, ObjectiveLines());

    // More than one preset (or none) played: no single preset's name is true.
    const int level = MissionManager::GetSingleLevel();
    if (level == MissionManager::kNoSingleLevel)
        SetText(presetNameText, mixedPresetsLabel ? mixedPresetsLabel->GetText() : std::string(kMixedPresetsText));
    else
        SetText(presetNameText, PresetSelector::GetName(level));

    // These are the conditions under which Continue calls FinishMission. Change both together, or
    // the button's label will no longer match where it leads.
    const bool campaignGoesOn =
        !GameStateFlags::GetFlag11() && MissionManager::IsMissionWon() && CampaignProgress::IsBeforeLastMission();
    const auto& label = campaignGoesOn ? campaignContinueLabel : continueLabel;
    // With no label object set, the button keeps the text it already has.
    if (label) SetText(continueText, label->GetText());

    // Switched on last, after every line has been filled.
    panel->SetActive(true);
    shownOnce = true;
}

std::string MissionSummaryPanel::ObjectiveLines() {
    engine::Transform* root = ObjectiveTracker::GetRoot();
    if (!root) return {};
    std::string lines;
    // Looks at direct children only; a child without a MissionEndTrigger gives no line.
    for (int i = 0; i < root->childCount(); ++i) {
        engine::GameObject& child = root->GetChild(i).gameObject();
        const auto* objective = child.GetComponent<MissionEndTrigger>();
        if (!objective) continue;
        // A fired objective switches its own object off.
        const bool fired = !child.activeSelf();
        const char* outcome = objective->mode == ObjectiveMode::Win    ? (fired ? "achieved" : "not achieved")
                              : objective->mode == ObjectiveMode::Loss ? (fired ? "failed" : "held")
                                                                       : (fired ? "done" : "open");
        // The break goes before every line but the first, so skipped children leave no blank lines
        // and the text has no trailing break.
        if (!lines.empty()) lines += '\n';
        // An objective without a text object is listed under its game object's name.
        lines += fmt::format("{}: {}", objective->text ? objective->text->GetText() : child.name(), outcome);
    }
    return lines;
}

void MissionSummaryPanel::RefreshIfShown() {
    if (panel && panel->activeSelf()) Show();
}

// The order of the tests matters: the flag is checked first, so that path neither finishes nor
// saves campaign progress. A loss skips the whole win block and goes straight to
// ContinueAfterMission.
void MissionSummaryPanel::Continue() {
    if (GameStateFlags::GetFlag11()) {
        GameFlow::EndMissionAndReturn();
        return;
    }
    if (MissionManager::IsMissionWon()) {
        if (CampaignProgress::IsBeforeLastMission()) {
            CampaignProgress::FinishMission();
            return;
        }
        // Reached only when the won mission is not before the last one; a win outside the campaign
        // saves nothing here.
        if (CampaignProgress::IsWithinCampaign()) CampaignProgress::Save(false);
    }
    MissionManager::ContinueAfterMission();
}

}  // namespace game

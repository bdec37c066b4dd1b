/*
 * Builds the mission list from the catalogue and the user missions folder, and acts on the mission
 * picked from it. BuildList clears the selection, makes the rows and fills userMissions; a bound
 * button reports its click to OnMissionChosen, which stores SelectedMission and SelectedResult.
 * The start, replay and delete actions work from that stored selection, not from the rows.
 * FindMissionById searches the catalogue and userMissions of the current instance, so a user
 * mission can be found only once BuildList has read it.
 */
#include "frontend/mission_selection_menu.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "foundation/game_flow.h"
#include "foundation/missing_instance.h"
#include "frontend/menus/menu_services.h"
#include "frontend/menus/mission_button.h"
#include "frontend/quick_battle_setup_screen.h"
#include "mission/mission_stats.h"
#include "platform/core/debug.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "platform/io/file_system.h"
#include "platform/io/json_util.h"
#include "platform/io/record.h"
#include "platform/io/text.h"

namespace game {

using engine::Debug;

namespace {

// What the list reads of a user mission's record: its first two fields.
struct UserMissionTexts {
    std::string title;
    std::string description;
    ENGINE_RECORD(UserMissionTexts, title, description)
};

// And what the mission start reads of it: the start date and time.
struct UserMissionStart {
    int startYear = 0;
    int startMonth = 0;
    int startDay = 0;
    int startHour = 0;
    int startMinute = 0;
    ENGINE_RECORD(UserMissionStart, startYear, startMonth, startDay, startHour, startMinute)
};

// Wraps a plain string from a mission file as a TextObject with a single text, so that user
// missions can be shown through the same calls as catalogue ones. The language entry is shared
// with the caller, not copied.
std::shared_ptr<TextObject> SingleText(std::string text, const std::shared_ptr<ConfigEntity>& languageEntry) {
    auto t = std::make_shared<TextObject>();
    t->texts = {std::move(text)};
    t->languageEntry = languageEntry;
    return t;
}

// The ids a user mission must not take: the catalogue's and the quick battles'.
std::vector<int> BuiltInIds(const MissionCatalog* catalogue) {
    std::vector<int> ids;
    if (catalogue)
        for (const auto& m : catalogue->missions)
            if (m) ids.push_back(m->missionId);
    if (const QuickBattleSetupScreen* q = QuickBattleSettings::screen.get())
        for (const auto& m : q->missions)
            if (m) ids.push_back(m->missionId);
    return ids;
}

}  // namespace

void MissionSelectionMenu::Awake() { instance = this; }

void MissionSelectionMenu::OnDestroy() {
    // Only the current instance clears the pointer: if another menu has woken since and replaced
    // this one, its pointer must survive this menu's end.
    if (instance.get() == this) instance = nullptr;
}

int MissionSelectionMenu::UserMissionId(std::string_view folderName, const std::vector<int>& taken) {
    // FNV-1a over the name's bytes: the same on every run and machine.
    std::uint32_t h = 2166136261u;
    // Read as unsigned char, since a signed char above 127 would extend its sign into the upper
    // bits of h and change the hash. The multiplication wraps modulo 2^32, as FNV-1a needs; the
    // name "a" gives 0xE40C292C.
    for (const unsigned char c : folderName) {
        h ^= c;
        h *= 16777619u;
    }
    // The count of ids from kFirstUserMissionId to the largest 32-bit int, both included, so the
    // sum below cannot overflow. Were the first id 1000, span would be 2147482648, and offsets 0
    // to 2147482647 would give ids 1000 to 2147483647.
    constexpr std::uint32_t span =
        static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max() - kFirstUserMissionId) + 1u;
    std::uint32_t offset = h % span;
    // A taken id (a built-in mission's, or an earlier folder's of the same hash) moves on by one.
    for (;;) {
        const int id = kFirstUserMissionId + static_cast<int>(offset);
        if (std::find(taken.begin(), taken.end(), id) == taken.end()) return id;
        // Wraps at the top: after offset span - 1, the largest int, comes offset 0, which is
        // kFirstUserMissionId. When folders collide, their ids depend on the order in which
        // BuildList meets them.
        offset = (offset + 1u) % span;
    }
}

std::shared_ptr<MissionStats> MissionSelectionMenu::ReadUserMission(
    const std::string& path, int id, const std::shared_ptr<ConfigEntity>& languageEntry) const {
    // A filled hook delivers the whole mission record, which is kept in userMission. Without it
    // the file is parsed here and only the two texts and the start time are taken over. Either way
    // a failure logs a warning and returns null, which BuildList turns into a broken row.
    if (MenuServices::hooks->readUserMission) {
        engine::Result<EditorMissionData> read = MenuServices::hooks->readUserMission(path);
        if (!read) {
            Debug::LogWarning(fmt::format("MissionSelectionMenu: the user mission cannot be read: {}", read.error()));
            return nullptr;
        }
        auto m = std::make_shared<MissionStats>();
        m->missionId = id;
        m->missionKey = read->missionTitle;
        m->name = SingleText(read->missionTitle, languageEntry);
        m->description = SingleText(read->missionText, languageEntry);
        m->picture = userMissionPicture;
        m->sceneEntries = {{kUserSceneA, 0.8f}, {kUserSceneB, 0.05f}, {kUserSceneC, 0.05f}};
        m->isUserMission = true;
        // Moved last, because the title and the text are still read from the record above.
        m->userMission = std::move(*read);
        return m;
    }
    // The list's two texts come first in the record; the rest is the editor's mission data.
    engine::Result<engine::OrderedJson> json = engine::JsonUtil::ReadFile(path);
    // Both partial records come from the one parsed document. A failed parse puts its error into
    // each, so the single test below covers an unreadable file as well as a record that does not
    // convert.
    engine::Result<UserMissionTexts> texts =
        json ? engine::record::FromJson<UserMissionTexts>(*json, path) : engine::Result<UserMissionTexts>(engine::Error{json.error()});
    engine::Result<UserMissionStart> data =
        json ? engine::record::FromJson<UserMissionStart>(*json, path) : engine::Result<UserMissionStart>(engine::Error{json.error()});
    if (!texts || !data) {
        Debug::LogWarning(fmt::format("MissionSelectionMenu: the user mission cannot be read: {}",
                                      engine::Text::MakeValidUtf8(!texts ? texts.error() : data.error())));
        return nullptr;
    }
    auto m = std::make_shared<MissionStats>();
    m->missionId = id;
    m->missionKey = texts->title;
    m->name = SingleText(texts->title, languageEntry);
    m->description = SingleText(texts->description, languageEntry);
    m->picture = userMissionPicture;
    m->sceneEntries = {{kUserSceneA, 0.8f}, {kUserSceneB, 0.05f}, {kUserSceneC, 0.05f}};
    m->isUserMission = true;
    m->userMission.startYear = data->startYear;
    m->userMission.startMonth = data->startMonth;
    m->userMission.startDay = data->startDay;
    m->userMission.startHour = data->startHour;
    m->userMission.startMinute = data->startMinute;
    return m;
}

void MissionSelectionMenu::AddButton(const std::shared_ptr<MissionStats>& mission) {
    engine::GameObject* original = buttonTemplate.get();
    engine::GameObject* content = listContent.get();
    if (!original || !content) {
        Debug::LogError("MissionSelectionMenu: no button template or list content");
        return;
    }
    engine::GameObject& copy = engine::Instantiate(*original, engine::Vector3{}, engine::Quaternion::identity());
    copy.transform().SetParent(&content->transform(), false);
    copy.SetActive(true);
    // Binding fills the row at once and makes this menu its chooser, which is how a click gets
    // back to OnMissionChosen.
    if (MissionButton* button = copy.GetComponent<MissionButton>()) button->Bind(mission, this);
    ++buttonCount_;
}

void MissionSelectionMenu::AddBrokenRow(const std::string& folderName) {
    engine::GameObject* content = listContent.get();
    // Without a prefab for such rows the folder gets none; ReadUserMission has already logged why
    // the mission was refused.
    if (brokenRowPrefab.empty() || !content) return;
    engine::GameObject* row = engine::InstantiatePrefab(brokenRowPrefab, &content->transform());
    if (!row) return;
    engine::GameObject& copy = *row;
    copy.SetActive(true);
    const std::string label = brokenLabel ? brokenLabel->GetText() : std::string("broken");
    // A folder name comes from the file system and need not be valid UTF-8, so it is repaired
    // before it is shown.
    if (engine::ui::Text* t = copy.GetComponentInChildren<engine::ui::Text>(true))
        t->text = engine::Text::MakeValidUtf8(folderName) + ": " + label;
    // Broken rows count too, so a list holding nothing else does not show the empty marker.
    ++buttonCount_;
}

void MissionSelectionMenu::BuildList() {
    SelectedMission = nullptr;
    SelectedResult = std::nullopt;
    ClearDetails();
    if (engine::GameObject* content = listContent.get()) {
        engine::Transform& t = content->transform();
        for (int i = 0; i < t.childCount(); ++i) engine::Destroy(t.GetChild(i).gameObject());
    }
    // User missions take the language entry of the last listed catalogue mission that has a name;
    // this new entry serves when there is none.
    std::shared_ptr<ConfigEntity> language = std::make_shared<ConfigEntity>();
    buttonCount_ = 0;
    if (catalogue) {
        for (const auto& m : catalogue->missions) {
            if (!m || m->hiddenInList) continue;
            if (m->name) language = m->name->languageEntry;
            AddButton(m);
        }
    }
    userMissions.clear();
    const std::string folder = MenuServices::MissionsFolder();
    if (engine::FileSystem::DirectoryExists(folder)) {
        // Starts with the built-in ids and grows by each user mission read, which keeps a user
        // mission's id apart from all of these.
        std::vector<int> taken = BuiltInIds(catalogue.get());
        for (const std::string& sub : engine::FileSystem::ListDirectories(folder)) {
            const std::string path = sub + "/" + MenuServices::hooks->missionFileName;
            // A sub-folder without the mission file is passed over silently; one whose file exists
            // but cannot be read goes on to AddBrokenRow.
            if (!engine::FileSystem::FileExists(path)) continue;
            const int id = UserMissionId(engine::FileSystem::FileName(sub), taken);
            std::shared_ptr<MissionStats> m = ReadUserMission(path, id, language);
            if (!m) {
                AddBrokenRow(std::string(engine::FileSystem::FileName(sub)));
                continue;
            }
            taken.push_back(id);
            userMissions.push_back(m);
            AddButton(m);
        }
    }
    if (engine::GameObject* marker = emptyMarker.get()) marker->SetActive(buttonCount_ == 0);
}

void MissionSelectionMenu::OnMissionChosen(const std::shared_ptr<MissionStats>& mission,
                                           const std::optional<MissionSaveRecord>& result, bool hasSaveSlot) {
    if (mission) {
        SelectedMission = mission;
        ShowDetails();
    }
    SelectedResult = result;
    // Replay depends on the save slot alone, whatever the progress entry says.
    if (engine::ui::Button* b = replayButton.get()) b->interactable = hasSaveSlot;
    UpdateStartButtons();
}

void MissionSelectionMenu::ShowDetails() {
    const std::shared_ptr<MissionStats> m = SelectedMission;
    if (!m) return;
    if (engine::ui::Button* b = startButton.get()) b->interactable = true;
    if (engine::ui::Image* p = detailsPicture.get()) p->sprite = m->picture;
    if (engine::ui::Text* t = detailsText.get()) t->text = m->description ? m->description->GetText() : std::string();
}

void MissionSelectionMenu::ClearDetails() {
    if (engine::ui::Button* b = startButton.get()) b->interactable = false;
    if (engine::ui::Button* b = replayButton.get()) b->interactable = false;
    if (engine::ui::Text* t = detailsText.get()) t->text.clear();
}

void MissionSelectionMenu::UpdateStartButtons() {
    const std::optional<MissionSaveRecord>& selected = SelectedResult.value();
    // No entry counts as not in progress, so Start is shown and Continue hidden; just one of the
    // two is active at a time.
    const bool inProgress = selected && selected->inProgress;
    if (engine::ui::Button* b = startButton.get()) b->gameObject().SetActive(!inProgress);
    if (engine::ui::Button* b = continueButton.get()) b->gameObject().SetActive(inProgress);
}

void MissionSelectionMenu::StartSelected() {
    const std::shared_ptr<MissionStats> m = SelectedMission;
    if (!m) return;
    // Switched off so that a second click does not start the mission again; ShowDetails enables it
    // at the next choice.
    if (engine::ui::Button* b = startButton.get()) b->interactable = false;
    MenuServices::SetCampaignActive(false);
    GameFlow::StartMission(m, SelectedResult);
}

void MissionSelectionMenu::ReplaySelected() {
    const std::shared_ptr<MissionStats> m = SelectedMission;
    if (!m) return;
    if (engine::ui::Button* b = replayButton.get()) b->interactable = false;
    GameFlow::StartReplayViewing(m);
}

void MissionSelectionMenu::DeleteSavedGame() {
    // Taken by value, so the entry handed to the game flow does not depend on SelectedResult
    // staying unchanged.
    const std::optional<MissionSaveRecord> selected = SelectedResult.value();
    if (!SelectedMission.value() || !selected || !selected->inProgress) return;
    GameFlow::RemoveProgressEntry(*selected);
    onDeleted.Invoke();
    // The rebuild reads every listed mission's progress anew and clears the selection.
    // UpdateStartButtons must follow it: it then finds no result and swaps Continue back for
    // Start, which stays disabled until a mission is chosen.
    BuildList();
    UpdateStartButtons();
}

void MissionSelectionMenu::LeaveToScene() {
    GameFlow::LoadScene(leaveSceneName, engine::LoadSceneMode::Single, true, true);
}

std::shared_ptr<MissionStats> MissionSelectionMenu::FindMissionById(int id) {
    const MissionSelectionMenu* menu = instance.get();
    if (!menu) {
        LogMissingInstance("MissionSelectionMenu", "FindMissionById");
        return nullptr;
    }
    std::vector<std::shared_ptr<MissionStats>> all;
    // The catalogue goes first and so wins if an id occurs twice. Missions marked hiddenInList are
    // searched as well, although BuildList gives them no row.
    if (menu->catalogue) all = menu->catalogue->missions;
    all.insert(all.end(), menu->userMissions.begin(), menu->userMissions.end());
    for (const auto& m : all) {
        if (m && m->missionId == id) {
            Debug::Log(fmt::format("MissionSelectionMenu: mission {} found", id));
            return m;
        }
    }
    return nullptr;
}

}  // namespace game

// EditorStartScreen: what the mission editor opens with -- the player's missions (one row per
// folder of the missions root that holds a mission file, named by its folder) and New. New makes
// an empty mission in a folder of its own named after its title by the save files' safe-name
// rule, with " 2", " 3" ... when the name is taken, and "Mission" for a title that leaves
// nothing. Opening reads the mission file into currentMission and sets missionFolder; a file that
// cannot be read is left as it is, with one warning notice, and nothing opens. Both then load
// the mission into the editor (LoadScene) after clearing what the editor holds.
//
//     EditorStartScreen::NewMission("Ford crossing");    // missions/Ford crossing/
//     EditorStartScreen::OpenMission(folder);              // false: the notice said why
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/input_field.h"

namespace game {

class EditorStartScreen : public engine::Behaviour {
public:
    static constexpr const char* kDefaultFolderName = "Mission";
    static constexpr const char* kUnreadableNotice = "This mission cannot be opened: its file is damaged";

    // The rows' template (its first text shows the title) and where they go.
    engine::Ref<engine::GameObject> rowTemplate;
    engine::Ref<engine::Transform> rowArea;
    // The title New takes; hidden once a mission is open, with the rows.
    engine::Ref<engine::ui::InputField> titleInput;

    template <class V>
    void Fields(V& v) {
        v("rowTemplate", rowTemplate);
        v("rowArea", rowArea);
        v("titleInput", titleInput);
    }

    // New with the title input's text; the screen then hides.
    void NewFromInput();

    // The folder (with its trailing separator) a new mission of that title gets under the
    // missions root; none is made.
    static std::string NewMissionFolder(const std::string& title);
    // An empty mission of that title in its new folder, saved at once; the editor cleared.
    static void NewMission(const std::string& title);
    // The mission of that folder (with or without its trailing separator); false when its file
    // cannot be read.
    static bool OpenMission(const std::string& folder);
    // The mission folders, in name order.
    static std::vector<std::string> ListMissions();

    // The rows anew: one per mission, a click opens it.
    void BuildList();

protected:
    void Start() override { BuildList(); }
};

}  // namespace game

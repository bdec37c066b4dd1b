// The editor's registry: ids handed out and lifted, registration order, id conflicts and
// clearing.
#include <gtest/gtest.h>

#include "editor/editor_object.h"
#include "editor/mission_editor_manager.h"
#include "editor/editor_mission_file.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/io/file_system.h"
#include "tests/foundation/text_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;

// Exercises the static registry of MissionEditorManager with real EditorObject components. Each
// test places objects under known names, steps the engine so that they register, and then compares
// the ordered list, the map by id and the counter EditorObject::lastId. These three are shared
// static state, so the sequence of Placed, SetId and Step decides the ids that a test expects. The
// last test goes on to Save, which turns the registry into a mission record and, once a folder is
// set, a file.
class Registry : public testing::TextFixture {
protected:
    EditorObject& Placed(const std::string& name, int kind) {
        auto& e = GameObject::Create(name).AddComponent<EditorObject>();
        e.kind = kind;
        return e;
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        // An entry whose object is gone shows as "?", so a stale entry fails the comparison
        // instead of being dereferenced.
        for (const auto& r : MissionEditorManager::GetRegistry()) names.push_back(r ? r->gameObject().name() : "?");
        return names;
    }
};

TEST_F(Registry, NewObjectsCountUpAndSavedIdsLiftTheCounter) {
    EditorObject& a = Placed("A(Clone)", 1);
    EditorObject& b = Placed("B", 1);
    engine().Step();
    EXPECT_EQ(a.id, 1);
    EXPECT_EQ(b.id, 2);
    EXPECT_EQ(a.gameObject().name(), "A") << "the copy marker goes";
    EditorObject& c = Placed("C", 4);
    c.SetId(7);
    EXPECT_EQ(*EditorObject::lastId, 7);
    EditorObject& d = Placed("D", 4);
    // Saved id 3 is below the counter's 7, so the counter stays and the next fresh id is 7 + 1 =
    // 8.
    d.SetId(2 + 1);
    EXPECT_EQ(*EditorObject::lastId, 7) << "a lower saved id leaves the counter";
    engine().Step();
    // GetId hands out an id at once, without a Step. E is still missing from the names below
    // because no Step has registered it yet.
    EXPECT_EQ(Placed("E", 1).GetId(), 8);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D"})) << "once each, recreated ones at the end";
    EXPECT_EQ(MissionEditorManager::GetRegistryById().at(7).get(), &c);
}

TEST_F(Registry, ASharedIdIsReportedAndKeepsItsFirstOwner) {
    EditorObject& a = Placed("A", 1);
    a.SetId(5);
    EditorObject& b = Placed("B", 1);
    b.SetId(5);
    EXPECT_EQ(log.Count(LogLevel::Error, {"5"}), 1);
    EXPECT_EQ(MissionEditorManager::GetRegistryById().at(5).get(), &a);
    EXPECT_EQ(MissionEditorManager::GetRegistry().size(), 2u);
    // Here b is not the owner of the mapping, yet removing it drops id 5 from the map while a
    // stays in the ordered list.
    MissionEditorManager::Unregister(b);
    EXPECT_EQ(MissionEditorManager::GetRegistryById().count(5), 0u) << "the id's mapping goes with either owner";
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
}

TEST_F(Registry, ClearAllDestroysEveryObjectEvenOnesInsideOthersAndKeepsTheCounter) {
    EditorObject& parent = Placed("Parent", 4);
    EditorObject& child = Placed("Child", 5);
    // The child is now reachable both through the registry and through its parent, so ClearAll has
    // to cope with an object that goes together with another one.
    child.transform().SetParent(&parent.transform());
    Placed("Other", 1);
    engine().Step();
    const int last = EditorObject::lastId;
    MissionEditorManager::ClearAll();
    EXPECT_TRUE(MissionEditorManager::GetRegistry().empty());
    EXPECT_TRUE(MissionEditorManager::GetRegistryById().empty());
    EXPECT_FALSE(GameObject::Find("Parent"));
    EXPECT_FALSE(GameObject::Find("Other"));
    EXPECT_EQ(*EditorObject::lastId, last);
}

TEST_F(Registry, SaveListsLinkableIdsInRegistryOrderWithoutUnitsAndWritesTheFile) {
    Placed("Event", 1);
    Placed("Rifle platoon(Clone)", 3);
    Placed("Strange", 99);
    engine().Step();
    MissionEditorManager::currentMission = std::make_shared<EditorMissionData>();
    // No mission folder is set yet, so this Save fills the record in memory and writes no file.
    // Ids 1, 2 and 3 were handed out, and the unit's 2 is left out.
    MissionEditorManager::Save();
    const EditorMissionData& m = *MissionEditorManager::currentMission.value();
    EXPECT_EQ(m.linkableIds, (std::vector<int>{1, 3})) << "the unit gets no placeholder; an unknown kind keeps its id";
    ASSERT_EQ(m.placedUnits.size(), 1u);
    EXPECT_EQ(m.placedUnits[0].prefabName, "Rifle platoon");
    EXPECT_FALSE(engine::FileSystem::FileExists(MissionEditorManager::GetMissionsFolder() + "/mission.json"));

    // The folder ends in a slash because the file name is appended to it directly.
    const std::string folder = MissionEditorManager::GetMissionsFolder() + "/mine/";
    ASSERT_TRUE(engine::FileSystem::CreateDirectory(folder));
    MissionEditorManager::missionFolder = folder;
    MissionEditorManager::Save();
    const engine::Result<EditorMissionData> read = EditorMissionFile::Read(folder + "mission.json");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->linkableIds, m.linkableIds);
}

}  // namespace
}  // namespace game

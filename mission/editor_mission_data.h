// EditorMissionData: the record of a user-made mission, as the mission editor saves it and the
// custom mission builder reads it: texts, start date and time, the chosen map, the ids of the
// objects other objects may link to, and one list of records per kind of placed object. It lives
// in mission/ because the mission settings hold it; the editor reads and writes its file
// (editor/editor_mission_file.h). Each record lists its fields once, in file order; the file's
// reader and writer and the strict record layer all walk that one list.
//
// Editor ids: a field `id`, and every field whose name ends in `Id` or `Ids`, holds the ids of
// editor objects, except MapMarkerRecord::id (the marker's own token id). Enumerations are ints.
// The reserved fields are set and read by nothing; they are kept so the layout stays whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/serializable_vector3.h"
#include "platform/io/record.h"

// The component-field form (Fields) of a record, walking its ENGINE_RECORD list: the type
// registry reads and copies the mission settings through it.
#define GAME_FIELDS_FROM_RECORD                                                                   \
    template <class V>                                                                            \
    void Fields(V& v) {                                                                           \
        EngineRecordVisit(*this, [&v](const char* name, auto& field, const ::engine::record::FieldVersions&) { \
            v(name, field);                                                                       \
        });                                                                                       \
    }

namespace game {

// A map marker (kind 2): the tactical map's label as MapToken::CaptureState gives it.
struct MapMarkerRecord {
    int id = 0;
    std::string name;
    bool active = false;
    SerializableVector3 position;
    int markerKind = 0;
    int markerSubkind = 0;
    GAME_FIELDS_FROM_RECORD
    ENGINE_RECORD(MapMarkerRecord, id, name, active, position, markerKind, markerSubkind)
};

// A map point (kind 7) of the map point registry; it has no editor id.
struct MapPointRecord {
    int pointType = 0;
    SerializableVector3 position;
    GAME_FIELDS_FROM_RECORD
    ENGINE_RECORD(MapPointRecord, pointType, position)
};

// A dialogue (kind 4).
struct DialogueRecord {
    int id = 0;
    std::string name;
    int reserved1 = 0;
    int reserved2 = 0;
    GAME_FIELDS_FROM_RECORD
    ENGINE_RECORD(DialogueRecord, id, name, reserved1, reserved2)
};

// A dialogue group (kind 5): mode 0 speaks its options, 1 offers them as a choice.
struct DialogueGroupRecord {
    int id = 0;
    std::string name;
    int mode = 0;
    bool flag = false;
    int dialogueId = 0;
    GAME_FIELDS_FROM_RECORD
    ENGINE_RECORD(DialogueGroupRecord, id, name, mode, flag, dialogueId)
};

// A dialogue option (kind 6): its target group, the goal-zone events it starts, its own group.
struct DialogueOptionRecord {
    int id = 0;
    std::string name;
    std::string text;
    int targetId = 0;
    std::vector<int> eventIds;
    int groupId = 0;
    GAME_FIELDS_FROM_RECORD
    ENGINE_RECORD(DialogueOptionRecord, id, name, text, targetId, eventIds, groupId)
};

// An event (kind 1): the play-time behaviour chosen by eventType (0 goal zone, 1 random chance,
// 2 attached follower, 3 unit leash, 4 AI target order, 5 unit radio options) and its links.
struct EventRecord {
    int id = 0;
    std::string name;
    int conditionType = 0;
    int eventType = 0;
    SerializableVector3 position;
    bool activeAtStart = false;
    bool isObjective = false;
    std::string objectiveText;
    bool followsObject = false;
    int followedObjectId = 0;
    float valueA = 0.0f;
    float valueB = 0.0f;
    std::vector<int> extraObjectIds;
    int extraMode = 0;
    std::vector<int> requiredObjectIds;
    int reservedWord = 0;
    SerializableVector3 reservedTriple;
    bool requireAll = false;
    bool reservedFlag1 = false;
    bool reservedFlag2 = false;
    bool reservedFlag3 = false;
    bool reservedFlag4 = false;
    bool reservedFlag5 = false;
    std::vector<int> activateIds;
    std::vector<int> deactivateIds;
    std::vector<int> endTriggerIds;
    std::vector<int> reservedIdsA;
    std::vector<int> reservedIdsB;
    std::vector<int> reservedIdsC;
    int reservedValueA = 0;
    int reservedValueB = 0;
    float chance = 0.0f;
    std::vector<int> successIds;
    std::vector<int> failureIds;
    int followUnitId = 0;
    int followTargetId = 0;
    bool followUnits = false;
    std::vector<int> followerIds;
    int leashUnitId = 0;
    int leashMode = 0;
    int extraUnitId = 0;
    int ruleUnitId = 0;
    std::vector<int> ruleUnitIds;
    bool ruleFlag = false;
    bool reservedFlag6 = false;
    int ruleMode = 0;
    int optionUnitId = 0;
    bool optionFlagA = false;
    bool optionFlagB = false;
    bool optionFlagC = false;
    bool optionFlagD = false;
    bool optionFlagE = false;
    GAME_FIELDS_FROM_RECORD
    ENGINE_RECORD(EventRecord, id, name, conditionType, eventType, position, activeAtStart, isObjective, objectiveText,
                  followsObject, followedObjectId, valueA, valueB, extraObjectIds, extraMode, requiredObjectIds,
                  reservedWord, reservedTriple, requireAll, reservedFlag1, reservedFlag2, reservedFlag3, reservedFlag4,
                  reservedFlag5, activateIds, deactivateIds, endTriggerIds, reservedIdsA, reservedIdsB, reservedIdsC,
                  reservedValueA, reservedValueB, chance, successIds, failureIds, followUnitId, followTargetId,
                  followUnits, followerIds, leashUnitId, leashMode, extraUnitId, ruleUnitId, ruleUnitIds, ruleFlag,
                  reservedFlag6, ruleMode, optionUnitId, optionFlagA, optionFlagB, optionFlagC, optionFlagD,
                  optionFlagE)
};

// A spawn point (kind 9) of the spawn group groupId.
struct SpawnPointRecord {
    int id = 0;
    SerializableVector3 position;
    int groupId = 0;
    GAME_FIELDS_FROM_RECORD
    ENGINE_RECORD(SpawnPointRecord, id, position, groupId)
};

// A spawn group (kind 8).
struct SpawnGroupRecord {
    int id = 0;
    std::string name;
    GAME_FIELDS_FROM_RECORD
    ENGINE_RECORD(SpawnGroupRecord, id, name)
};

// A point (kind 14) of the point group groupId.
struct GroupedPointRecord {
    int id = 0;
    SerializableVector3 position;
    int groupId = 0;
    GAME_FIELDS_FROM_RECORD
    ENGINE_RECORD(GroupedPointRecord, id, position, groupId)
};

// A point group (kind 13), played as a route: random start, speed mode, loop.
struct PointGroupRecord {
    int id = 0;
    std::string name;
    bool flagA = false;
    int number = 0;
    bool flagB = false;
    GAME_FIELDS_FROM_RECORD
    ENGINE_RECORD(PointGroupRecord, id, name, flagA, number, flagB)
};

// A map note (kind 10), played as a mission end trigger: noteType 1 wins, 2 loses.
struct MapNoteRecord {
    int id = 0;
    std::string name;
    std::string text;
    int noteType = 0;
    bool flagA = false;
    bool flagB = false;
    bool flagC = false;
    SerializableVector3 position;
    std::vector<int> objectIds;
    GAME_FIELDS_FROM_RECORD
    ENGINE_RECORD(MapNoteRecord, id, name, text, noteType, flagA, flagB, flagC, position, objectIds)
};

// A placed sprite prop (kind 11) or a layered prop (kind 12), chosen by objectType.
struct PlacedObjectRecord {
    int id = 0;
    SerializableVector3 position;
    SerializableVector3 scale;
    SerializableVector3 rotation;  // Euler angles, degrees
    int objectType = 0;
    GAME_FIELDS_FROM_RECORD
    ENGINE_RECORD(PlacedObjectRecord, id, position, scale, rotation, objectType)
};
using LayeredObjectRecord = PlacedObjectRecord;

// A placed unit (kind 3), made from the unit prefab named prefabName.
struct PlacedUnitRecord {
    int id = 0;
    SerializableVector3 position;
    SerializableVector3 scale;
    SerializableVector3 rotation;  // Euler angles, degrees
    std::string prefabName;
    GAME_FIELDS_FROM_RECORD
    ENGINE_RECORD(PlacedUnitRecord, id, position, scale, rotation, prefabName)
};

struct EditorMissionData {
    std::string missionTitle;
    std::string missionText;
    std::int64_t reservedA = 0;
    int startYear = 0;
    int startMonth = 0;
    int startDay = 0;
    int startHour = 0;
    int startMinute = 0;
    std::int64_t reservedB = 0;
    int mapIndex = 0;
    std::vector<int> linkableIds;
    std::vector<MapMarkerRecord> mapMarkers;
    std::vector<MapPointRecord> mapPoints;
    std::vector<DialogueRecord> dialogues;
    std::vector<DialogueGroupRecord> dialogueGroups;
    std::vector<DialogueOptionRecord> dialogueOptions;
    std::vector<EventRecord> events;
    std::vector<SpawnPointRecord> spawnPoints;
    std::vector<SpawnGroupRecord> spawnGroups;
    std::vector<GroupedPointRecord> groupedPoints;
    std::vector<PointGroupRecord> pointGroups;
    std::vector<MapNoteRecord> mapNotes;
    std::vector<PlacedObjectRecord> placedObjects;
    std::vector<LayeredObjectRecord> layeredObjects;
    std::vector<PlacedUnitRecord> placedUnits;

    GAME_FIELDS_FROM_RECORD
    ENGINE_RECORD(EditorMissionData, missionTitle, missionText, reservedA, startYear, startMonth, startDay, startHour,
                  startMinute, reservedB, mapIndex, linkableIds, mapMarkers, mapPoints, dialogues, dialogueGroups,
                  dialogueOptions, events, spawnPoints, spawnGroups, groupedPoints, pointGroups, mapNotes,
                  placedObjects, layeredObjects, placedUnits)
};

}  // namespace game

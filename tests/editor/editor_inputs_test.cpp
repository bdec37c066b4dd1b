// The start date and time inputs' character checks, typed as the player types; placed sprites
// and their recreation from the palette; and links to a deleted object leaving every record
// that holds them.
#include <gtest/gtest.h>

#include "editor/editor_input_widgets.h"
#include "editor/map_note_panel.h"
#include "editor/placed_object.h"
#include "editor/placed_object_spawner.h"
#include "frontend/ui_drag.h"
#include "platform/core/engine.h"
#include "tests/editor/editor_ui_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::ui::InputField;
using Kind = EditorObjectKind;

// Feeds keystrokes to the date and time fields that an EditorInputWidgets watches, and compares
// the text left in them. Each accepted character changes what the next one is judged against, so
// the order of typing matters, and a day also depends on the year and month fields. The Sprites
// tests below turn to placed objects: the editor object they share with other kinds, their
// recreation from a record, and the clearing of ids when an object is destroyed. There the engine
// Step after a destroy has to come before the links are read.
class StartTime : public testing::EditorUi {
protected:
    EditorInputWidgets& widgets = GameObject::Create("Widgets").AddComponent<EditorInputWidgets>();
    InputField& year = MakeInput("Year");
    InputField& month = MakeInput("Month");
    InputField& day = MakeInput("Day");
    InputField& hour = MakeInput("Hour");
    InputField& minute = MakeInput("Minute");
    StartTime() {
        widgets.yearInput = &year;
        widgets.monthInput = &month;
        widgets.dayInput = &day;
        widgets.hourInput = &hour;
        widgets.minuteInput = &minute;
        engine().Step();
    }
    // Types each character on its own, as keystrokes come.
    static std::string Typed(InputField& field, const std::string& keys) {
        // Emptied first, so no case starts from the text the previous one left.
        field.SetText("");
        for (char c : keys) field.Type(std::string(1, c));
        return field.text();
    }
};

TEST_F(StartTime, EachInputTakesDigitsWithinItsRange) {
    struct Case {
        InputField* field;
        const char* keys;
        const char* text;
    };
    // A value over the limit turns into the limit: for the day, "120" goes through 1 and 12, and
    // then 120 becomes 31. The day rows run while the month still holds the 1 from "1a", so the
    // limit is that of January.
    const Case cases[] = {
        {&month, "0", "1"},    {&month, "13", "12"}, {&month, "10", "10"}, {&month, "120", "12"},
        {&month, "1a", "1"},   {&day, "0", "1"},     {&day, "32", "31"},   {&day, "120", "31"},
        {&hour, "24", "23"},   {&hour, "23", "23"},  {&hour, "001", "00"}, {&hour, "25", "23"},
        {&minute, "61", "59"}, {&minute, "59", "59"}, {&minute, "7-", "7"}, {&year, "2a0x27", "2027"},
    };
    for (const Case& c : cases) EXPECT_EQ(Typed(*c.field, c.keys), c.text) << c.field->gameObject().name() << " " << c.keys;
    month.SetText("");
    // The two bytes form a single UTF-8 character. With no number to read, the month falls back to
    // its lowest value, 1, as it does for "0".
    month.Type("\xd9\xa7");
    EXPECT_EQ(month.text(), "1") << "a digit of another script passes the digit check but reads as no number";
}

TEST_F(StartTime, TheDayKeepsWithinItsMonth) {
    year.SetText("2027");
    month.SetText("2");
    EXPECT_EQ(Typed(day, "31"), "28") << "31 February";
    // 2028 is a leap year, so February now allows 29, and typing 30 gives 29.
    year.SetText("2028");
    EXPECT_EQ(Typed(day, "30"), "29");
    month.SetText("4");
    EXPECT_EQ(Typed(day, "31"), "30");
    EXPECT_EQ(Typed(day, "30"), "30");
    month.SetText("2");
    // The day still holds the 30 typed for April. Ending the edit of the month checks it again,
    // and in February 2028 it drops to 29.
    month.onEndEdit.Invoke(month.text());
    EXPECT_EQ(day.text(), "29") << "a month changed under a day lowers the day";
}

TEST_F(StartTime, AnInputsOwnCheckRunsFirstAndTheLastAnswerCounts) {
    InputField& field = MakeInput("Other");
    std::vector<char32_t> seen;
    // This check answers x to everything. The text still ends as "1", so the later checks judge
    // the character typed and not this answer.
    field.onValidateInput.push_back([&](const std::string&, int, char32_t c) {
        seen.push_back(c);
        return U'x';
    });
    widgets.hourInput = &field;
    GameObject::Create("More").AddComponent<EditorInputWidgets>().hourInput = &field;
    engine().Step();
    field.Type("1a");
    EXPECT_EQ(seen, (std::vector<char32_t>{U'1', U'a'}));
    EXPECT_EQ(field.text(), "1");
}

class Sprites : public testing::EditorUi {
protected:
    Sprites() { engine().SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data"); }
};

TEST_F(Sprites, ASpriteBecomesKind11KeepsItsEditorObjectAndNeverSavesIdZero) {
    GameObject& dropped = GameObject::Create("Crate");
    // The editor object is there before the sprite is added, so the sprite has to take it over
    // instead of adding a second one.
    auto& own = dropped.AddComponent<EditorObject>();
    auto& sprite = dropped.AddComponent<PlacedObject>();
    sprite.record.objectType = 2;
    engine().Step();
    EXPECT_EQ(dropped.GetComponents<EditorObject>().size(), 1u);
    EXPECT_EQ(own.kind, 11);
    // Forces the state of an object that was never given an id; GetRecord must assign one before
    // it fills the record.
    own.id = 0;
    dropped.transform().SetPosition({1, 0, 2});
    const PlacedObjectRecord r = sprite.GetRecord();
    EXPECT_GT(r.id, 0) << "an id is handed out first";
    EXPECT_EQ(r.objectType, 2);
    EXPECT_FLOAT_EQ(r.position.z, 2.0f);
}

TEST_F(Sprites, TheSpawnerRecreatesASpriteFromTheButtonNamedAfterItsType) {
    GameObject& palette = GameObject::Create("Palette");
    auto& spawner = palette.AddComponent<PlacedObjectSpawner>();
    for (const char* name : {"Crate", "Tent"})
        GameObject::Create(name, &palette).AddComponent<UiDrag>().data = std::string("editor/") + (name[0] == 'C' ? "crate" : "tent");
    PlacedObjectRecord record;
    record.id = 41;
    record.objectType = 1;  // Tent
    record.position = {3, 0, 4};
    record.scale = {2, 2, 2};
    record.rotation = {0, 90, 0};
    PlacedObject* made = spawner.Create(record);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->gameObject().name(), "Tent");
    EXPECT_EQ(made->GetComponent<EditorObject>()->id, 41);
    // No Step has run since Create, so the object must be registered under the recorded id by the
    // time Create returns.
    EXPECT_EQ(MissionEditorManager::GetRegistryById().at(41).get(), made->GetComponent<EditorObject>());
    EXPECT_FLOAT_EQ(made->transform().position().x, 3.0f);
    EXPECT_FLOAT_EQ(made->transform().localScale().y, 2.0f);
    // Compared with a tolerance, because the angle is worked out again from the stored rotation.
    EXPECT_NEAR(made->transform().rotation().eulerAngles().y, 90.0f, 1e-3f);
    record.objectType = 3;  // Sandbags: no button
    EXPECT_FALSE(spawner.Create(record));
}

TEST_F(Sprites, DeletingAnObjectTakesItsIdOutOfEveryEventLink) {
    EditorObject& unit = Placed("Rifles", Kind::PlacedUnit);
    EditorObject& other = Placed("Mortar", Kind::PlacedUnit);
    EditorObject& event = PlacedEvent("Zone", 0);
    EventRecord& r = event.GetComponent<EventObject>()->record;
    // The unit is listed twice, and both entries must go while the other unit's id stays.
    r.activateIds = {unit.id, other.id, unit.id};
    r.followerIds = {unit.id};
    // A link that holds a single id can't be shortened like a list, so it is set back to 0.
    r.leashUnitId = unit.id;
    r.ruleUnitId = other.id;
    MapNote& note = Placed("Win", Kind::MapNote).gameObject().AddComponent<MapNote>();
    note.record.objectIds = {other.id, unit.id};
    engine::Destroy(unit.gameObject());
    // The links are cleared by the time this step ends; unit refers to a destroyed object from
    // here on.
    engine().Step();
    EXPECT_EQ(note.record.objectIds, (std::vector<int>{other.id}));
    EXPECT_EQ(r.activateIds, (std::vector<int>{other.id}));
    EXPECT_TRUE(r.followerIds.empty());
    EXPECT_EQ(r.leashUnitId, 0);
    EXPECT_EQ(r.ruleUnitId, other.id);
}

}  // namespace
}  // namespace game

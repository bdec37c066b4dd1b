/*
 * Checks a set of small interface components, each on objects built in code and none needing a
 * scene file. A test usually creates its engine, sets a component's fields, steps frames so that
 * start and update run, and then reads the result from the objects, from counters attached to the
 * component's events, or from captured log messages. Input is pushed into the input server and
 * takes effect with the next step. The spawn point and list tests share fixtures that set up the
 * same objects for each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "foundation/config_entity.h"
#include "foundation/text_object.h"
#include "frontend/child_list_container.h"
#include "frontend/cooldown_event.h"
#include "frontend/cursor_tooltip.h"
#include "frontend/deactivate_all.h"
#include "frontend/formatted_list_entry.h"
#include "frontend/int_step_field.h"
#include "frontend/overlay_reparent.h"
#include "frontend/hud/recent_lines_window.h"
#include "frontend/pointer_step_trigger.h"
#include "frontend/random_spawn_points.h"
#include "frontend/scale_by_factor.h"
#include "frontend/singleton_reference.h"
#include "mission/ui_drag_layer.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/servers/input_server.h"
#include "platform/servers/servers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {
namespace {

// Only queues the movement; the caller has to step the engine before a component can see the new
// position.
void MovePointer(float x, float y) {
    engine::InputEvent move;
    move.kind = engine::InputEventKind::PointerMove;
    move.position = {x, y};
    engine::Servers::Current().input().Push(move);
}

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.transform().SetParent(&parent.transform());
    return go;
}

// Follows one panel through its life: lifted at start, trailing its former parent while on the
// overlay, put back, lifted again, and removed together with that parent.
TEST(OverlayReparent, LiftsOntoTheOverlayAndKeepsFollowingMirroringAndDyingWithItsParent) {
    engine::Engine engine;
    engine::GameObject& layer = engine::GameObject::Create("Drag layer");
    layer.AddComponent<UiDragLayer>();
    // A child that is there first, so index 0 for the panel proves that it was put in front and
    // did not simply land in an empty layer.
    Child(layer, "Already there");
    engine::GameObject& parent = engine::GameObject::Create("Unit marker");
    parent.transform().SetPosition({5, 0, 2});
    engine::GameObject& panel = Child(parent, "Panel");
    panel.transform().SetLocalPosition({1, 0, 0});
    auto& lift = panel.AddComponent<OverlayReparent>();
    lift.moveOnStart = true;
    lift.firstSibling = true;
    lift.mirrorActive = true;
    engine::GameObject& mirror = engine::GameObject::Create("Mirror");
    lift.mirrorTarget = &mirror;
    auto& scale = panel.AddComponent<ScaleByFactor>();
    // With its own start switched off, the scale can come only from the lift, which applies the
    // factor once the panel has moved.
    scale.applyOnStart = false;
    scale.baseScale = 2.0f;
    scale.factorSetting = std::make_shared<ConfigEntity>();
    scale.factorSetting->currentFloat = 1.5f;
    int moved = 0;
    lift.onMoved.AddListener([&] { ++moved; });

    engine.Step();
    EXPECT_EQ(panel.transform().parent(), &layer.transform());
    EXPECT_EQ(panel.transform().GetSiblingIndex(), 0);
    EXPECT_EQ(lift.formerParent.get(), &parent.transform());
    // The base scale 2 times the setting 1.5.
    EXPECT_EQ(panel.transform().localScale().x, 3.0f);
    EXPECT_EQ(moved, 1);

    // The panel is no longer a child of the marker, so it has to be moved by the component. It
    // takes the marker's exact position: its old offset of 1 is gone, which is why (7, 0, 3) is
    // expected and not (8, 0, 3).
    parent.transform().SetPosition({7, 0, 3});
    // A parent that is switched off is still followed, and the mirror object takes over its state.
    parent.SetActive(false);
    engine.Step();
    EXPECT_EQ(panel.transform().position(), (engine::Vector3{7, 0, 3}));
    EXPECT_FALSE(mirror.activeSelf());
    parent.SetActive(true);
    engine.Step();
    EXPECT_TRUE(mirror.activeSelf());

    lift.RestoreParent();
    EXPECT_EQ(panel.transform().parent(), &parent.transform());
    // Lifted once more, because a panel under its own parent would go with it anyway.
    lift.MoveToOverlay();
    engine::Destroy(parent);
    // Two frames give the parent time to be destroyed and the lifted panel time to go after it;
    // the one child left is the object that was in the layer first.
    engine.Step(2);
    EXPECT_EQ(layer.transform().childCount(), 1) << "the lifted panel went with its parent";
}

TEST(OverlayReparent, WithoutALayerOrAFormerParentItLogsAndAPanelNeverLiftedGoes) {
    engine::Engine engine;
    engine::LogCapture log;
    engine::GameObject& stays = engine::GameObject::Create("Stays");
    auto& kept = stays.AddComponent<OverlayReparent>();
    // This object has no parent either, and without this setting it would be removed at its first
    // frame like the one below.
    kept.destroyWithParent = false;
    int moved = 0;
    kept.onMoved.AddListener([&] { ++moved; });
    kept.MoveToOverlay();
    kept.RestoreParent();
    // One message for the lift without a layer and one for the restore without a former parent,
    // both naming the object.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"Stays"}), 2);
    EXPECT_EQ(moved, 1) << "raised without a layer too";

    // A reference that turns null when its object is destroyed, so it can be tested after the
    // object has gone.
    engine::Ref<engine::GameObject> goes = &engine::GameObject::Create("Goes");
    goes->AddComponent<OverlayReparent>();
    engine.Step(2);
    EXPECT_FALSE(goes) << "no former parent at its first frame";
    EXPECT_TRUE(engine::GameObject::Find("Stays"));
}

// The trigger keeps a reference height. When the pointer is a step of 100 away from it, the
// matching event is raised and the reference moves one step after the pointer.
TEST(PointerStepTrigger, StepsOncePerFrameEachWayFromTheReferenceTakenAtStart) {
    engine::Engine engine;
    // Placed and processed before the trigger exists, so its start finds the pointer at 300.
    MovePointer(40, 300);
    engine.Step();
    auto& trigger = engine::GameObject::Create("Trigger").AddComponent<PointerStepTrigger>();
    int up = 0;
    int down = 0;
    trigger.onUp.AddListener([&] { ++up; });
    trigger.onDown.AddListener([&] { ++down; });
    engine.Step();
    EXPECT_EQ(trigger.referencePoint.y, 300.0f);

    MovePointer(900, 550);  // 250 above: one step on each of two frames, then none
    // The count after each frame, so that two steps in one frame could be told from one step on
    // each of two. The reference goes from 300 to 400 and then 500; the 50 that remain are too
    // little for a third.
    std::vector<int> ups;
    for (int f = 0; f < 4; ++f) {
        engine.Step();
        ups.push_back(up);
    }
    EXPECT_EQ(ups, (std::vector<int>{1, 2, 2, 2}));
    EXPECT_EQ(trigger.referencePoint.y, 500.0f);
    EXPECT_EQ(down, 0);

    // 500 - 399 = 101, so one step down brings the reference to 400, and the 1 that is left does
    // nothing in the two further frames. The sideways jump from 40 to 900 does not count at all.
    MovePointer(900, 399);  // just over one step below
    engine.Step(3);
    EXPECT_EQ(down, 1);
    EXPECT_EQ(trigger.referencePoint.y, 400.0f);
    EXPECT_EQ(up, 2);
}

TEST(CursorTooltip, ShowsAndHidesItsBoxAndFollowsThePointer) {
    engine::Engine engine;
    {
        // Without a tooltip in the scene both static calls only warn. The block ends the capture
        // before the real tooltip is made.
        engine::LogCapture log;
        CursorTooltip::Show("Nothing here");
        CursorTooltip::Hide();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    }
    engine::GameObject& root = engine::GameObject::Create("Tooltip");
    engine::GameObject& box = Child(root, "Box");
    auto& label = Child(box, "Label").AddComponent<engine::ui::Text>();
    root.AddComponent<CursorTooltip>();
    MovePointer(120, 80);
    engine.Step();
    // The box was created active, so the component itself has switched it off by the end of the
    // first frame.
    EXPECT_FALSE(box.activeSelf());
    // The root is what follows the pointer, and it carries the box along.
    EXPECT_EQ(root.transform().position().x, 120.0f);
    EXPECT_EQ(root.transform().position().y, 80.0f);

    CursorTooltip::Show("Bridge 0412");
    // No frame is stepped between the call and the check: showing and hiding take effect at once.
    EXPECT_TRUE(box.activeSelf());
    EXPECT_EQ(label.text, "Bridge 0412");
    CursorTooltip::Hide();
    EXPECT_FALSE(box.activeSelf());
}

TEST(IntStepField, StepsAWholeNumberAndLeavesAnythingElse) {
    engine::Engine engine;
    auto& field = engine::GameObject::Create("Field").AddComponent<engine::ui::InputField>();
    auto& stepper = engine::GameObject::Create("Stepper").AddComponent<IntStepField>();
    stepper.inputField = &field;
    std::vector<std::string> changed;
    stepper.onChanged.AddListener([&](std::string t) { changed.push_back(t); });
    struct Case {
        std::string text;
        int delta;
        std::string after;  // "" when nothing changes
    };
    // Covers both signs and the crossing of zero, then texts to be left alone: empty, words, and
    // "7.5", which must not be read as 7. The last two are the ends of the int range, where
    // another step would overflow.
    for (const Case& c : {Case{"7", 1, "8"}, Case{"7", -1, "6"}, Case{"-1", 1, "0"}, Case{"0", -1, "-1"},
                          Case{"", 1, ""}, Case{"seven", 1, ""}, Case{"7.5", 1, ""},
                          Case{"2147483647", 1, ""}, Case{"-2147483648", -1, ""}}) {
        // Sets the starting text without raising the field's own event, and the list is emptied
        // after it, so what it holds later comes from the step.
        field.SetTextWithoutNotify(c.text);
        changed.clear();
        if (c.delta > 0)
            stepper.Increment();
        else
            stepper.Decrement();
        EXPECT_EQ(field.text(), c.after.empty() ? c.text : c.after) << c.text << " " << c.delta;
        EXPECT_EQ(changed, c.after.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.after})
            << c.text;
    }
}

// The component starts its life cooling down. A request made too early is dropped: it is neither
// kept for later nor does it start the wait again.
TEST(CooldownEvent, FiresOnlyWhenTheCooldownHasFullyRun) {
    engine::Engine engine;
    auto& gate = engine::GameObject::Create("Gate").AddComponent<CooldownEvent>();
    std::vector<std::string> fired;
    gate.onFire.AddListener([&](std::string t) { fired.push_back(t); });
    engine.Step(60);
    gate.Fire("early");
    EXPECT_TRUE(fired.empty());
    // 60 + 121 = 181 frames since the start. Had the early request started the wait again only 121
    // would count, and the 150 refused further down show that this is too few.
    engine.Step(121);
    gate.Fire("ready");
    // Comes straight after the one that fired, so it falls into the new cooldown and is lost.
    gate.Fire("again");
    EXPECT_EQ(fired, (std::vector<std::string>{"ready"}));
    engine.Step(150);
    gate.Fire();
    EXPECT_EQ(fired.size(), 1u);
    // 150 + 40 = 190 frames since the last event, again counted across a refused request.
    engine.Step(40);
    gate.Fire();
    // A request without words passes on the component's default text.
    EXPECT_EQ(fired, (std::vector<std::string>{"ready", CooldownEvent::kDefaultText}));
}

TEST(ScaleByFactor, ScalesFromTheSettingOrWarnsWithoutOne) {
    engine::Engine engine;
    auto& scaler = engine::GameObject::Create("Panel").AddComponent<ScaleByFactor>();
    scaler.baseScale = 2.0f;
    {
        // Without a setting the start only warns, naming the object, and the scale stays at 1; not
        // even the base scale of 2 is applied.
        engine::LogCapture log;
        engine.Step();
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"Panel"}));
        EXPECT_EQ(scaler.transform().localScale().x, 1.0f);
    }
    scaler.factorSetting = std::make_shared<ConfigEntity>();
    scaler.factorSetting->currentFloat = 0.75f;
    // Called by hand, because the start has already run. 2 times 0.75 is 1.5 on all three axes, a
    // value a float holds exactly.
    scaler.Apply();
    const engine::Vector3 s = scaler.transform().localScale();
    EXPECT_EQ(s.x, 1.5f);
    EXPECT_EQ(s.y, 1.5f);
    EXPECT_EQ(s.z, 1.5f);
}

TEST(DeactivateAll, SwitchesOffEveryListedObjectAndSkipsGaps) {
    engine::Engine engine;
    engine::GameObject& a = engine::GameObject::Create("A");
    engine::GameObject& b = engine::GameObject::Create("B");
    engine::GameObject& gone = engine::GameObject::Create("Gone");
    auto& all = engine::GameObject::Create("All").AddComponent<DeactivateAll>();
    // Holds both kinds of gap: an entry that was empty from the beginning and one whose object is
    // destroyed before the list is applied. The live object after them must still be reached.
    all.objects = {&a, nullptr, &gone, &b};
    engine::Destroy(gone);
    engine.Step();
    all.Apply();
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
}

// Every frame only the newest lines (the last children) are on; older ones go off and come back
// when the window grows, and a line switched off among the newest is switched on again.
TEST(RecentLinesWindow, KeepsOnlyTheNewestLinesOn) {
    engine::Engine engine;
    engine::GameObject& log = engine::GameObject::Create("Log");
    auto& window = log.AddComponent<RecentLinesWindow>();
    window.visibleLines = 3;
    std::vector<engine::GameObject*> lines;
    const auto add = [&] { lines.push_back(&engine::GameObject::Create("Line", &log)); };
    const auto on = [&] {
        std::string s;
        for (const auto* line : lines) s += line->activeSelf() ? '1' : '0';
        return s;
    };
    for (int i = 0; i < 2; ++i) add();
    engine.Step();
    EXPECT_EQ(on(), "11") << "fewer lines than the window";
    for (int i = 0; i < 3; ++i) add();
    engine.Step();
    EXPECT_EQ(on(), "00111");
    // Index 3 is the oldest of the three newest once a sixth line is added, so the window has to
    // switch it back on as well as switch index 2 off.
    lines[3]->SetActive(false);
    add();
    engine.Step();
    EXPECT_EQ(on(), "000111");
    window.visibleLines = 5;
    engine.Step();
    EXPECT_EQ(on(), "011111");
    // A window of zero lines is allowed and hides them all.
    window.visibleLines = 0;
    engine.Step();
    EXPECT_EQ(on(), "000000");
}

// The wheel turned over the log's panel scrolls back through older lines and forward again, as far
// as the oldest and the newest; lines that arrive meanwhile leave the window where it is, and the
// wheel elsewhere on the screen leaves it alone.
TEST(RecentLinesWindow, TheWheelOverThePanelScrollsBackAndNewLinesKeepTheWindow) {
    engine::Engine engine;
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    engine::GameObject& panel = engine::GameObject::Create("Panel", &canvas);
    auto& rect = panel.AddComponent<engine::ui::RectTransform>();
    // Anchors and pivot in the lower left corner make the rectangle cover x from 16 to 316 and y
    // from 16 to 216, so (100, 100) lies on the panel and (900, 500) does not.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {16, 16};
    rect.sizeDelta = {300, 200};
    panel.AddComponent<engine::ui::Image>();
    engine::GameObject& log = engine::GameObject::Create("Lines", &panel);
    auto& window = log.AddComponent<RecentLinesWindow>();
    window.visibleLines = 2;
    std::vector<engine::GameObject*> lines;
    const auto add = [&] { lines.push_back(&engine::GameObject::Create("Line", &log)); };
    const auto on = [&] {
        std::string s;
        for (const auto* line : lines) s += line->activeSelf() ? '1' : '0';
        return s;
    };
    // The movement is pushed before the turn, so the wheel is judged at the new position within
    // the same frame. A positive value scrolls back to older lines.
    const auto wheel = [&](engine::Vector2 at, float y) {
        engine::InputServer& input = engine::Servers::Current().input();
        engine::InputEvent move;
        move.kind = engine::InputEventKind::PointerMove;
        move.position = at;
        input.Push(move);
        engine::InputEvent turn;
        turn.kind = engine::InputEventKind::Wheel;
        turn.wheel = {0, y};
        input.Push(turn);
        engine.Step();
    };
    for (int i = 0; i < 5; ++i) add();
    engine.Step();
    ASSERT_EQ(on(), "00011");
    const engine::Vector2 overPanel{100, 100};  // pixels from the bottom left
    wheel(overPanel, 1);
    EXPECT_EQ(on(), "00110");
    EXPECT_EQ(window.ScrolledBack(), 1);
    wheel({900, 500}, 1);
    EXPECT_EQ(on(), "00110") << "the wheel away from the panel";
    add();
    engine.Step();
    // With six lines the same two are now two places from the end instead of one, so the distance
    // scrolled back has to grow with each new line.
    EXPECT_EQ(on(), "001100") << "a new line keeps the window on what is read";
    for (int i = 0; i < 6; ++i) wheel(overPanel, 1);
    EXPECT_EQ(on(), "110000") << "as far back as the oldest";
    // The distance must have stopped at 4, six lines less the two visible. Had the surplus turns
    // been counted, it would stand at 2 + 6 = 8, and six turns forward would end short of the
    // newest line.
    for (int i = 0; i < 6; ++i) wheel(overPanel, -1);
    EXPECT_EQ(on(), "000011") << "and forward to the newest";
    // Once the window is back at the end it moves on with new lines again instead of holding its
    // place.
    add();
    engine.Step();
    EXPECT_EQ(on(), "0000011") << "at the newest, new lines come into view";
}

// Three spots at x = 1, 2, 3: each draw gives one, marks it used and takes it off the list.
struct SpawnSpots {
    // Declared first, because the objects made by the members and the constructor below need a
    // living engine.
    engine::Engine engine;
    RandomSpawnPoints& points = engine::GameObject::Create("Spots").AddComponent<RandomSpawnPoints>();
    std::vector<SpawnPoint*> spots;
    int taken = 0;
    SpawnSpots() {
        for (int i = 1; i <= 3; ++i) {
            engine::GameObject& o = engine::GameObject::Create("Spot " + std::to_string(i));
            // The x coordinate is the spot's number, so a position that was handed out tells which
            // spot it came from.
            o.transform().SetPosition({static_cast<float>(i), 0.0f, 0.5f});
            SpawnPoint& spot = o.AddComponent<SpawnPoint>();
            spot.onTaken.AddListener([this] { ++taken; });
            spots.push_back(&spot);
            points.points.push_back(&spot);
        }
    }
};

TEST(RandomSpawnPoints, HandsOutEachSpotOnceAndThenTheZeroPointWithAnError) {
    {
        // Lives in its own block, so this engine is gone before the second set of spots creates
        // another.
        SpawnSpots s;
        engine::LogCapture log;
        // Replaces chance with fixed draws, used as indexes into what is left: 2 takes the third
        // of three, the first 0 then takes spot 1, and the last 0 takes spot 2, the only one
        // remaining.
        engine::ScriptedRandom draw{2.0f, 0.0f, 0.0f};  // the third, then the first of those left
        EXPECT_EQ(s.points.TakeRandom(), (engine::Vector3{3.0f, 0.0f, 0.5f}));
        EXPECT_EQ(s.points.TakeRandom(), (engine::Vector3{1.0f, 0.0f, 0.5f}));
        EXPECT_EQ(s.points.TakeRandom(), (engine::Vector3{2.0f, 0.0f, 0.5f}));
        EXPECT_TRUE(s.spots[0]->IsUsed() && s.spots[1]->IsUsed() && s.spots[2]->IsUsed());
        EXPECT_EQ(s.taken, 3);
        EXPECT_TRUE(s.points.points.empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        // The fourth call finds the list empty. It must still return a point, and the error names
        // the object that ran out.
        EXPECT_EQ(s.points.TakeRandom(), engine::Vector3::zero());
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"Spots"}));
    }

    // A spot whose object is gone gives the zero point with an error, and leaves the list.
    SpawnSpots g;
    engine::LogCapture log;
    // Destroys only the object: its entry is still in the list, and the draw of 1 below picks
    // exactly that one.
    engine::DestroyImmediate(g.spots[1]->gameObject());
    engine::ScriptedRandom draw{1.0f};
    EXPECT_EQ(g.points.TakeRandom(), engine::Vector3::zero());
    EXPECT_EQ(g.points.points.size(), 2u);
    // The event is not raised for a spot that could not be used.
    EXPECT_EQ(g.taken, 0);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"gone"}));
}

// Guards against a draw that leaves out one end of the list. The seeds are fixed, so the outcome
// is the same on each run.
TEST(RandomSpawnPoints, EverySpotCanComeFirst) {
    std::vector<bool> first(3, false);
    for (int seed = 1; seed <= 40; ++seed) {
        // A new set for each seed, so each first draw is made from a full list of three.
        SpawnSpots s;
        engine::Random::InitState(seed);
        // The x values 1 to 3 become the indexes 0 to 2.
        first[static_cast<std::size_t>(s.points.TakeRandom().x) - 1] = true;
    }
    EXPECT_EQ(first, (std::vector<bool>{true, true, true}));
}

// A list container with a stale row and a row template carrying a label and an entry.
class ChildListTest : public ::testing::Test {
protected:
    ChildListTest() {
        RegisterGameTypes();
        engine::GameObject& row = engine::GameObject::Create("Row");
        auto& rowLabel = Child(row, "Label").AddComponent<engine::ui::Text>();
        rowLabel.text = "template";
        // A copied row's entry must write to the label in its own copy and not to this one; the
        // two different texts expected from Labels() would show a mix-up.
        row.AddComponent<FormattedListEntry>().label = &rowLabel;
        row.SetActive(false);
        list.rowTemplate = &row;
        list.container = &items;
        list.description = &description;
        description.text = "old description";
        // A row left from before, without an entry. Labels() would list it as "-" if a rebuild
        // failed to remove it.
        Child(items, "Stale");
    }
    static std::shared_ptr<TextObject> Text(const char* words) {
        auto t = std::make_shared<TextObject>();
        t->AddText(words);
        return t;
    }
    // Reads the rows in child order and gives "-" for one without an entry or a label, so an
    // unexpected child shows up in the comparison instead of being skipped.
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (int i = 0; i < items.transform().childCount(); ++i) {
            auto* entry = items.transform().GetChild(i).gameObject().GetComponent<FormattedListEntry>();
            out.push_back(entry && entry->label ? entry->label->text : "-");
        }
        return out;
    }

    engine::Engine engine;
    engine::GameObject& items = engine::GameObject::Create("Items");
    engine::ui::Text& description = engine::GameObject::Create("Description").AddComponent<engine::ui::Text>();
    ChildListContainer& list = engine::GameObject::Create("List").AddComponent<ChildListContainer>();
};

TEST_F(ChildListTest, RebuildNumbersARowPerSharedTextAndARowClickShowsItsText) {
    // The list is not given the texts directly: the rebuild finds them through this object in the
    // scene.
    engine::GameObject::Create("Texts").AddComponent<SingletonReference>().texts = {Text("Alpha"), Text("Bravo")};
    list.Rebuild();
    // Old rows that are marked for destruction are gone only after a frame, so the children are
    // counted after it.
    engine.Step();
    EXPECT_EQ(Labels(), (std::vector<std::string>{"0. Alpha", "1. Bravo"}));
    // A rebuild clears the choice made before: the old words give way to the standard text until a
    // row is clicked.
    EXPECT_EQ(description.text, ChildListContainer::kNoDescriptionText);
    EXPECT_EQ(items.transform().GetChild(1).localPosition().x, 0.0f);

    // The rebuild has handed each entry its text and its list, which is how the click finds the
    // description to write to.
    items.transform().GetChild(1).gameObject().GetComponent<FormattedListEntry>()->OnClick();
    EXPECT_EQ(description.text, "Bravo");
}

TEST_F(ChildListTest, WithoutSharedTextsTheRebuildOnlyClearsAndLogs) {
    engine::LogCapture log;
    list.Rebuild();
    engine.Step();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"SingletonReference"}));
    EXPECT_EQ(items.transform().childCount(), 0);
    // The old rows are removed before the texts are looked for, and the missing texts stop the
    // rebuild before it reaches the description.
    EXPECT_EQ(description.text, "old description");
}

TEST_F(ChildListTest, SetupWithoutATextLeavesTheLabelAndAClickWithoutAContainerDoesNothing) {
    auto& entry = engine::GameObject::Create("Entry").AddComponent<FormattedListEntry>();
    auto& label = engine::GameObject::Create("Label").AddComponent<engine::ui::Text>();
    label.text = "unchanged";
    entry.label = &label;
    // Without a text nothing is written, not even the number.
    entry.Setup(nullptr, 3, &list);
    EXPECT_EQ(label.text, "unchanged");
    // A missing container does not stop the label from being filled; it matters only at the click,
    // which then has no description to change.
    entry.Setup(Text("Charlie"), 10, nullptr);
    EXPECT_EQ(label.text, "10. Charlie");
    entry.OnClick();
    EXPECT_EQ(description.text, "old description");
}

}  // namespace
}  // namespace game

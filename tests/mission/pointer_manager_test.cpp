// The map's pointer: the hover ray's classification and cursors, the cursor lock, the click's
// gates, the tap gestures' events and rays, and the direction tracker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/game_state_flags.h"
#include "frontend/map_point_marker.h"
#include "mission/map_token.h"
#include "mission/map_token_panel.h"
#include "mission/map_touch_input.h"
#include "mission/pointer_manager.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/gesture/gesture.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/servers/input.h"
#include "platform/servers/servers.h"

namespace game {
namespace {

using engine::TouchEvent;
using engine::TouchPhase;
using engine::Vector3;

// Gives every call its own texture, so two cursors never share a texture pointer and Shown() can
// be matched to one sprite through Of().
std::shared_ptr<engine::Sprite> Picture() {
    return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4}, {0, 0});
}

// A camera 10 above the map looking down, a pointer manager with four cursors, and objects with
// colliders on the map, each hovered through its screen point.
struct PointerRig {
    PointerRig() {
        // The flags are static and outlive a rig, so they are cleared both here and in the
        // destructor; a flag left set by one test would open or close the click's gates in the
        // next.
        GameStateFlags::ResetAll();
        engine::GameObject& cam = engine::GameObject::Create("Camera");
        cam.transform().SetPosition({0, 10, 0});
        cam.transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
        camera = &cam.AddComponent<engine::Camera>();
        engine::GameObject& go = engine::GameObject::Create("Pointer");
        // The object stays inactive while its component is added and filled, so that it becomes
        // active only with its cursors and ray mask in place.
        go.SetActive(false);
        pointer = &go.AddComponent<PointerManager>();
        // The four pictures fill the set's sprites in declaration order, and {3, 4} is the hotspot
        // that the first hover test reads back from the cursor state.
        pointer->cursorSet = {Picture(), Picture(), Picture(), Picture(), {3, 4}, 0};
        pointer->raycastMask = engine::Physics::AllLayers;
        go.SetActive(true);
    }
    ~PointerRig() { GameStateFlags::ResetAll(); }
    engine::GameObject& Thing(const char* name, float x, const char* tag = nullptr) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.transform().SetPosition({x, 0, 0});
        // The radius keeps things two units apart from touching: a sphere at x = 2 covers 1.6 to
        // 2.4, so a hover at 2.2 still hits it while one at 0 finds empty map.
        go.AddComponent<engine::SphereCollider>().radius = 0.4f;
        if (tag) go.SetTag(tag);
        return go;
    }
    // Projects a point of the map to the screen, so that the manager's ray through that pixel
    // comes back to the same x. Tests can then name map positions without knowing the screen's
    // size.
    engine::Vector2 ScreenOf(float x) const {
        const Vector3 p = camera->WorldToScreenPoint({x, 0, 0});
        return {p.x, p.y};
    }
    void HoverAt(float x) {
        const engine::Vector2 s = ScreenOf(x);
        pointer->HoverRaycast(s.x, s.y);
    }
    // Cursors are compared by texture address because the cursor state holds a texture and not the
    // sprite it came from.
    const engine::Texture2D* Shown() const { return engine::Cursor::state().texture.get(); }
    const engine::Texture2D* Of(const std::shared_ptr<engine::Sprite>& s) const { return s->texture().get(); }

    engine::Engine engine;
    engine::Camera* camera = nullptr;
    PointerManager* pointer = nullptr;
};

// A token with a panel, and a marker on the panel's object.
struct MarkedToken {
    explicit MarkedToken(PointerRig& rig, float x) {
        object = &rig.Thing("Marker", x, PointerManager::kMarkerTag);
        token = &object->AddComponent<MapToken>();
        panel = &object->AddComponent<MapTokenPanel>();
        // The links are set by hand: token and panel point at each other, and the marker component
        // refers to the panel, from which the token can be reached. A marker-tagged thing without
        // this component offers no such path, which the bare marker in the first test uses.
        token->panel = panel;
        panel->token = token;
        object->AddComponent<MapPointMarker>().tokenPanel = panel;
        panel->selectionMarker = &engine::GameObject::Create("Selected", object);
    }
    bool Selected() const { return panel->selectionMarker->activeSelf(); }
    engine::GameObject* object;
    MapToken* token;
    MapTokenPanel* panel;
};

// Hover state is static and carries over from one step to the next, so the order of the table
// matters. The bare marker has the marker tag but no marker component: it leaves the token from
// the step at -2 in place, and would show none if it came after the plain tree, which clears it.
TEST(PointerHover, TheHoveredObjectIsClassifiedByItsTagAndChangesOnlyWithTheObject) {
    PointerRig rig;
    engine::GameObject& clickable = rig.Thing("Post", 2, PointerManager::kClickableTag);
    clickable.AddComponent<MapClickable>();
    MarkedToken marked(rig, -2);
    engine::GameObject& bareMarker = rig.Thing("Bare", 4, PointerManager::kMarkerTag);
    engine::GameObject& plain = rig.Thing("Tree", -4);
    const PointerManager& p = *rig.pointer;

    struct Step {
        float x;
        engine::GameObject* object;
        const engine::Texture2D* cursor;
        bool clickable;
        MapToken* token;
    };
    const Step steps[] = {
        {2, &clickable, rig.Of(p.cursorSet.hoverCursor), true, nullptr},
        {-2, marked.object, rig.Of(p.cursorSet.hoverCursor), false, marked.token},
        {4, &bareMarker, rig.Of(p.cursorSet.hoverCursor), false, marked.token},  // keeps the token
        {-4, &plain, rig.Of(p.cursorSet.defaultCursor), false, nullptr},
        {2, &clickable, rig.Of(p.cursorSet.hoverCursor), true, nullptr},
        {0, nullptr, rig.Of(p.cursorSet.defaultCursor), false, nullptr},  // empty map
    };
    for (const Step& s : steps) {
        rig.HoverAt(s.x);
        EXPECT_EQ(PointerManager::hoveredObject.get(), s.object) << s.x;
        EXPECT_EQ(rig.Shown(), s.cursor) << s.x;
        EXPECT_EQ(static_cast<bool>(PointerManager::hoveredClickable), s.clickable) << s.x;
        EXPECT_EQ(PointerManager::hoveredToken.get(), s.token) << s.x;
    }
    EXPECT_EQ(engine::Cursor::state().hotspot, (engine::Vector2{3, 4}));

    rig.HoverAt(2);
    // The version is compared because a repeated set of the same cursor would leave the texture
    // equal and go unnoticed.
    const auto version = engine::Cursor::state().version;
    rig.HoverAt(2.2f);  // within the same object
    EXPECT_EQ(engine::Cursor::state().version, version) << "nothing set again";
    EXPECT_TRUE(PointerManager::HasHover());

    // The same hover at -4 is tried twice. Under suspension it leaves the post as the hovered
    // object; after ClearHover it finds the tree, so clearing both empties the hover and ends the
    // suspension.
    PointerManager::SuspendHover();
    rig.HoverAt(-4);
    EXPECT_EQ(PointerManager::hoveredObject.get(), &clickable) << "suspended";
    PointerManager::ClearHover();
    EXPECT_FALSE(PointerManager::HasHover());
    rig.HoverAt(-4);
    EXPECT_EQ(PointerManager::hoveredObject.get(), &plain);
}

// Builds the manager without PointerRig, which would add a camera. The hovered object is set
// beforehand as a sentinel: a ray that ran and hit nothing would have replaced it with null.
TEST(PointerHover, WithoutACameraTheRayDoesNothing) {
    engine::Engine engine;
    engine::GameObject& go = engine::GameObject::Create("Pointer");
    PointerManager& pointer = go.AddComponent<PointerManager>();
    PointerManager::hoveredObject = &go;
    pointer.HoverRaycast(10, 10);
    EXPECT_EQ(PointerManager::hoveredObject.get(), &go);
}

TEST(PointerCursor, ALockedCursorIgnoresHoverUntilUnlockedToTheDefault) {
    PointerRig rig;
    rig.Thing("Post", 2, PointerManager::kClickableTag);
    const CursorSet& set = rig.pointer->cursorSet;
    PointerManager::SetCursorA(true);
    EXPECT_EQ(rig.Shown(), rig.Of(set.cursorA));
    rig.HoverAt(2);
    EXPECT_EQ(rig.Shown(), rig.Of(set.cursorA)) << "locked";
    PointerManager::SetCursorB(true);  // unlocks, shows B, locks again
    EXPECT_EQ(rig.Shown(), rig.Of(set.cursorB));
    // B is showing at this point, yet releasing through A still unlocks and restores the default,
    // so the release does not depend on which cursor took the lock.
    PointerManager::SetCursorA(false);
    EXPECT_EQ(rig.Shown(), rig.Of(set.defaultCursor));
    // The cursor is set only when the hovered object changes. Passing over the empty map first
    // makes the return to the post a change, even if the post was remembered from the locked
    // hover.
    rig.HoverAt(0);
    rig.HoverAt(2);
    EXPECT_EQ(rig.Shown(), rig.Of(set.hoverCursor)) << "unlocked";
}

TEST(PointerClick, RunsOnlyInAMissionWithoutOverlayOrInTheEditorAndDeselectsWithoutAHoveredToken) {
    struct Case {
        bool editor, running, overlay, hoverToken;
        int activations;
        bool deselected;
    };
    // The rows follow one rule: a click acts if the editor flag is set, or if a mission runs
    // without an overlay. The fourth row has no mission and an open overlay but still acts because
    // of the editor. The last row acts too, but its hovered token prevents the deselection.
    const Case cases[] = {
        {false, true, false, false, 1, true},  {false, false, false, false, 0, false},
        {false, true, true, false, 0, false},  {true, false, true, false, 1, true},
        {false, true, false, true, 1, false},
    };
    for (const Case& c : cases) {
        PointerRig rig;
        engine::GameObject& post = rig.Thing("Post", 2, PointerManager::kClickableTag);
        int activations = 0;
        post.AddComponent<MapClickable>().onClick.AddListener([&] { ++activations; });
        MarkedToken selected(rig, -2);
        // Selecting first gives the click something to undo; the selected token's object lies at
        // -2, away from the hovered post.
        PointerManager::SelectToken(selected.token);
        ASSERT_TRUE(selected.Selected());
        rig.HoverAt(2);
        // Has to follow the hover, since hovering the clickable post sets the hovered token to
        // null.
        if (c.hoverToken) PointerManager::hoveredToken = selected.token;
        // Flag 7 stands for the editor, flag 0 for a running mission and flag 1 for an overlay.
        // They are set after the rig is built because its constructor clears them.
        GameStateFlags::SetFlag7(c.editor);
        GameStateFlags::SetFlag0(c.running);
        GameStateFlags::SetFlag1(c.overlay);
        PointerManager::Click();
        EXPECT_EQ(activations, c.activations) << c.editor << c.running << c.overlay << c.hoverToken;
        EXPECT_EQ(!selected.Selected(), c.deselected) << c.editor << c.running << c.overlay << c.hoverToken;
        // Deselecting hides the selection marker only, so a non-null selectedToken does not prove
        // that the token is still shown as selected.
        EXPECT_EQ(PointerManager::selectedToken.get(), selected.token) << "the reference stays";
    }
}

// The three gestures through the kit's pass; the frames' own hover ray is not run here.
struct TouchRig : PointerRig {
    TouchRig() {
        engine::GameObject& go = engine::GameObject::Create("Touch");
        // Kept inactive until the pointer is assigned and the listeners are attached, so that the
        // gestures start with their target known.
        go.SetActive(false);
        input = &go.AddComponent<MapTouchInput>();
        input->pointer = pointer;
        // Only the first element names std::pair; the braced ones after it take their type from
        // it. The name is copied into a string for each listener.
        for (auto [event, name] : {std::pair{&input->onTap, "tap"}, {&input->onDoubleTap, "double"},
                                   {&input->onLongPressBegan, "began"}, {&input->onLongPressHeld, "held"},
                                   {&input->onLongPressEnded, "ended"}}) {
            event->AddListener([this, name = std::string(name)] {
                events.push_back(name);
                // Reads the hovered object at the moment the event is raised. Together with the
                // reset below, a non-null entry proves that a ray ran before this very event and
                // not merely before an earlier one.
                hovered.push_back(PointerManager::hoveredObject.get());
                PointerManager::hoveredObject = nullptr;  // so that the next ray shows
            });
        }
        go.SetActive(true);
    }
    // Runs one gesture pass at time t. A pass without steps only moves time on, which is how waits
    // and long presses run out.
    void At(double t, std::vector<TouchEvent> steps = {}) { engine::gesture::GestureManager::Get().Process(steps, t); }
    TouchEvent Step(TouchPhase phase, float x) const { return {0, phase, ScreenOf(x)}; }
    MapTouchInput* input = nullptr;
    std::vector<std::string> events;
    std::vector<engine::GameObject*> hovered;
};

// The first tap is held back while a second may follow. Releases at 0.1 and 0.25 therefore give
// one double tap, and the idle passes at 1.0 and 1.1 show that no single tap arrives late.
TEST(MapTouchInput, ATapFollowedByASecondIsOnlyADoubleTapAndEachAimsTheRayFirst) {
    TouchRig rig;
    engine::GameObject& post = rig.Thing("Post", 2, PointerManager::kClickableTag);
    rig.At(0.0, {rig.Step(TouchPhase::Began, 2)});
    rig.At(0.1, {rig.Step(TouchPhase::Ended, 2)});
    rig.At(0.2, {rig.Step(TouchPhase::Began, 2)});
    rig.At(0.25, {rig.Step(TouchPhase::Ended, 2)});
    rig.At(1.0);
    rig.At(1.1);
    EXPECT_EQ(rig.events, std::vector<std::string>{"double"});
    EXPECT_EQ(rig.hovered, std::vector<engine::GameObject*>{&post});

    rig.events.clear();
    rig.hovered.clear();
    rig.At(2.0, {rig.Step(TouchPhase::Began, 2)});
    rig.At(2.1, {rig.Step(TouchPhase::Ended, 2)});
    // The release at 2.1 alone raises no tap, just as the one at 0.1 did not; the passes after it
    // let the wait for a second tap run out.
    for (double t = 2.15; t < 2.6; t += 0.05) rig.At(t);
    EXPECT_EQ(rig.events, std::vector<std::string>{"tap"});
    EXPECT_EQ(rig.hovered, std::vector<engine::GameObject*>{&post});
}

TEST(MapTouchInput, ALongPressAimsTheRayOnItsBeganAndHeldStepsButNotOnItsEnd) {
    TouchRig rig;
    engine::GameObject& post = rig.Thing("Post", 2, PointerManager::kClickableTag);
    rig.At(0.0, {rig.Step(TouchPhase::Began, 2)});
    // No touch step is needed here: the finger has been down for 0.6 s, and time alone turns the
    // press into a long press. The move to 2.1 then gives the held event and is still within the
    // post's sphere.
    rig.At(0.6);
    rig.At(0.7, {rig.Step(TouchPhase::Moved, 2.1f)});
    rig.At(0.8, {rig.Step(TouchPhase::Ended, 2.1f)});
    EXPECT_EQ(rig.events, (std::vector<std::string>{"began", "held", "ended"}));
    // The last entry is null because the listener cleared the hover after "held" and no ray ran
    // before "ended".
    EXPECT_EQ(rig.hovered, (std::vector<engine::GameObject*>{&post, &post, nullptr}));

    rig.input->SetEnabled(false);
    rig.events.clear();
    rig.At(2.0, {rig.Step(TouchPhase::Began, 2)});
    rig.At(2.1, {rig.Step(TouchPhase::Ended, 2)});
    rig.At(3.0);
    EXPECT_TRUE(rig.events.empty()) << "disabled: the recognisers left the kit";
}

TEST(PointerDownTracker, WhilePressedRaisesOneOfEachPairEveryFrameAndTheNotMovedOnesOnRelease) {
    engine::Engine engine;
    engine::GameObject& go = engine::GameObject::Create("Pad");
    PointerDownTracker& t = go.AddComponent<PointerDownTracker>();
    t.thresholdX = 5;
    t.thresholdY = 5;
    std::vector<std::string> raised;
    for (auto [event, name] : {std::pair{&t.onUp, "up"}, {&t.onNotUp, "-up"}, {&t.onDown, "down"},
                               {&t.onNotDown, "-down"}, {&t.onRight, "right"}, {&t.onNotRight, "-right"},
                               {&t.onLeft, "left"}, {&t.onNotLeft, "-left"}}) {
        event->AddListener([&raised, name = std::string(name)] { raised.push_back(name); });
    }
    engine::InputServer& input = engine::Servers::Current().input();
    // Queues an input event that carries a position only; the tracker sees it in the engine step
    // that follows.
    auto move = [&](float x, float y) {
        engine::InputEvent e;
        e.position = {x, y};
        input.Push(e);
    };
    move(100, 100);
    // Takes in (100, 100) before the press. The press event itself is empty, so the tracker has to
    // get its starting point from the input and not from the event.
    engine.Step();
    t.OnPointerDown({});
    move(110, 100);
    engine.Step();
    EXPECT_EQ(raised, (std::vector<std::string>{"right", "-left", "-up", "-down"}));
    raised.clear();
    // Offsets are measured from the press point, not from the last frame. From (100, 100) to (100,
    // 94) is 0 across and -6 down, past the threshold of 5, so only "down" is raised; measured
    // from (110, 100) it would also have been a move to the left.
    move(100, 94);
    engine.Step();
    EXPECT_EQ(raised, (std::vector<std::string>{"-right", "-left", "-up", "down"}));
    raised.clear();
    t.OnPointerUp({});
    engine.Step();
    // The release and the step after it together give one set of four, so nothing is raised once
    // the pointer is up. The release's order is up, down, right, left, while a pressed frame goes
    // right, left, up, down.
    EXPECT_EQ(raised, (std::vector<std::string>{"-up", "-down", "-right", "-left"}));
}

}  // namespace
}  // namespace game

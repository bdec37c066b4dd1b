/*
 * Drives gesture recognisers with scripted touches and checks the states they pass through. Most
 * tests use a Rig, which hands touch steps and a made-up time straight to GestureManager::Process,
 * so no test has to wait for real time to pass. The GestureFrame tests instead push pointer and
 * wheel events to the InputServer and call Engine::Step, which covers the way from raw input past
 * the UI to the recognisers. Each engine has its own manager, so a test starts without recognisers
 * from the one before.
 */
#include "platform/gesture/gesture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/servers/input.h"
#include "platform/servers/servers.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace engine::gesture {
namespace {

using S = GestureState;

// Feeds scripted finger steps to a manager at chosen times and records each recogniser's
// handler calls.
struct Rig {
    // Declared before the manager, since members are initialised in this order and the manager
    // belongs to the current engine.
    Engine engine;
    GestureManager& manager = GestureManager::Get();
    double now = 0;
    std::vector<std::pair<std::string, S>> calls;

    template <class R>
    std::shared_ptr<R> Make(const std::string& name) {
        auto r = std::make_shared<R>();
        // The handler keeps a pointer to this Rig, so a Rig must stay where it was made. It reads
        // the state at the time of the call, which turns the list into a history of transitions
        // across all recognisers, in call order.
        r->onStateChanged.push_back([this, name](Recognizer& g) { calls.emplace_back(name, g.state()); });
        manager.Add(r);
        return r;
    }
    // An empty step list still runs a pass: only time moves on, which is how holds and waits run
    // out. Times have to grow from call to call within a test.
    void At(double t, std::vector<TouchEvent> steps = {}) {
        now = t;
        manager.Process(steps, now);
    }
    static TouchEvent Down(float x, float y, int finger = 0) { return {finger, TouchPhase::Began, {x, y}}; }
    static TouchEvent Move(float x, float y, int finger = 0) { return {finger, TouchPhase::Moved, {x, y}}; }
    static TouchEvent Up(float x, float y, int finger = 0) { return {finger, TouchPhase::Ended, {x, y}}; }
    std::vector<S> Of(const std::string& name) const {
        std::vector<S> out;
        for (const auto& [n, s] : calls) {
            if (n == name) out.push_back(s);
        }
        return out;
    }
};

TEST(GestureManager, IsMadeOnFirstUseAndRemovingResetsARecogniser) {
    {
        Engine engine;
        EXPECT_FALSE(GestureManager::Exists());
        GestureManager::ProcessFrameIfAny();  // nothing to run, nothing made
        EXPECT_FALSE(GestureManager::Exists());
        auto pan = std::make_shared<PanRecognizer>();
        GestureManager::Get().Add(pan);
        EXPECT_TRUE(GestureManager::Exists());
        // The move of 30 px is past the pan's threshold of 10, so the pan is under way when it is
        // removed and there is a state to reset.
        GestureManager::Get().Process(std::vector<TouchEvent>{Rig::Down(0, 0), Rig::Move(30, 0)}, 0);
        EXPECT_EQ(pan->state(), S::Began);
        GestureManager::Get().Remove(pan);
        EXPECT_EQ(pan->state(), S::Possible);
        GestureManager::Get().Process(std::vector<TouchEvent>{Rig::Move(60, 0)}, 0.1);
        EXPECT_EQ(pan->state(), S::Possible) << "a removed recogniser sees nothing";
    }
    Engine next;
    EXPECT_FALSE(GestureManager::Exists()) << "the manager is the engine's";
}

TEST(TapGesture, ATapEndsOnReleaseAndAMovedOrHeldPressFails) {
    Rig rig;
    auto tap = rig.Make<TapRecognizer>("tap");
    rig.At(0.0, {Rig::Down(100, 100)});
    rig.At(0.1, {Rig::Move(105, 100), Rig::Up(105, 100)});
    EXPECT_EQ(rig.Of("tap"), std::vector<S>{S::Ended});
    // The finger was released at 105, yet the focus stays where it came down. The 5 px of drift
    // are within the 10 px a tap allows.
    EXPECT_EQ(tap->focus(), (Vector2{100, 100}));

    rig.calls.clear();
    rig.At(1.0, {Rig::Down(100, 100)});
    rig.At(1.1, {Rig::Move(111, 100)});  // beyond 10 px
    rig.At(1.2, {Rig::Up(111, 100)});
    rig.At(2.0, {Rig::Down(100, 100)});
    rig.At(2.6);  // held beyond 0.5 s
    rig.At(2.7, {Rig::Up(100, 100)});
    // One failure for each press: the later release of a press that has already failed adds no
    // further call.
    EXPECT_EQ(rig.Of("tap"), (std::vector<S>{S::Failed, S::Failed}));

    rig.calls.clear();
    rig.At(3.0, {Rig::Down(100, 100)});
    rig.At(3.1, {Rig::Up(100, 100)});
    EXPECT_EQ(rig.Of("tap"), std::vector<S>{S::Ended}) << "possible again after a failure";
}

TEST(TapGesture, ASingleTapWaitsForTheDoubleTapToFail) {
    Rig rig;
    auto tap = rig.Make<TapRecognizer>("tap");
    auto twice = rig.Make<TapRecognizer>("double");
    twice->tapsRequired = 2;
    // The single tap now holds back its end until the double tap has failed, and fails itself if
    // the double tap succeeds.
    tap->RequireFailureOf(twice);

    // Two taps within 0.3 s: only the double tap.
    rig.At(0.0, {Rig::Down(50, 50)});
    rig.At(0.1, {Rig::Up(50, 50)});
    // The second press comes 0.2 s after the first release at 0.1, inside the wait of 0.3 s, and 2
    // px off the first.
    rig.At(0.3, {Rig::Down(52, 50)});
    rig.At(0.35, {Rig::Up(52, 50)});
    rig.At(1.0);
    EXPECT_EQ(rig.Of("double"), std::vector<S>{S::Ended});
    EXPECT_EQ(rig.Of("tap"), std::vector<S>{S::Failed});

    // One tap: the single tap comes once the double tap's wait ran out.
    rig.calls.clear();
    rig.At(2.0, {Rig::Down(50, 50)});
    rig.At(2.1, {Rig::Up(50, 50)});
    // The release at 2.1 starts a wait that lasts until 2.4. A pass at 2.3 is too early, the one
    // at 2.45 fails the double tap, and the one at 2.5 gives the single tap its turn.
    rig.At(2.3);
    EXPECT_TRUE(rig.Of("tap").empty()) << "still waiting";
    rig.At(2.45);
    rig.At(2.5);
    EXPECT_EQ(rig.Of("double"), std::vector<S>{S::Failed});
    EXPECT_EQ(rig.Of("tap"), std::vector<S>{S::Ended});

    // Taps further apart than 0.3 s are two single taps.
    rig.calls.clear();
    rig.At(3.0, {Rig::Down(50, 50)});
    rig.At(3.1, {Rig::Up(50, 50)});
    // This is 0.35 s after the release at 3.1, so the double tap fails before the next press and
    // that press starts afresh.
    rig.At(3.45);
    rig.At(3.5, {Rig::Down(50, 50)});
    rig.At(3.6, {Rig::Up(50, 50)});
    rig.At(4.5);
    rig.At(4.55);  // a waiting tap sees the failure in the next pass
    EXPECT_EQ(rig.Of("tap"), (std::vector<S>{S::Ended, S::Ended}));
    EXPECT_TRUE(rig.Of("double").size() == 2 && rig.Of("double")[0] == S::Failed);
}

TEST(TapGesture, MoreFingersThanTrackedFailIt) {
    Rig rig;
    auto tap = rig.Make<TapRecognizer>("tap");
    tap->maximumTouches = 1;
    // Both fingers arrive in one pass with a limit of one, so the quick release that follows
    // cannot count as a tap.
    rig.At(0.0, {Rig::Down(10, 10, 1), Rig::Down(40, 10, 2)});
    rig.At(0.1, {Rig::Up(10, 10, 1), Rig::Up(40, 10, 2)});
    EXPECT_EQ(rig.Of("tap"), std::vector<S>{S::Failed});
}

TEST(LongPressGesture, BeginsAfterHalfASecondThenExecutesOnMovesAndEndsOnLift) {
    Rig rig;
    auto press = rig.Make<LongPressRecognizer>("press");
    rig.At(0.0, {Rig::Down(200, 100)});
    rig.At(0.4);
    EXPECT_TRUE(rig.Of("press").empty());
    // Exactly half a second after the press is enough to begin; no finger step is needed, only a
    // pass at that time.
    rig.At(0.5);
    rig.At(0.6, {Rig::Move(230, 100)});  // far moves are fine once it began
    rig.At(0.7, {Rig::Up(230, 100)});
    EXPECT_EQ(rig.Of("press"), (std::vector<S>{S::Began, S::Executing, S::Ended}));
    EXPECT_EQ(press->focus(), (Vector2{230, 100}));

    rig.calls.clear();
    rig.At(1.0, {Rig::Down(200, 100)});
    rig.At(1.2, {Rig::Up(200, 100)});  // let go early
    rig.At(2.0, {Rig::Down(200, 100)});
    rig.At(2.1, {Rig::Move(215, 100)});  // moved before it began
    rig.At(2.8, {Rig::Up(215, 100)});
    rig.At(3.0, {Rig::Down(1, 1, 1), Rig::Down(5, 5, 2)});  // two fingers, one tracked
    rig.At(3.8, {Rig::Up(1, 1, 1), Rig::Up(5, 5, 2)});
    // Three presses give just two failures and no Began, although the last two were held for 0.8
    // s, longer than a long press needs.
    EXPECT_EQ(rig.Of("press"), (std::vector<S>{S::Failed, S::Failed}));
}

TEST(PanGesture, BeginsPastTenPixelsAndKeepsItsFocusWhenFingersChange) {
    Rig rig;
    auto pan = rig.Make<PanRecognizer>("pan");
    // 8 px from the start, short of the 10 px threshold; the next move makes it 20 and the pan
    // begins with its focus at the finger, not at the start point.
    rig.At(0.0, {Rig::Down(100, 100), Rig::Move(108, 100)});
    EXPECT_EQ(pan->state(), S::Possible);
    rig.At(0.1, {Rig::Move(120, 100)});
    EXPECT_EQ(pan->state(), S::Began);
    EXPECT_EQ(pan->focus(), (Vector2{120, 100}));
    rig.At(0.2, {Rig::Move(150, 90)});
    EXPECT_EQ(pan->focus(), (Vector2{150, 90}));
    // A second finger far away: the focus does not jump; moving both moves it by their mean.
    rig.At(0.3, {Rig::Down(400, 400, 1)});
    EXPECT_EQ(pan->focus(), (Vector2{150, 90}));
    rig.At(0.4, {Rig::Move(160, 90), Rig::Move(410, 400, 1)});  // two steps: 155, then 160
    EXPECT_EQ(pan->focus(), (Vector2{160, 90}));
    rig.At(0.5, {Rig::Up(410, 400, 1)});
    EXPECT_EQ(pan->focus(), (Vector2{160, 90}));
    rig.At(0.6, {Rig::Up(160, 90)});
    // The three Executing calls are the move at 0.2 and the two steps at 0.4. The second finger
    // coming down and lifting adds no call, and the pan ends only with the last finger.
    EXPECT_EQ(rig.Of("pan"),
              (std::vector<S>{S::Began, S::Executing, S::Executing, S::Executing, S::Ended}));

    rig.calls.clear();
    rig.At(1.0, {Rig::Down(100, 100), Rig::Up(104, 100)});  // never past the threshold
    rig.At(1.1);
    EXPECT_TRUE(rig.Of("pan").empty());
    EXPECT_EQ(pan->state(), S::Possible);
}

TEST(ScaleGesture, BeginsPastItsThresholdAndReportsTheStepFactor) {
    Rig rig;
    auto scale = rig.Make<ScaleRecognizer>("scale");
    scale->thresholdUnits = 0.15f;  // 15 px of change of the distance
    scale->zoomSpeed = 2.0f;
    rig.At(0.0, {Rig::Down(100, 100, 1), Rig::Down(300, 100, 2)});  // 200 apart
    rig.At(0.1, {Rig::Move(93, 100, 1)});                            // 207: not yet
    EXPECT_EQ(scale->state(), S::Possible);
    rig.At(0.2, {Rig::Move(80, 100, 1)});  // 220: began
    EXPECT_EQ(scale->state(), S::Began);
    EXPECT_FLOAT_EQ(scale->scaleFactor(), 1.0f);
    // The factor is measured from the 220 px at which the gesture began, not from the 200 px
    // between the first touches, so zooming starts without a jump. A zoomSpeed of 2 squares the
    // ratio.
    rig.At(0.3, {Rig::Move(322, 100, 2)});  // 242 / 220 = 1.1, squared
    EXPECT_NEAR(scale->scaleFactor(), 1.21f, 1e-5f);
    // A repeated position still gives an Executing call. The factor covers one step only, so a
    // handler has to multiply the factors up to get the whole zoom.
    rig.At(0.4, {Rig::Move(322, 100, 2)});  // no change: exactly 1
    EXPECT_FLOAT_EQ(scale->scaleFactor(), 1.0f);
    rig.At(0.5, {Rig::Up(322, 100, 2)});
    EXPECT_EQ(rig.Of("scale"), (std::vector<S>{S::Began, S::Executing, S::Executing, S::Ended}));

    rig.calls.clear();
    rig.At(1.0, {Rig::Down(100, 100), Rig::Move(300, 100), Rig::Up(300, 100)});  // one finger
    EXPECT_TRUE(rig.Of("scale").empty()) << "a recogniser without its touches stays possible";
}

TEST(Simultaneity, ARecogniserBeginsOnlyBesideThoseThatAllowIt) {
    Rig rig;
    auto first = rig.Make<PanRecognizer>("first");
    auto second = rig.Make<PanRecognizer>("second");
    // Both pans pass the threshold on the same step. The first one added begins, and the other
    // then finds it active and fails.
    rig.At(0.0, {Rig::Down(0, 0), Rig::Move(20, 0)});
    EXPECT_EQ(rig.Of("first"), std::vector<S>{S::Began});
    EXPECT_EQ(rig.Of("second"), std::vector<S>{S::Failed}) << "exclusive by default";
    rig.At(0.1, {Rig::Up(20, 0)});

    rig.calls.clear();
    // Only second gives permission here; first has not been told anything about it.
    second->AllowSimultaneousWith(first);
    rig.At(1.0, {Rig::Down(0, 0), Rig::Move(20, 0)});
    EXPECT_EQ(rig.Of("second"), std::vector<S>{S::Began}) << "one side's permission suffices";
    rig.At(1.1, {Rig::Up(20, 0)});

    rig.calls.clear();
    // With second gone, third has only first beside it. It gives no permission itself, so it can
    // begin only through the general one given by first.
    rig.manager.Remove(second);
    auto third = rig.Make<PanRecognizer>("third");
    first->AllowSimultaneousWithAll();
    rig.At(2.0, {Rig::Down(0, 0), Rig::Move(20, 0)});
    EXPECT_EQ(rig.Of("third"), std::vector<S>{S::Began});
}

TEST(GestureFrame, TheFramePassFeedsTheMouseAsOneFinger) {
    Engine engine;
    auto pan = std::make_shared<PanRecognizer>();
    std::vector<Vector2> foci;
    pan->onStateChanged.push_back([&](Recognizer& r) { foci.push_back(r.focus()); });
    GestureManager::Get().Add(pan);
    InputServer& input = Servers::Current().input();
    auto pointer = [&](InputEventKind kind, float x) {
        InputEvent e;
        e.kind = kind;
        e.position = {x, 50};
        input.Push(e);
    };
    // Events wait in the server until the next Step, so press and move are handled in one frame.
    pointer(InputEventKind::PointerDown, 100);
    pointer(InputEventKind::PointerMove, 130);
    engine.Step();
    pointer(InputEventKind::PointerMove, 160);
    pointer(InputEventKind::PointerUp, 160);
    engine.Step();
    // One entry for each state change: the begin at 130, then the move and the release, both at
    // 160.
    EXPECT_EQ(foci, (std::vector<Vector2>{{130, 50}, {160, 50}, {160, 50}}));

    // A finger that comes down on a UI graphic is the UI's until it lifts.
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<ui::Canvas>();
    GameObject& button = GameObject::Create("Button", &canvas);
    auto& rect = button.AddComponent<ui::RectTransform>();
    // With anchors and pivot in the corner, the button covers 0 to 100 on both axes: the point
    // (50, 50) is on it and (300, 50) is not.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.sizeDelta = {100, 100};
    button.AddComponent<ui::Image>();
    foci.clear();
    pointer(InputEventKind::PointerDown, 50);
    // 250 px would be plenty to begin a pan, and the finger has left the button by now; where it
    // came down decides.
    pointer(InputEventKind::PointerMove, 300);
    engine.Step();
    pointer(InputEventKind::PointerUp, 300);
    engine.Step();
    EXPECT_TRUE(foci.empty());
    pointer(InputEventKind::PointerDown, 300);  // off the UI: the map's again
    pointer(InputEventKind::PointerMove, 340);
    engine.Step();
    EXPECT_EQ(foci, (std::vector<Vector2>{{340, 50}}));
}

// The wheel is a pinch of two fingers 100 px either side of the pointer. Turned over a panel,
// near its edge, it is the panel's: neither finger reaches the map, even one that lands beyond
// the panel's edge. Off the panel it zooms.
TEST(GestureFrame, AWheelOverAPanelNeverReachesTheMap) {
    Engine engine;
    auto scale = std::make_shared<ScaleRecognizer>();
    auto pan = std::make_shared<PanRecognizer>();
    int calls = 0;
    for (Recognizer* r : std::initializer_list<Recognizer*>{scale.get(), pan.get()})
        r->onStateChanged.push_back([&](Recognizer&) { ++calls; });
    // Lets the pan begin beside the scale, so that neither hides a finger that got through to the
    // other.
    pan->AllowSimultaneousWithAll();
    GestureManager::Get().Add(scale);
    GestureManager::Get().Add(pan);
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<ui::Canvas>();
    GameObject& log = GameObject::Create("Log", &canvas);
    auto& rect = log.AddComponent<ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.sizeDelta = {300, 600};
    log.AddComponent<ui::Image>();
    InputServer& input = Servers::Current().input();
    const auto wheelAt = [&](float x) {
        InputEvent move;
        move.kind = InputEventKind::PointerMove;
        move.position = {x, 300};
        input.Push(move);
        // The wheel event carries no position, so the pointer is moved in a frame of its own
        // first.
        engine.Step();
        InputEvent wheel;
        wheel.kind = InputEventKind::Wheel;
        wheel.wheel = {0, 3};
        input.Push(wheel);
        engine.Step();
    };
    // The two fingers stand at 150 and 350, and the panel ends at 300.
    wheelAt(250);  // over the log, 50 px from its edge: one finger lands on the map
    EXPECT_EQ(calls, 0);
    wheelAt(600);
    EXPECT_GT(calls, 0) << "over the map the wheel zooms";
}

}  // namespace
}  // namespace engine::gesture

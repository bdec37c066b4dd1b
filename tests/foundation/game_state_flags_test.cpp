/*
 * Checks the shared game state flags: what setting or clearing one does to others and to the time
 * scale, which flags each reset clears, and how the combined queries decide. Those queries also
 * read state kept elsewhere, in the pointer manager, the carousel and the map overlay, so the
 * fixture registers the mission and front end types first. The tests build up one blocking reason
 * at a time and take it away again before the next.
 */
#include "foundation/game_state_flags.h"

#include <gtest/gtest.h>

#include "foundation/audio_manager.h"
#include "frontend/map_overlay_panel.h"
#include "frontend/panel_carousel.h"
#include "frontend/register_types.h"
#include "mission/map_token.h"
#include "mission/pointer_manager.h"
#include "mission/register_types.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {
namespace {

using Flags = GameStateFlags;

class GameStateFlagsTest : public ::testing::Test {
protected:
    // The map's pointer, token and carousel state reach the flags through the folders' hooks.
    GameStateFlagsTest() {
        RegisterMissionTypes();
        RegisterFrontendTypes();
    }

    // Back to no flags between the cases of one test.
    static void Reset() {
        // ResetAll covers only the flags, so the carousel and the pointer over the UI are put back
        // by hand. The hovered token is not touched here; the test that sets it clears it itself.
        engine::LogCapture quiet;
        Flags::ResetAll();
        PanelCarousel::SetOpenFlag(false);
        PointerManager::pointerOverUi = false;
    }
    static void SetAll() {
        Flags::SetFlag0(true);
        Flags::SetFlag1(true);
        // There is no SetFlag2: pausing is what sets flag 2, and it also stops the time scale.
        Flags::SetPaused(true);
        Flags::SetFlag3(true);
        Flags::SetFlag4(true);
        Flags::SetFlag5(true);
        Flags::SetFlag6(true);
        Flags::SetFlag7(true);
        Flags::SetFlag8(true);
        Flags::SetFlag9(true);
        Flags::SetFlag10(true);
        Flags::SetFlag11(true);
        Flags::SetFlag12(true);
        Flags::SetFlag13(true);
    }
    static std::vector<bool> All() {
        // The position in the list is the flag's number, which the reset test relies on. Flag 13
        // can be read only through its negated query, which also reads false while a map overlay
        // blocks or is open, so no such panel may exist here.
        return {Flags::GetFlag0(), Flags::GetFlag1(),  Flags::GetFlag2(),  Flags::GetFlag3(), Flags::GetFlag4(),
                Flags::GetFlag5(), Flags::GetFlag6(),  Flags::GetFlag7(),  Flags::GetFlag8(), Flags::GetFlag9(),
                Flags::GetFlag10(), Flags::GetFlag11(), Flags::GetFlag12(), !Flags::IsFlag13Clear()};
    }
    engine::Engine engine;
};

TEST_F(GameStateFlagsTest, ClearingMissionRunningClearsModalInputOnly) {
    // Set before flag 0 on purpose: turning flag 0 on leaves flag 5 alone, and only turning it off
    // clears it.
    Flags::SetFlag5(true);
    Flags::SetFlag0(true);
    EXPECT_TRUE(Flags::GetFlag5());
    Flags::SetFlag0(false);
    EXPECT_FALSE(Flags::GetFlag5());
}

TEST_F(GameStateFlagsTest, PauseDrivesTheTimeScale) {
    engine::Time::SetTimeScale(0.5f);
    Flags::SetPaused(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Changed during the pause to show that unpausing sets the scale to 1 and restores neither
    // this 3 nor the 0.5 from before.
    engine::Time::SetTimeScale(3.0f);
    Flags::SetPaused(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameStateFlagsTest, ResetsClearTheirGroups) {
    engine::LogCapture capture;
    SetAll();
    Flags::ResetAfterMission();
    std::vector<bool> expected(14, false);
    // Flags 4 and 9 outlive the reset after a mission; the other twelve are cleared. ResetAll
    // below clears these two as well.
    expected[4] = expected[9] = true;
    EXPECT_EQ(All(), expected);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(capture.Has(engine::LogLevel::Error)) << "without an audio manager stopping its effect does nothing";

    SetAll();
    Flags::ResetAll();
    EXPECT_EQ(All(), std::vector<bool>(14, false));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameStateFlagsTest, AnyBlockingOutsideAMission) {
    EXPECT_TRUE(Flags::IsAnyBlocking());
    Flags::SetFlag0(true);
    EXPECT_FALSE(Flags::IsAnyBlocking());
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one list.
    for (auto set : {+[] { Flags::SetPaused(true); }, +[] { Flags::SetFlag1(true); }, +[] { Flags::SetFlag6(true); }}) {
        Reset();
        // Flag 0 has to be on again after the reset, or its absence alone would block and hide the
        // effect of the flag under test.
        Flags::SetFlag0(true);
        set();
        EXPECT_TRUE(Flags::IsAnyBlocking());
    }
}

TEST_F(GameStateFlagsTest, MapInputGateHonoursEditorOnlyForHoverAndCarousel) {
    engine::GameObject& go = engine::GameObject::Create("Token");
    MapToken& token = go.AddComponent<MapToken>();

    PanelCarousel::SetOpenFlag(true);
    EXPECT_FALSE(Flags::IsMapInputBlocked());
    PanelCarousel::SetOpenFlag(false);
    EXPECT_TRUE(Flags::IsMapInputBlocked()) << "a closed carousel blocks outside the editor";
    Flags::SetFlag7(true);
    EXPECT_FALSE(Flags::IsMapInputBlocked());
    PointerManager::hoveredToken = &token;
    EXPECT_FALSE(Flags::IsMapInputBlocked()) << "hover is ignored in the editor";
    Flags::SetFlag7(false);
    PanelCarousel::SetOpenFlag(true);
    EXPECT_TRUE(Flags::IsMapInputBlocked()) << "hover blocks outside the editor";
    PointerManager::hoveredToken = nullptr;

    // Flag 7 is on and the carousel open, so neither hover nor a closed carousel can be the cause
    // below. The pointer over the UI, flag 5 and the pause each block on their own, even with flag
    // 7 set.
    Flags::SetFlag7(true);
    PointerManager::pointerOverUi = true;
    EXPECT_TRUE(Flags::IsMapInputBlocked());
    PointerManager::pointerOverUi = false;
    Flags::SetFlag5(true);
    EXPECT_TRUE(Flags::IsMapInputBlocked());
    Flags::SetFlag5(false);
    Flags::SetPaused(true);
    EXPECT_TRUE(Flags::IsMapInputBlocked());
}

TEST_F(GameStateFlagsTest, TokenDragFlagReadsFalseWhileTheOverlayHoldsTheMap) {
    EXPECT_TRUE(Flags::IsFlag13Clear());
    engine::GameObject& go = engine::GameObject::Create("Overlay");
    MapOverlayPanel& panel = go.AddComponent<MapOverlayPanel>();
    EXPECT_TRUE(Flags::IsFlag13Clear());
    panel.blocking = true;
    EXPECT_FALSE(Flags::IsFlag13Clear());
    panel.blocking = false;
    panel.open = true;
    EXPECT_FALSE(Flags::IsFlag13Clear());
    // The panel is still marked open when it is destroyed, so it is its absence that makes the
    // flag read clear again.
    engine::DestroyImmediate(go);
    EXPECT_TRUE(Flags::IsFlag13Clear());
    Flags::SetFlag13(true);
    EXPECT_FALSE(Flags::IsFlag13Clear());
}

TEST_F(GameStateFlagsTest, DumpWritesOneLinePerFlag) {
    engine::LogCapture capture;
    Flags::SetFlag3(true);
    Flags::DumpToLog();
    // The capture also covers the SetFlag3 call, so a count of 14 means one line per flag and none
    // from the setter. Only flag 3 is on, hence the single "True".
    EXPECT_EQ(capture.Count(engine::LogLevel::Info), 14);
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, {"True"}), 1);
}

}  // namespace
}  // namespace game

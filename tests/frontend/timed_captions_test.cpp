/*
 * Checks how caption text becomes timed rows and how a playback time switches them. The text holds
 * lines separated by %, each with a start, a text and an end separated by |. Load builds inactive
 * rows from these lines, and ShowAtTime then switches them by their windows; both obey the same
 * captions setting. The transcript test reads the same format through BriefingVideo, which needs
 * no more than the text field of a line.
 */
#include "frontend/timed_captions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "mission/briefing_video.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/io/culture.h"

namespace game {
namespace {

std::shared_ptr<TextObject> Captions(const std::string& text) {
    auto t = std::make_shared<TextObject>();
    t->AddText(text);
    return t;
}

// A row template (a CaptionRow with its text on a child) and a container for the rows.
class TimedCaptionsTest : public ::testing::Test {
protected:
    TimedCaptionsTest() {
        RegisterGameTypes();
        engine::GameObject& row = engine::GameObject::Create("Row");
        engine::GameObject& label = engine::GameObject::Create("Label");
        label.transform().SetParent(&row.transform());
        row.AddComponent<CaptionRow>().textElement = &label.AddComponent<engine::ui::Text>();
        captions.rowTemplate = &row;
        captions.rowContainer = &container.transform();
        captions.captionsSetting = std::make_shared<ConfigEntity>();
        captions.captionsSetting->currentBool = true;
    }
    // Each row as "start-end text".
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (const auto& r : captions.rows)
            out.push_back(fmt(r->start) + "-" + fmt(r->end) + " " + r->textElement->text);
        return out;
    }
    // The invariant culture keeps the decimal point fixed, so 3.5 reads "3.5" under any system
    // locale and matches the expected strings.
    static std::string fmt(float v) { return engine::Culture::Invariant().Format(v); }

    // Members are initialised in this order, so the engine exists before the objects below are
    // created and is destroyed after the references to them.
    engine::Engine engine;
    engine::GameObject& container = engine::GameObject::Create("Rows");
    TimedCaptions& captions = engine::GameObject::Create("Captions").AddComponent<TimedCaptions>();
};

TEST_F(TimedCaptionsTest, LoadsLinesUntilAShortLineAndSkipsLinesWithBadTimes) {
    struct Case {
        std::string text;
        std::vector<std::string> rows;
    };
    // A line with fewer than three fields ends the load, so "3|Two" also drops the well-formed
    // "6|Three|8" after it. A line with three fields but a bad time is merely skipped:
    // "soon|One|2" is lost and "3|Two|5" still loads. A fourth field is ignored. Outer spaces, a
    // plus sign and an exponent are accepted in a time; digit grouping, NaN and infinities are
    // not.
    const std::vector<Case> cases = {
        {"0|Bridge at dawn.|3.5%3.5|Take it.|7%", {"0-3.5 Bridge at dawn.", "3.5-7 Take it."}},
        {"0|One|2%%3|Two|5", {"0-2 One"}},
        {"0|One|2%3|Two%6|Three|8", {"0-2 One"}},
        {"soon|One|2%3|Two|5", {"3-5 Two"}},
        {"0|One|later%3|Two|5|extra", {"3-5 Two"}},
        {" +1.5e1 |Spaced| 20 ", {"15-20 Spaced"}},
        {"1,000|Thousands|2000%NaN|Nan|2%0|Inf|Infinity%-Infinity|Minus|1%1|Ok|2", {"1-2 Ok"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // One component loads all the cases in turn, so a match also shows that a load replaces
        // the earlier rows.
        captions.Load(Captions(c.text));
        EXPECT_EQ(Rows(), c.rows) << c.text;
        for (const auto& r : captions.rows) EXPECT_FALSE(r->gameObject().activeSelf());
    }
    engine::LogCapture log;
    captions.Load(Captions("soon|One|2"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, {"soon"}));
}

TEST_F(TimedCaptionsTest, ARowShowsInsideItsWindowBoundsIncluded) {
    captions.Load(Captions("10|Contact|12"));
    ASSERT_EQ(captions.rows.size(), 1u);
    engine::GameObject& row = captions.rows[0]->gameObject();
    for (const auto& [time, shown] : std::vector<std::pair<float, bool>>{
             {9.99f, false}, {10.0f, true}, {11.0f, true}, {12.0f, true}, {12.01f, false}}) {
        captions.ShowAtTime(time);
        EXPECT_EQ(row.activeSelf(), shown) << time;
    }

    // Captions switched off: the rows stay as they are, and a new load makes none.
    captions.ShowAtTime(11.0f);
    captions.captionsSetting->currentBool = false;
    // 20 lies outside the window of 10 to 12, so with the setting on this call would hide the row.
    captions.ShowAtTime(20.0f);
    EXPECT_TRUE(row.activeSelf());
    // This load drops the old rows, so the row reference must not be used after it.
    captions.Load(Captions("0|Again|1"));
    EXPECT_TRUE(captions.rows.empty());
    engine.Step();
    EXPECT_EQ(container.transform().childCount(), 0) << "the previous rows are destroyed";
}

TEST(BriefingVideoTranscript, JoinsTheCaptionsOfLinesWithATextField) {
    BriefingVideo video;
    EXPECT_EQ(video.GetTranscript(), "");
    // Unlike Load, the transcript goes on past short lines: "Heading only" and the empty line add
    // nothing, while "7|Hold it." counts although it has no end time. The separator follows each
    // text, the last one included.
    video.captions = Captions("0|Bridge at dawn.|3.5%Heading only%7|Hold it.%%9|Out.|10");
    EXPECT_EQ(video.GetTranscript(), std::string("Bridge at dawn.") + BriefingVideo::kTranscriptSeparator +
                                         "Hold it." + BriefingVideo::kTranscriptSeparator + "Out." +
                                         BriefingVideo::kTranscriptSeparator);
}

}  // namespace
}  // namespace game

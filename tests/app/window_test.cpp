// The game in a window as a player sees it, under a private X server: the demo's screenshot, a
// quit from the window, and the presentation options' errors.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/register_game_types.h"
#include "frontend/hud/hud_view_switcher.h"
#include "frontend/map_point_list_item.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/io/application.h"
#include "platform/io/texture2d.h"
#include "platform/render/camera.h"
#include "platform/render/text_renderer.h"
#include "platform/servers/servers.h"
#include "platform/ui/image.h"
#include "tests/support/scene_path.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xvfb.h"

namespace {

namespace fs = std::filesystem;

const std::string kApp = CALLSIGN_APP_PATH;
const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

using testing_support::Outcome;
using testing_support::Shell;

// No sound device in the tests: SDL's dummy driver keeps ALSA's complaints out of the output.
std::string App(const std::string& home) {
    return "SDL_AUDIODRIVER=dummy " + kApp + " --data " + kData + " --home '" + home + "'";
}

// A window run: the X libraries SDL loads and unloads keep a few small blocks to the end, which
// the leak checker would report against a sanitised build, so it is off for these runs.
std::string WindowApp(const std::string& home) { return "ASAN_OPTIONS=detect_leaks=0 " + App(home); }

int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

class Window : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kApp)) GTEST_SKIP() << "callsign is not built";
        ASSERT_TRUE(x.ok()) << x.error();
    }
    testing_support::Xvfb x;
    testing_support::TempDir tmp;
};

// The demo scene as the window run shows it, laid out headless at the same size.
struct DemoReference {
    engine::Engine engine;
    DemoReference() {
        engine.SetDataPath(kData);
        // The radio tables are read from the streaming-assets folder of the same data.
        engine::Application::SetDataPath(kData);
        engine.SetServers(engine::MakeHeadlessServers({1280, 720}));
        game::RegisterGameTypes();
        EXPECT_TRUE(engine::SceneManager::LoadScene("demo_mission"));
        engine.StepSeconds(1.0f);
    }
    // A world point as a pixel of a screenshot (row 0 at the bottom), or nothing off screen.
    static std::optional<engine::Vector2Int> Pixel(engine::Vector3 world) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        if (p.x < 0 || p.y < 0 || p.x >= 1280 || p.y >= 720) return std::nullopt;
        return engine::Vector2Int{static_cast<int>(p.x), static_cast<int>(p.y)};
    }
};

bool Near(engine::Color32 a, engine::Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST_F(Window, TheDemoScreenshotShowsTheMapTheMarkersAndTheHud) {
    const std::string shotPath = tmp.str() + "/shot.png";
    const Outcome o =
        Shell(WindowApp(tmp.str()) + " run demo_mission --window --seconds 1 --seed 1 --screenshot '" + shotPath + "'");
    ASSERT_EQ(o.status, 0) << o.output;
    engine::Result<engine::Texture2D> shot = engine::Texture2D::LoadFromFile(shotPath);
    ASSERT_TRUE(shot) << shot.error();
    ASSERT_EQ(shot->width(), 1280);
    ASSERT_EQ(shot->height(), 720);

    DemoReference ref;
    ASSERT_TRUE(engine::Camera::main());
    std::vector<engine::Vector3> tokens;
    std::vector<engine::Vector3> labelPoints;
    for (engine::Transform* t : engine::GameObject::Find("Mission/Units")->GetComponentsInChildren<engine::Transform>()) {
        if (t->gameObject().name() == "Token") tokens.push_back(t->position());
        if (t->gameObject().name() == "Label") labelPoints.push_back(t->position());
    }
    ASSERT_GE(tokens.size(), 4u);
    // The map points' names are written on the map like the units' labels.
    for (engine::TextRenderer* name : engine::GameObject::Find("Mission/Map")->GetComponentsInChildren<engine::TextRenderer>()) {
        if (name->gameObject().name() == "Map point name") labelPoints.push_back(name->transform().position());
    }
    // The squares the first radio report named carry map tokens too.
    for (engine::Transform* t : engine::GameObject::Find("Mission/Token spawner")->GetComponentsInChildren<engine::Transform>()) {
        if (&t->gameObject() != engine::GameObject::Find("Mission/Token spawner")) tokens.push_back(t->position());
    }
    // The radio panel covers the bottom right corner (320 x 360, 16 from the edges; row 0 at the
    // bottom).
    auto underRadioPanel = [](int x, int y) { return x >= 1280 - 16 - 320 && y <= 16 + 360; };
    // The HUD's buttons and panels that lie over the map.
    const std::vector<engine::UiGraphic> hud = engine::Servers::Current().LayoutUi();
    auto underHud = [&hud](int x, int y) {
        return std::any_of(hud.begin(), hud.end(), [&](const engine::UiGraphic& g) {
            return g.rect.Contains({static_cast<float>(x), static_cast<float>(719 - y)});
        });
    };

    // The map picture fills the map's rectangle: sampled pixels equal the PNG's, scaled (a
    // neighbouring picture pixel counts, for rounding at the edges of scaled pixels).
    engine::Result<engine::Texture2D> picture = engine::Texture2D::LoadFromFile(kData + "/maps/demo/picture.png");
    ASSERT_TRUE(picture);
    const auto low = ref.Pixel({0, 0, 0});
    const auto high = ref.Pixel({4, 0, 4});
    ASSERT_TRUE(low && high);
    int compared = 0;
    int matched = 0;
    for (int i = 1; i < 12; ++i) {
        for (int j = 1; j < 12; ++j) {
            const int sx = low->x + (high->x - low->x) * i / 12;
            const int sy = low->y + (high->y - low->y) * j / 12;
            bool nearToken = false;
            for (const engine::Vector3& t : tokens) {
                const auto p = ref.Pixel(t);
                nearToken |= p && std::abs(p->x - sx) < 30 && std::abs(p->y - sy) < 30;
            }
            for (const engine::Vector3& l : labelPoints) {
                const auto p = ref.Pixel(l);
                nearToken |= p && sx > p->x - 5 && sx < p->x + 170 && std::abs(p->y - sy) < 15;
            }
            if (nearToken || underRadioPanel(sx, sy) || underHud(sx, sy)) continue;
            const int px = (sx - low->x) * picture->width() / (high->x - low->x);
            const int py = (sy - low->y) * picture->height() / (high->y - low->y);
            bool same = false;
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) same |= Near(shot->GetPixel32(sx, sy), picture->GetPixel32(px + dx, py + dy), 2);
            }
            ++compared;
            matched += same;
        }
    }
    EXPECT_GT(compared, 80);
    EXPECT_EQ(matched, compared);

    // Each unit marker that no other covers shows its side's colour at the unit's screen point.
    int markers = 0;
    for (engine::Transform* t : engine::GameObject::Find("Mission/Units")->GetComponentsInChildren<engine::Transform>()) {
        if (t->gameObject().name() != "Token") continue;
        const auto p = ref.Pixel(t->position());
        ASSERT_TRUE(p);
        bool covered = false;
        for (const engine::Vector3& other : tokens) {
            const auto q = ref.Pixel(other);
            covered |= other != t->position() && q && std::abs(q->x - p->x) < 40 && std::abs(q->y - p->y) < 30;
        }
        if (covered) continue;
        const bool enemy = t->parent()->parent()->gameObject().name().rfind("Enemy", 0) == 0;
        const engine::Color32 side = enemy ? engine::Color32{220, 60, 50, 255} : engine::Color32{70, 130, 220, 255};
        EXPECT_TRUE(Near(shot->GetPixel32(p->x, p->y), side, 2)) << t->gameObject().path();
        ++markers;
    }
    EXPECT_GE(markers, 2);

    // Beside each marker its unit's callsign, in the label's colour, where no other unit's
    // marker or label lies.
    int labels = 0;
    for (engine::TextRenderer* label :
         engine::GameObject::Find("Mission/Units")->GetComponentsInChildren<engine::TextRenderer>()) {
        const engine::GameObject& unit = label->transform().parent()->parent()->gameObject();
        EXPECT_EQ(label->text, unit.name());
        const auto p = ref.Pixel(label->transform().position());
        ASSERT_TRUE(p);
        bool crowded = false;
        for (const engine::Vector3& other : tokens) {
            const auto q = ref.Pixel(other);
            crowded |= q && q->x > p->x - 40 && q->x < p->x + 170 && std::abs(q->y - p->y) < 25 &&
                       other != label->transform().parent()->GetChild(0).position();
        }
        if (crowded) continue;
        const engine::Color32 ink = label->color;
        int inked = 0;
        for (int x = p->x; x < p->x + 100; ++x) {
            for (int y = p->y - 10; y <= p->y + 10; ++y) inked += Near(shot->GetPixel32(x, y), ink, 30);
        }
        EXPECT_GT(inked, 20) << unit.name();
        ++labels;
    }
    EXPECT_GE(labels, 2);

    // The objectives list: its panel, with texts (bright pixels) inside its rectangle.
    const std::vector<engine::UiGraphic> ui = engine::Servers::Current().LayoutUi();
    const auto list = std::find_if(ui.begin(), ui.end(), [](const engine::UiGraphic& g) {
        return g.object->name() == "Objectives list";
    });
    ASSERT_NE(list, ui.end());
    const engine::Color32 background{28, 33, 28, 255};
    int panel = 0;
    int bright = 0;
    for (int x = static_cast<int>(list->rect.x); x < static_cast<int>(list->rect.x + list->rect.width); x += 2) {
        for (int y = static_cast<int>(list->rect.y); y < static_cast<int>(list->rect.y + list->rect.height); y += 2) {
            const engine::Color32 c = shot->GetPixel32(x, 719 - y);
            panel += !Near(c, background, 3);
            bright += c.r > 180 && c.g > 180;
        }
    }
    const int samples = static_cast<int>(list->rect.width / 2 * list->rect.height / 2);
    EXPECT_GT(panel, samples * 9 / 10);
    EXPECT_GT(bright, 200);
}

TEST_F(Window, AfterTheScriptedMapInputTheScreenshotShowsThePenStrokeAndThePlacedToken) {
    const std::string shotPath = tmp.str() + "/map.png";
    const Outcome o = Shell(WindowApp(tmp.str()) + " run demo_mission --window --seconds 10 --seed 1 --input " + kData +
                            "/input/demo_map.json --screenshot '" + shotPath + "'");
    ASSERT_EQ(o.status, 0) << o.output;
    ASSERT_NE(o.output.find("token 903"), std::string::npos) << o.output;
    float cx = 0, cz = 0, h = 0;
    const auto camera = o.output.find("map camera: ");
    ASSERT_NE(camera, std::string::npos) << o.output;
    ASSERT_EQ(std::sscanf(o.output.c_str() + camera, "map camera: x %f z %f height %f", &cx, &cz, &h), 3);
    engine::Result<engine::Texture2D> shot = engine::Texture2D::LoadFromFile(shotPath);
    ASSERT_TRUE(shot) << shot.error();
    // The 60-degree camera looking down from the printed place, as a screenshot pixel.
    const float ppu = 360.0f / (h * std::tan(30.0f * 3.14159265f / 180.0f));
    auto at = [&](float x, float z) {
        return shot->GetPixel32(static_cast<int>(640 + (x - cx) * ppu), static_cast<int>(360 + (z - cz) * ppu));
    };
    const engine::Color32 ink{0, 0, 0, 255};
    // The stroke along z 1.2 from x 1.0 to 2.4, erased from 1.5 to 1.9.
    for (float x : {1.1f, 1.3f, 2.0f, 2.3f}) EXPECT_TRUE(Near(at(x, 1.2f), ink, 2)) << x;
    for (float x : {1.62f, 1.7f, 1.78f}) EXPECT_FALSE(Near(at(x, 1.2f), ink, 30)) << x;
    EXPECT_FALSE(Near(at(1.2f, 1.3f), ink, 30)) << "beside the stroke";
    // The friendly token dropped on the village.
    EXPECT_TRUE(Near(at(1.53f, 1.91f), engine::Color32{70, 130, 220, 255}, 2));
}

// The radio panel driven by a click on its Compose button and the number keys leaves the same
// header and rows as the console's "compose", "1", "1"; the screenshot shows the header's yellow
// text and the numbered rows.
TEST_F(Window, ClicksAndNumberKeysComposeOnTheRadioPanel) {
    const std::string input = tmp.Write("compose.json", R"([
        {"time": 1.0, "type": "move", "x": 1005, "y": 674},
        {"time": 1.1, "type": "down", "x": 1005, "y": 674},
        {"time": 1.2, "type": "up", "x": 1005, "y": 674},
        {"time": 1.5, "type": "keydown", "key": "1"}, {"time": 1.6, "type": "keyup", "key": "1"},
        {"time": 2.0, "type": "keydown", "key": "1"}, {"time": 2.1, "type": "keyup", "key": "1"}])");
    const std::string commands = tmp.Write("show.txt", "wait 2.6\nshow\n");
    const std::string shotPath = tmp.str() + "/panel.png";
    const Outcome o = Shell(WindowApp(tmp.str()) + " run demo_mission --window --seconds 3 --input '" + input +
                            "' --commands '" + commands + "' --screenshot '" + shotPath + "'");
    ASSERT_EQ(o.status, 0) << o.output;
    const Outcome console = Shell("printf 'compose\\n1\\n1\\n' | " + App(tmp.str()) + " run demo_mission --seconds 3 --commands -");
    const std::string expected = "radio: ALPHA 1-1 > MOVEMENT\n  1  MOVE TO SQUARE\n  2  MOVE TO POINT\n";
    EXPECT_NE(o.output.find(expected), std::string::npos) << o.output;
    EXPECT_NE(console.output.find(expected), std::string::npos) << console.output;

    engine::Result<engine::Texture2D> shot = engine::Texture2D::LoadFromFile(shotPath);
    ASSERT_TRUE(shot) << shot.error();
    // The header line (yellow) and the five order rows (white text) in the panel, bottom right
    // (its top 344 pixels from the top of the screen; row 0 of the picture at the bottom).
    const int panelTop = 720 - 16 - 360;
    int yellow = 0;
    for (int x = 950; x < 1170; ++x) {
        for (int y = 720 - panelTop - 28; y < 720 - panelTop - 8; ++y) {
            const engine::Color32 c = shot->GetPixel32(x, y);
            yellow += c.r > 200 && c.g > 180 && c.b < 90;
        }
    }
    EXPECT_GT(yellow, 100);
    for (int row = 0; row < 5; ++row) {
        int white = 0;
        const int top = panelTop + 36 + row * 30;
        for (int x = 950; x < 1250; ++x) {
            for (int y = 720 - top - 26; y < 720 - top; ++y) {
                const engine::Color32 c = shot->GetPixel32(x, y);
                white += c.r > 200 && c.g > 200 && c.b > 200;
            }
        }
        EXPECT_GT(white, 40) << "order row " << row + 1;
    }
}

// The console's road given in the window: the Compose button, the number keys for Alpha 1-1 >
// Movement > Move to square, the Move tool (the map's square cursor is held until then), a tap on
// the map on square 150-368 and the Send button; then time runs fast while the platoon walks.
// Each transmission brings the clock back to normal speed and the console asks for fast time
// again ten seconds later: a transmission played at fast speed would take minutes of the
// mission's time, and the reports of the air strike would keep the arrival off the air until the
// mission's end. The scripted window takes the fixed frame time, so the battle, and the
// platoon's arrival in it, repeat on a busy machine. The readback, the answer and the arrival
// report are written in that order, the radio log shows its newest lines, and the sound device
// plays the command post's voice right after the opening report.
TEST_F(Window, AnOrderGivenWithClicksAndKeysIsReadBackAnsweredAndCarriedOut) {
    std::optional<engine::Vector2Int> square;
    engine::ScreenRect logRect;
    {
        DemoReference reference;
        square = DemoReference::Pixel({2.1f, 0.0f, 1.7f});
        for (const engine::UiGraphic& g : engine::Servers::Current().LayoutUi()) {
            if (g.object->name() == "Radio log") logRect = g.rect;
        }
    }
    ASSERT_TRUE(square);
    ASSERT_GT(logRect.width * logRect.height, 0.0f) << "the radio log's panel";
    // Pointer rows count from the top of the window, picture rows from the bottom.
    const int sx = square->x, sy = 720 - 1 - square->y;
    const std::string tap = fmt::format(R"({{"time": 3.0, "type": "move", "x": {0}, "y": {1}}},
        {{"time": 3.05, "type": "down", "x": {0}, "y": {1}}}, {{"time": 3.1, "type": "up", "x": {0}, "y": {1}}},)",
                                        sx, sy);
    const std::string input = tmp.Write("order.json", R"([
        {"time": 1.0, "type": "move", "x": 1005, "y": 674},
        {"time": 1.05, "type": "down", "x": 1005, "y": 674}, {"time": 1.1, "type": "up", "x": 1005, "y": 674},
        {"time": 1.5, "type": "keydown", "key": "1"}, {"time": 1.6, "type": "keyup", "key": "1"},
        {"time": 2.0, "type": "keydown", "key": "1"}, {"time": 2.1, "type": "keyup", "key": "1"},
        {"time": 2.5, "type": "keydown", "key": "1"}, {"time": 2.6, "type": "keyup", "key": "1"},
        {"time": 2.7, "type": "move", "x": 1095, "y": 29},
        {"time": 2.75, "type": "down", "x": 1095, "y": 29}, {"time": 2.8, "type": "up", "x": 1095, "y": 29},)" +
                                                     tap + R"(
        {"time": 3.5, "type": "move", "x": 1205, "y": 674},
        {"time": 3.55, "type": "down", "x": 1205, "y": 674}, {"time": 3.6, "type": "up", "x": 1205, "y": 674}])");
    // The sighting dialogue holds the clock at normal speed and every ordinary report until it
    // is answered.
    std::string fast = "wait 30\nfast\nanswer 1\n";
    for (int i = 0; i < 300; ++i) fast += "fast\nwait 10\n";
    const std::string commands = tmp.Write("fast.txt", fast);
    const std::string shotPath = tmp.str() + "/log.png";
    const std::string sound = tmp.str() + "/sound.raw";
    // The sound goes to a file through SDL's disk driver. On seed 2 the platoon reaches the square
    // before the mission's time runs out; on others the enemy's counterattack can hold it up.
    const Outcome o = Shell("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + sound + "' " +
                            kApp + " --data " + kData + " --home '" + tmp.str() + "'" +
                            " run demo_mission --window --seconds 150 --seed 2 --input '" + input + "' --commands '" +
                            commands + "' --screenshot '" + shotPath + "'");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("picked 150-368"), std::string::npos) << o.output;
    const std::size_t readback = o.output.find("Alpha one one, break, this is Command, break, move to 150-368");
    ASSERT_NE(readback, std::string::npos) << o.output;
    const std::size_t reply = o.output.find("this is Alpha one one, break, Roger, moving to 150-368", readback);
    ASSERT_NE(reply, std::string::npos) << o.output;
    // Radio noise may garble the arrival's header, never its place in the log.
    EXPECT_NE(o.output.find("arrived at the destination, 150-368", reply), std::string::npos)
        << o.output;

    // The radio log's panel shows lines of text (bright pixels) over its background.
    engine::Result<engine::Texture2D> shot = engine::Texture2D::LoadFromFile(shotPath);
    ASSERT_TRUE(shot) << shot.error();
    int bright = 0;
    for (int x = static_cast<int>(logRect.x); x < static_cast<int>(logRect.x + logRect.width); ++x) {
        for (int y = static_cast<int>(logRect.y); y < static_cast<int>(logRect.y + logRect.height); ++y) {
            const engine::Color32 c = shot->GetPixel32(x, 719 - y);
            bright += c.r > 180 && c.g > 180 && c.b > 180;
        }
    }
    EXPECT_GT(bright, 1000);

    // The opening report alone is about 11 s of voice and then the air is silent; the readback
    // queued behind it follows at once, so the first stretch of sound runs past 15 s.
    std::ifstream in(sound, std::ios::binary);
    std::vector<float> samples;
    for (float sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) samples.push_back(sample);
    const std::size_t second = 48000 * 2;
    ASSERT_GT(samples.size(), 30 * second);
    // Seconds of sound from the first one until the first silent second.
    std::size_t voiced = 0;
    for (std::size_t s = 0; (s + 1) * second <= samples.size(); ++s) {
        const auto from = samples.begin() + static_cast<std::ptrdiff_t>(s * second);
        if (std::any_of(from, from + static_cast<std::ptrdiff_t>(second), [](float v) { return std::abs(v) > 1e-4f; })) {
            ++voiced;
        } else if (voiced > 0) {
            break;
        }
    }
    EXPECT_GE(voiced, 15u);
}

// The share of a rectangle's pixels (rect from the top left, as the UI lays it out) that pass.
// Pixels within `margin` of the edges are left out, and every second one is looked at.
template <class Pass>
float Share(const engine::Texture2D& shot, const engine::ScreenRect& r, Pass pass, int margin = 2) {
    int all = 0;
    int passed = 0;
    for (int x = static_cast<int>(r.x) + margin; x < static_cast<int>(r.x + r.width) - margin; x += 2) {
        for (int y = static_cast<int>(r.y) + margin; y < static_cast<int>(r.y + r.height) - margin; y += 2) {
            ++all;
            passed += pass(shot.GetPixel32(x, 719 - y));
        }
    }
    return all ? static_cast<float>(passed) / static_cast<float>(all) : 0.0f;
}

engine::GameObject* FindAny(const std::string& path) { return testing_support::FindByPath(path); }

// The rectangle of a UI object's own graphic as the reference lays it out.
engine::ScreenRect RectOf(const engine::GameObject* object) {
    for (const engine::UiGraphic& g : engine::Servers::Current().LayoutUi())
        if (object && g.object == object) return g.rect;
    ADD_FAILURE() << "not laid out: " << (object ? object->path() : "nothing");
    return {};
}
engine::ScreenRect RectOf(const std::string& path) { return RectOf(FindAny(path)); }

// Clicks on the clock's fast button every two seconds from `from` to `to`, as events that follow
// others in a list: every radio report
// brings the clock back to normal speed, as a player who wants the end soon would click again.
std::string FastClicks(double from, double to) {
    std::string events;
    for (double t = from; t < to; t += 2.0)
        events += fmt::format(R"(, {{"time": {:.1f}, "type": "down", "x": 828, "y": 33}}, {{"time": {:.1f}, "type": "up", "x": 828, "y": 33}})",
                              t, t + 0.1);
    return events;
}

// The player's answer to the demo's sighting dialogue, which offers its answers about 20 s into
// a window run that asks for fast time every two seconds (the scripted window's frames are fixed,
// so the moment repeats): the Compose button, the first answer's number key and the Send button.
// Until it is answered the dialogue holds every ordinary report and the clock at normal speed.
std::string AnswerTheSighting(double at) {
    return fmt::format(R"(, {{"time": {0:.1f}, "type": "move", "x": 1005, "y": 674}},
        {{"time": {1:.1f}, "type": "down", "x": 1005, "y": 674}}, {{"time": {2:.1f}, "type": "up", "x": 1005, "y": 674}},
        {{"time": {3:.1f}, "type": "keydown", "key": "1"}}, {{"time": {4:.1f}, "type": "keyup", "key": "1"}},
        {{"time": {5:.1f}, "type": "move", "x": 1205, "y": 674}},
        {{"time": {6:.1f}, "type": "down", "x": 1205, "y": 674}}, {{"time": {7:.1f}, "type": "up", "x": 1205, "y": 674}})",
                       at, at + 0.1, at + 0.2, at + 0.5, at + 0.6, at + 0.9, at + 1.0, at + 1.1);
}

// The scripted HUD session, one screenshot per step: a unit's marker opens its info panel, the
// Points button the map point list and a click its landing zones, the clock goes to fast speed
// and back, and at fast speed again, with the sighting answered, the demo plays to its end, where
// the summary shows.
TEST_F(Window, TheScriptedHudSessionShowsThePanelTheListTheClockAndTheSummary) {
    const std::string dir = tmp.str();
    const std::string input = tmp.Write("session.json", R"([
        {"time": 1.0, "type": "move", "x": 670, "y": 515},
        {"time": 1.1, "type": "down", "x": 670, "y": 515}, {"time": 1.2, "type": "up", "x": 670, "y": 515},
        {"time": 1.9, "type": "screenshot", "file": ")" + dir + R"(/unit.png"},
        {"time": 2.0, "type": "move", "x": 1096, "y": 126},
        {"time": 2.1, "type": "down", "x": 1096, "y": 126}, {"time": 2.2, "type": "up", "x": 1096, "y": 126},
        {"time": 2.4, "type": "move", "x": 1164, "y": 165},
        {"time": 2.5, "type": "down", "x": 1164, "y": 165}, {"time": 2.6, "type": "up", "x": 1164, "y": 165},
        {"time": 2.9, "type": "screenshot", "file": ")" + dir + R"(/list.png"},
        {"time": 3.0, "type": "move", "x": 1096, "y": 126},
        {"time": 3.1, "type": "down", "x": 1096, "y": 126}, {"time": 3.2, "type": "up", "x": 1096, "y": 126},
        {"time": 3.4, "type": "move", "x": 828, "y": 33},
        {"time": 3.5, "type": "down", "x": 828, "y": 33}, {"time": 3.6, "type": "up", "x": 828, "y": 33},
        {"time": 3.9, "type": "screenshot", "file": ")" + dir + R"(/fast.png"},
        {"time": 4.0, "type": "move", "x": 770, "y": 33},
        {"time": 4.1, "type": "down", "x": 770, "y": 33}, {"time": 4.2, "type": "up", "x": 770, "y": 33},
        {"time": 4.5, "type": "screenshot", "file": ")" + dir + R"(/normal.png"},
        {"time": 4.6, "type": "move", "x": 828, "y": 33})" + FastClicks(4.7, 90.0) + AnswerTheSighting(23.0) + "]");
    const Outcome o = Shell(WindowApp(dir) + " run demo_mission --window --seed 1 --seconds 120 --input '" + input +
                            "' --screenshot '" + dir + "/summary.png'");
    ASSERT_EQ(o.status, 0) << o.output;
    int stars = -1;
    const auto result = o.output.find("result: ");
    ASSERT_NE(result, std::string::npos) << "the demo did not end:\n" << o.output;
    // The answer picked with its number key and sent with the Send button, in the command post's
    // voice.
    EXPECT_NE(o.output.find("Foxtrot seven, this is Command, keep them in sight"), std::string::npos) << o.output;
    ASSERT_EQ(std::sscanf(o.output.c_str() + o.output.find("stars: ", result), "stars: %d", &stars), 1);

    // The reference lays out what the session opened.
    DemoReference ref;
    for (const char* path : {"Hud/Unit panels/Sierra 4", "Hud/Summary/Panel"}) {
        ASSERT_TRUE(FindAny(path)) << path;
        FindAny(path)->SetActive(true);
    }
    for (int k = 1; k <= 5; ++k) FindAny("Hud/Summary/Panel/Stars/Star " + std::to_string(k))->SetActive(true);
    engine::GameObject::Find("Hud/Views")->GetComponent<game::HudViewSwitcher>()->ShowList();
    engine::Transform& rows = engine::GameObject::Find("Hud/Map points/Panel/Rows")->transform();
    ASSERT_EQ(rows.childCount(), 4);
    rows.GetChild(0).gameObject().GetComponent<game::MapPointListItem>()->OpenSubList();
    ref.engine.Step();
    const auto load = [&](const char* name) {
        engine::Result<engine::Texture2D> shot = engine::Texture2D::LoadFromFile(dir + "/" + name);
        EXPECT_TRUE(shot) << name << ": " << shot.error();
        return shot ? std::move(*shot) : engine::Texture2D(1, 1);
    };
    const auto bright = [](engine::Color32 c) { return c.r > 180 && c.g > 180; };
    const auto near = [](engine::Color32 colour) {
        return [colour](engine::Color32 c) { return Near(c, colour, 12); };
    };

    // The unit panel: its dark frame over the map, and its lines written.
    const engine::Texture2D unit = load("unit.png");
    const engine::ScreenRect panel = RectOf("Hud/Unit panels/Sierra 4");
    EXPECT_GT(Share(unit, panel, near({20, 25, 20, 255})), 0.6f);
    EXPECT_GT(Share(unit, RectOf("Hud/Unit panels/Sierra 4/Callsign"), bright), 0.015f) << "the callsign";
    EXPECT_GT(Share(unit, RectOf("Hud/Unit panels/Sierra 4/Supply value"), bright), 0.005f) << "the fuel";

    // The list: its four category rows in their colours, and the landing zones' sub-list open.
    const engine::Texture2D list = load("list.png");
    for (int i = 0; i < 4; ++i) {
        const engine::GameObject& row = rows.GetChild(i).gameObject();
        const engine::Color colour = row.GetComponent<engine::ui::Image>()->color;
        EXPECT_GT(Share(list, RectOf(&row), near(engine::Color32(colour))), 0.5f) << "category row " << i;
    }
    const engine::Color32 landing(rows.GetChild(0).gameObject().GetComponent<engine::ui::Image>()->color);
    EXPECT_GT(Share(list, RectOf(&rows.GetChild(0).GetChild(1).GetChild(0).gameObject()), near(landing)), 0.5f)
        << "the first landing zone's row";
    EXPECT_LT(Share(unit, RectOf(&rows.GetChild(0).gameObject()), near(landing)), 0.1f) << "no list before the click";

    // The clock: the lit indicator under the speed that runs.
    const engine::Texture2D fast = load("fast.png");
    const engine::Texture2D normal = load("normal.png");
    // The fast indicator lies under its button as the normal one (shown in the reference) does.
    const engine::ScreenRect normalOn = RectOf("Hud/Clock/Normal/On");
    engine::ScreenRect fastOn = normalOn;
    fastOn.x += RectOf("Hud/Clock/Fast").x - RectOf("Hud/Clock/Normal").x;
    const engine::Color32 lit(engine::GameObject::Find("Hud/Clock/Normal/On")->GetComponent<engine::ui::Image>()->color);
    EXPECT_GT(Share(fast, fastOn, near(lit), 0), 0.8f);
    EXPECT_LT(Share(fast, normalOn, near(lit), 0), 0.2f);
    EXPECT_GT(Share(normal, normalOn, near(lit), 0), 0.8f);
    EXPECT_LT(Share(normal, fastOn, near(lit), 0), 0.2f);

    // The summary over the map, with as many gold stars as the run's outcome counts.
    const engine::Texture2D summary = load("summary.png");
    EXPECT_GT(Share(summary, RectOf("Hud/Summary/Panel"), near({15, 20, 15, 255})), 0.5f);
    EXPECT_GT(Share(summary, RectOf("Hud/Summary/Panel/Result"), [](engine::Color32 c) { return c.g > 150 || c.r > 150; }), 0.03f);
    int gold = 0;
    for (int k = 1; k <= 5; ++k)
        gold += Share(summary, RectOf("Hud/Summary/Panel/Stars/Star " + std::to_string(k)), near({255, 204, 38, 255})) > 0.8f;
    EXPECT_EQ(gold, stars) << o.output;
}

// The game as `make play` starts it: from the menu's mission list into the demo through the
// loading scene's two clips, past the briefing's loading screen with a key and the opening video
// with another, the list and map keys, the speed key, the demo played to its end at fast speed
// (the sighting answered), and the summary's continue button and a key past the closing video back
// to the menu. Start is pressed at 1.6 s (Missions, the demo's button, Start) and the mission's
// scene is in after the loading clips' 8 s; every later event keeps its time from then.
TEST_F(Window, PlayGoesFromTheBriefingByKeysToTheSummaryAndContinuesToTheMenu) {
    const std::string dir = tmp.str();
    constexpr double kStart = 1.6 + 8.1;
    std::string keys = R"({"time": 1.0, "type": "down", "x": 640, "y": 300}, {"time": 1.05, "type": "up", "x": 640, "y": 300},
        {"time": 1.3, "type": "down", "x": 350, "y": 178}, {"time": 1.35, "type": "up", "x": 350, "y": 178},
        {"time": 1.6, "type": "down", "x": 770, "y": 580}, {"time": 1.65, "type": "up", "x": 770, "y": 580}, )";
    for (double t : {1.0, 2.0, 3.0, 4.0})
        keys += fmt::format(R"({{"time": {:.1f}, "type": "keydown", "key": "return"}}, {{"time": {:.1f}, "type": "keyup", "key": "return"}}, )",
                            kStart + t, kStart + t + 0.1);
    const auto at = [&](double t) { return fmt::format("{:.1f}", kStart + t); };
    // The last click is the summary's Continue button: 18 pixels above the bottom of the centred
    // 540-pixel panel, so its middle is 595 pixels from the top of the window.
    const std::string input = tmp.Write("play.json", "[" + keys + R"(
        {"time": )" + at(7.0) + R"(, "type": "move", "x": 640, "y": 600},
        {"time": )" + at(7.2) + R"(, "type": "keydown", "key": "l"}, {"time": )" + at(7.3) + R"(, "type": "keyup", "key": "l"},
        {"time": )" + at(8.0) + R"(, "type": "screenshot", "file": ")" + dir + R"(/list.png"},
        {"time": )" + at(8.2) + R"(, "type": "keydown", "key": "m"}, {"time": )" + at(8.3) + R"(, "type": "keyup", "key": "m"},
        {"time": )" + at(8.6) + R"(, "type": "keydown", "key": "space"}, {"time": )" + at(8.7) + R"(, "type": "keyup", "key": "space"},
        {"time": )" + at(9.2) + R"(, "type": "screenshot", "file": ")" + dir + R"(/map.png"},
        {"time": )" + at(9.5) + R"(, "type": "move", "x": 828, "y": 33})" + FastClicks(kStart + 10.0, kStart + 60.0) +
                                                          AnswerTheSighting(kStart + 22.3) + R"(,
        {"time": )" + at(62.0) + R"(, "type": "screenshot", "file": ")" + dir + R"(/summary.png"},
        {"time": )" + at(62.5) + R"(, "type": "move", "x": 640, "y": 595},
        {"time": )" + at(62.6) + R"(, "type": "down", "x": 640, "y": 595}, {"time": )" + at(62.7) + R"(, "type": "up", "x": 640, "y": 595},
        {"time": )" + at(63.5) + R"(, "type": "keydown", "key": "return"}, {"time": )" + at(63.6) + R"(, "type": "keyup", "key": "return"},
        {"time": )" + at(65.0) + R"(, "type": "quit"}])");
    const Outcome o = Shell(WindowApp(dir + "/home") + " play --window --verbose --seconds 82 --input '" + input + "'");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("MissionManager: mission "), std::string::npos) << "the demo did not end";
    EXPECT_NE(o.output.find("ran scene 'menu'"), std::string::npos) << o.output.substr(o.output.size() - 2000);

    DemoReference ref;
    engine::GameObject::Find("Hud/Views")->GetComponent<game::HudViewSwitcher>()->ShowList();
    ref.engine.Step();
    const auto load = [&](const char* name) {
        engine::Result<engine::Texture2D> shot = engine::Texture2D::LoadFromFile(dir + "/" + name);
        EXPECT_TRUE(shot) << name << ": " << shot.error();
        return shot ? std::move(*shot) : engine::Texture2D(1, 1);
    };
    const engine::GameObject& landing = engine::GameObject::Find("Hud/Map points/Panel/Rows")->transform().GetChild(0).gameObject();
    const engine::Color32 landingColour(landing.GetComponent<engine::ui::Image>()->color);
    const auto near = [](engine::Color32 colour) {
        return [colour](engine::Color32 c) { return Near(c, colour, 12); };
    };
    const engine::Texture2D list = load("list.png");
    const engine::Texture2D map = load("map.png");
    EXPECT_GT(Share(list, RectOf(&landing), near(landingColour)), 0.5f) << "the list key opens the list";
    EXPECT_LT(Share(map, RectOf(&landing), near(landingColour)), 0.1f) << "the map key closes it";
    const engine::Color32 lit(FindAny("Hud/Clock/Normal/On")->GetComponent<engine::ui::Image>()->color);
    engine::ScreenRect fastOn = RectOf("Hud/Clock/Normal/On");
    fastOn.x += RectOf("Hud/Clock/Fast").x - RectOf("Hud/Clock/Normal").x;
    EXPECT_GT(Share(map, fastOn, near(lit), 0), 0.8f) << "the speed key runs the clock fast";
    FindAny("Hud/Summary/Panel")->SetActive(true);
    EXPECT_GT(Share(load("summary.png"), RectOf("Hud/Summary/Panel"), near({15, 20, 15, 255})), 0.5f);
}

// A new player's win, from the menu through the loading screen: the keys give Alpha 1-1 the
// bridge (Compose, the unit, Movement, Move to point, the point picker stepped to the bridge,
// Return) and Sierra 4 the crossroads, the >> button is clicked after each order and every two
// seconds while the platoon walks and holds, and the sighting is answered from the console. The
// demo is won at fast speed, and the four screenshots (the start, the composer, the bridge and the
// summary) are written.
TEST_F(Window, ANewPlayerWinsTheDemoAtFastSpeedFromTheLoadingScreen) {
    const std::string dir = tmp.str();
    constexpr double kStart = 1.6 + 8.1;  // Start pressed, then the loading scene's clips
    std::vector<std::string> events;
    const auto click = [&](double t, int x, int y) {
        events.push_back(fmt::format(R"({{"time": {0:.2f}, "type": "move", "x": {1}, "y": {2}}}, {{"time": {3:.2f}, "type": "down", "x": {1}, "y": {2}}}, {{"time": {4:.2f}, "type": "up", "x": {1}, "y": {2}}})",
                                     t, x, y, t + 0.05, t + 0.1));
    };
    const auto key = [&](double t, const char* name) {
        events.push_back(fmt::format(R"({{"time": {0:.2f}, "type": "keydown", "key": "{2}"}}, {{"time": {1:.2f}, "type": "keyup", "key": "{2}"}})",
                                     t, t + 0.1, name));
    };
    const auto shot = [&](double t, const char* name) {
        events.push_back(fmt::format(R"({{"time": {:.2f}, "type": "screenshot", "file": "{}/{}"}})", t, dir, name));
    };
    const std::pair<int, int> fast{828, 33};
    click(0.95, 640, 300);   // Missions
    click(1.25, 350, 178);   // the demo
    click(1.55, 770, 580);   // Start
    for (double t : {2.0, 3.0, 4.0, 5.0}) key(kStart + t, "return");  // the briefing and the loading screen
    shot(kStart + 5.6, "start.png");
    double t = kStart + 6.0;
    for (const char* k : {"c", "1", "1", "2", "2", "2", "2", "2"}) key(t += 0.3, k);
    shot(t += 0.3, "composer.png");
    key(t += 0.1, "return");
    click(t += 0.4, fast.first, fast.second);
    for (const char* k : {"c", "3", "1", "2", "2"}) key(t += 0.4, k);
    key(t += 0.3, "return");
    for (t += 0.4; t < kStart + 95.0; t += 2.0) click(t, fast.first, fast.second);
    shot(kStart + 30.0, "bridge.png");
    shot(kStart + 96.0, "summary.png");
    std::string input = "[";
    for (const std::string& e : events) input += (input.size() > 1 ? ", " : "") + e;
    input += fmt::format(R"(, {{"time": {:.2f}, "type": "quit"}}])", kStart + 98.0);
    const std::string script = tmp.Write("session.json", input);
    const std::string answer = tmp.Write("answer.txt", "answer 1\n");
    const Outcome o = Shell(WindowApp(dir + "/home") + " play --window --verbose --seed 1 --seconds 120 --input '" + script +
                            "' --commands '" + answer + "'");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("MissionManager: mission won"), std::string::npos) << o.output.substr(o.output.size() - 3000);
    const auto bridge = o.output.find("this is Command, break, move to bridge");
    ASSERT_NE(bridge, std::string::npos) << o.output;
    EXPECT_NE(o.output.find("this is Command, break, move to crossroads", bridge), std::string::npos) << o.output;
    for (const char* name : {"start.png", "composer.png", "bridge.png", "summary.png"})
        EXPECT_TRUE(engine::Texture2D::LoadFromFile(dir + "/" + name)) << name;
}

TEST_F(Window, AQuitFromTheWindowEndsThePlayAndTheSettingsAreWritten) {
    const std::string input = tmp.Write("quit.json", R"([{"time": 0.5, "type": "quit"}])");
    const Outcome o = Shell(WindowApp(tmp.str() + "/home") + " play --window --seconds 30 --input '" + input + "'");
    EXPECT_EQ(o.status, 0) << o.output;
    // The window opens on the menu, where the quit finds the player.
    EXPECT_NE(o.output.find("ran scene 'menu' for 0."), std::string::npos) << o.output;
    EXPECT_TRUE(fs::exists(tmp.str() + "/home/callsign.cfg"));
}

// The fraction of the sampled pixels of r that differ clearly between two screenshots.
float Changed(const engine::Texture2D& a, const engine::Texture2D& b, const engine::ScreenRect& r) {
    int all = 0;
    int changed = 0;
    for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.width) - 2; x += 2) {
        for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.height) - 2; y += 2) {
            ++all;
            changed += !Near(a.GetPixel32(x, 719 - y), b.GetPixel32(x, 719 - y), 24);
        }
    }
    return all ? static_cast<float>(changed) / static_cast<float>(all) : 0.0f;
}

// The training mission played to its last step in the window by the player's own actions, as the
// guide asks for them: the Compose button, Alpha 1-1's number key, Movement and Move to square,
// the Move tool and a tap on square 150-368, the Send button (the step is done when the order goes
// on the air, after the opening report), and the unit's answer. Each step is shown in its turn with
// its own clip, and a screenshot on each shows a picture playing and the step's own title; once the
// unit has answered, and not before, the guide says the training is complete.
TEST_F(Window, TheTrainingMissionIsPlayedThroughItsFiveStepsByThePlayersActions) {
    std::optional<engine::Vector2Int> square;
    engine::ScreenRect picture, title, done;
    {
        DemoReference reference;
        square = DemoReference::Pixel({2.1f, 0.0f, 1.7f});
        ASSERT_TRUE(engine::SceneManager::LoadScene("tutorial_mission"));
        reference.engine.Step();
        FindAny("Guide panel/Panel")->SetActive(true);
        FindAny("Guide panel/Panel/Done")->SetActive(true);
        reference.engine.Step();
        picture = RectOf("Guide panel/Panel/Video");
        title = RectOf("Guide panel/Panel/Title");
        done = RectOf("Guide panel/Panel/Done");
    }
    ASSERT_TRUE(square);
    const std::string dir = tmp.str();
    const int sx = square->x, sy = 720 - 1 - square->y;
    const auto shot = [&](double t, int step) {
        return fmt::format(R"({{"time": {:.1f}, "type": "screenshot", "file": "{}/step{}.png"}},)", t, dir, step);
    };
    const auto click = [](double t, int x, int y) {
        return fmt::format(R"({{"time": {0:.2f}, "type": "move", "x": {1}, "y": {2}}}, {{"time": {3:.2f}, "type": "down", "x": {1}, "y": {2}}},
            {{"time": {4:.2f}, "type": "up", "x": {1}, "y": {2}}},)", t, x, y, t + 0.05, t + 0.1);
    };
    const auto key = [](double t) {
        return fmt::format(R"({{"time": {:.1f}, "type": "keydown", "key": "1"}}, {{"time": {:.1f}, "type": "keyup", "key": "1"}},)", t, t + 0.1);
    };
    const std::string input = tmp.Write("training.json", "[" + shot(1.8, 0) + click(2.0, 1005, 674) + shot(2.8, 1) + key(3.0) +
                                                             shot(3.8, 2) + key(4.0) + key(4.5) + click(4.7, 1095, 29) +
                                                             click(5.0, sx, sy) + shot(5.8, 3) + click(6.0, 1205, 674) +
                                                             shot(12.5, 4) + R"({"time": 13.0, "type": "move", "x": 640, "y": 360}])");
    const Outcome o = Shell(WindowApp(dir) + " run tutorial_mission --window --seconds 30 --seed 2 --input '" + input +
                            "' --screenshot '" + dir + "/done.png'");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("picked 150-368"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("this is Alpha one one, break, Roger, moving to 150-368"), std::string::npos) << o.output;
    // Each step comes in its turn, with its own clip, once.
    std::size_t at = 0;
    for (int k = 0; k < 5; ++k) {
        const std::string line = fmt::format("GuidePanel: step {} with the clip 'video/tutorial_{}.webm'", k, k);
        const std::size_t found = o.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << o.output;
        EXPECT_EQ(o.output.find(line, found + 1), std::string::npos) << line << " twice";
        at = found;
    }

    const auto load = [&](const std::string& name) {
        engine::Result<engine::Texture2D> png = engine::Texture2D::LoadFromFile(dir + "/" + name);
        EXPECT_TRUE(png) << name << ": " << png.error();
        return png ? std::move(*png) : engine::Texture2D(1, 1);
    };
    const auto lit = [](engine::Color32 c) { return c.r + c.g + c.b > 120; };
    const auto light = [](engine::Color32 c) { return c.r > 200 && c.g > 200 && c.b > 180; };
    std::vector<engine::Texture2D> steps;
    for (int k = 0; k < 5; ++k) {
        steps.push_back(load("step" + std::to_string(k) + ".png"));
        EXPECT_GT(Share(steps.back(), picture, lit), 0.2f) << "step " << k << " shows its clip";
        EXPECT_GT(Share(steps.back(), title, light, 0), 0.01f) << "step " << k << " shows its title";
        if (k > 0) {
            EXPECT_GT(Changed(steps[k - 1], steps[k], title), 0.02f) << "step " << k << " shows its own title";
        }
    }
    EXPECT_LT(Share(steps[4], done, [](engine::Color32 c) { return Near(c, {26, 77, 31, 255}, 30); }), 0.1f)
        << "not complete before the unit has answered";
    EXPECT_GT(Share(load("done.png"), done, [](engine::Color32 c) { return Near(c, {26, 77, 31, 255}, 30); }), 0.4f)
        << "the training is complete";
}

class Presentation : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kApp)) GTEST_SKIP() << "callsign is not built";
    }
    testing_support::TempDir tmp;
};

TEST_F(Presentation, WithoutADisplayWindowFailsAndPlayGoesOnHeadless) {
    const Outcome window = Shell("env -u DISPLAY " + App(tmp.str()) + " run boot --window");
    EXPECT_EQ(window.status, 1);
    EXPECT_EQ(Lines(window.output), 1) << window.output;
    EXPECT_NE(window.output.find("--window"), std::string::npos) << window.output;

    const Outcome play = Shell("env -u DISPLAY " + App(tmp.str()) + " play --seconds 1");
    EXPECT_EQ(play.status, 0) << play.output;
    EXPECT_NE(play.output.find("playing headless"), std::string::npos) << play.output;

    // Headless screenshots are blank pictures of the display's size.
    const Outcome shot = Shell(App(tmp.str()) + " run boot --headless --screenshot '" + tmp.str() + "/blank.png'");
    EXPECT_EQ(shot.status, 0) << shot.output;
    engine::Result<engine::Texture2D> blank = engine::Texture2D::LoadFromFile(tmp.str() + "/blank.png");
    ASSERT_TRUE(blank) << blank.error();
    EXPECT_EQ(blank->width(), 1280);
    EXPECT_EQ(blank->GetPixel32(10, 10), (engine::Color32{0, 0, 0, 255}));
    const Outcome unwritable = Shell(App(tmp.str()) + " run boot --screenshot '" + tmp.str() + "/no/such/dir/x.png'");
    EXPECT_EQ(unwritable.status, 1) << unwritable.output;
}

TEST_F(Presentation, ABadInputFileGivesOneLineNamingThePlace) {
    struct Case {
        const char* text;
        const char* place;
    } cases[] = {
        {"[{\"time\": 1, \"type\": \"quit\"},\n {\"time\": }]", ":2:"},
        {R"([{"time": 1, "type": "quit"}, {"time": 2, "type": "jump"}])", "input event 2"},
        {R"([{"time": 1, "type": "keydown", "key": "hyper"}])", "unknown key 'hyper'"},
        {R"([{"type": "move", "x": 1, "y": 2}])", "'time' is missing"},
        {R"([{"time": 1, "type": "down", "x": 1}])", "'y' is missing"},
        {R"({"time": 1})", "list"},
        {R"([{"time": 1, "type": "touchdown", "x": 1, "y": 1, "finger": -3}])", "'finger'"},
        {R"([{"time": 1, "type": "screenshot"}])", "'file'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string input = tmp.Write("input.json", c.text);
        const Outcome o = Shell(App(tmp.str()) + " run boot --input '" + input + "'");
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(Lines(o.output), 1) << o.output;
        EXPECT_NE(o.output.find(c.place), std::string::npos) << o.output;
        EXPECT_NE(o.output.find("input.json"), std::string::npos) << o.output;
    }
    const Outcome missing = Shell(App(tmp.str()) + " run boot --input '" + tmp.str() + "/none.json'");
    EXPECT_EQ(missing.status, 2) << missing.output;
}

}  // namespace

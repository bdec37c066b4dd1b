// Keyboard use of the UI: the focus order (the layout's, or explicit neighbours), Tab and the
// arrows, Return and Space on the focused control, Escape on the top screen, the focus frame,
// and the pointer taking the focus back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/servers/input.h"
#include "platform/servers/servers.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_screen.h"

namespace engine::ui {
namespace {

// A game key binding on Escape (as the pause key is): counts the frames it sees the key go down.
struct EscapeBinding : Behaviour {
    int seen = 0;
    void Update() override { seen += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0; }
};

class Keyboard : public ::testing::Test {
protected:
    Engine engine;
    GameObject& canvas = GameObject::Create("Canvas");
    Keyboard() { canvas.AddComponent<Canvas>(); }

    // A control's object: a 200 x 40 element at the given height from the top, with an image.
    GameObject& Element(const std::string& name, GameObject& parent, float top) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetParent(&parent.transform());
        auto& rect = go.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
        rect.anchoredPosition = {100, -top};
        rect.sizeDelta = {200, 40};
        go.AddComponent<Image>();
        return go;
    }
    static InputEvent MakeEvent(InputEventKind kind, KeyCode key = KeyCode::None, Vector2 at = {}) {
        InputEvent e;
        e.kind = kind;
        e.key = key;
        e.position = at;
        return e;
    }
    void Key(KeyCode key, bool shift = false) {
        InputServer& input = Servers::Current().input();
        if (shift) input.Push(MakeEvent(InputEventKind::KeyDown, KeyCode::LeftShift));
        input.Push(MakeEvent(InputEventKind::KeyDown, key));
        engine.Step();
        input.Push(MakeEvent(InputEventKind::KeyUp, key));
        if (shift) input.Push(MakeEvent(InputEventKind::KeyUp, KeyCode::LeftShift));
        engine.Step();
    }
    std::string Focus() const {
        Selectable* s = EventSystem::keyboardFocus();
        return s ? s->gameObject().name() : "none";
    }
};

TEST_F(Keyboard, TabAndTheArrowsFollowTheLayoutOrderAndReturnOrSpaceUseTheFocusedControl) {
    int pressed = 0;
    Element("Start", canvas, 100).AddComponent<Button>().onClick.AddListener([&] { ++pressed; });
    auto& toggle = Element("Sound", canvas, 150).AddComponent<Toggle>();
    auto& slider = Element("Volume", canvas, 200).AddComponent<Slider>();
    Element("Hidden", canvas, 250).AddComponent<Button>().gameObject().SetActive(false);
    Element("Locked", canvas, 300).AddComponent<Button>().interactable = false;
    auto& dropdown = Element("Language", canvas, 350).AddComponent<Dropdown>();
    dropdown.AddOptions({"English", "Polski"});
    engine.Step();

    // Without keyboard focus, arrows and Return do nothing outside a screen.
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    EXPECT_EQ(Focus(), "none");
    EXPECT_EQ(pressed, 0);

    Key(KeyCode::Tab);
    EXPECT_EQ(Focus(), "Start");
    Key(KeyCode::Return);
    EXPECT_EQ(pressed, 1);
    Key(KeyCode::Tab);
    EXPECT_EQ(Focus(), "Sound");
    Key(KeyCode::Space);
    EXPECT_FALSE(toggle.isOn());
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focus(), "Volume");
    // The slider keeps Left and Right for its value; Tab still moves on.
    Key(KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(slider.value(), 0.1f);
    EXPECT_EQ(Focus(), "Volume");
    Key(KeyCode::Tab);
    EXPECT_EQ(Focus(), "Language") << "inactive and locked controls are passed over";
    Key(KeyCode::Return);
    EXPECT_EQ(dropdown.value(), 1);
    Key(KeyCode::Tab);
    EXPECT_EQ(Focus(), "Start") << "past the end, the first again";
    Key(KeyCode::Tab, true);
    EXPECT_EQ(Focus(), "Language");
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Focus(), "Volume");
}

TEST_F(Keyboard, ExplicitNeighboursWinOverTheLayoutAndNoneIsNeverFocused) {
    auto& a = Element("A", canvas, 100).AddComponent<Button>();
    Element("B", canvas, 150).AddComponent<Button>().navigation.mode = Navigation::Mode::None;
    auto& c = Element("C", canvas, 200).AddComponent<Button>();
    auto& d = Element("D", canvas, 250).AddComponent<Button>();
    a.navigation.mode = Navigation::Mode::Explicit;
    a.navigation.selectOnDown = &d;
    a.navigation.selectOnRight = &c;
    engine.Step();
    Key(KeyCode::Tab);
    EXPECT_EQ(Focus(), "A");
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focus(), "D");
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focus(), "A") << "D follows the layout, which wraps past B";
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Focus(), "C");
    EventSystem::SetKeyboardFocus(&a);
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Focus(), "A") << "no neighbour set upwards: the focus stays";
}

TEST_F(Keyboard, TheTopScreenKeepsTheFocusStartsAtItsFirstControlAndTakesEscape) {
    int behind = 0;
    Element("Behind", canvas, 100).AddComponent<Button>().onClick.AddListener([&] { ++behind; });
    GameObject& panel = GameObject::Create("Settings");
    panel.transform().SetParent(&canvas.transform());
    auto& screen = panel.AddComponent<UiScreen>();
    int back = 0;
    screen.onBack.AddListener([&] { ++back; });
    Element("Quality", panel, 200).AddComponent<Button>();
    auto& resolution = Element("Resolution", panel, 250).AddComponent<Button>();
    screen.firstSelected = &resolution;
    auto& binding = GameObject::Create("Keys").AddComponent<EscapeBinding>();
    engine.Step();

    // On a screen the first arrow key already focuses.
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focus(), "Resolution");
    Key(KeyCode::Tab);
    EXPECT_EQ(Focus(), "Quality") << "the button behind the screen is out of reach";
    Key(KeyCode::Tab);
    EXPECT_EQ(Focus(), "Resolution");
    Key(KeyCode::Escape);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(binding.seen, 0) << "the screen took Escape: the game's binding does not act on it as well";

    // The screen closed, the focus can go behind it again.
    panel.SetActive(false);
    Key(KeyCode::Tab);
    EXPECT_EQ(Focus(), "Behind");
    Key(KeyCode::Escape);
    EXPECT_EQ(back, 1) << "no screen shown";
    EXPECT_EQ(binding.seen, 1) << "without a screen the key is the game's";
}

TEST_F(Keyboard, TheFocusedControlIsFramedUntilThePointerTakesTheFocusBack) {
    Element("First", canvas, 100).AddComponent<Button>();
    int clicked = 0;
    Element("Second", canvas, 200).AddComponent<Button>().onClick.AddListener([&] { ++clicked; });
    engine.Step();
    EXPECT_FALSE(EventSystem::FocusFrame(Servers::Current().LayoutUi()));
    Key(KeyCode::Tab);
    const std::optional<ScreenRect> frame = EventSystem::FocusFrame(Servers::Current().LayoutUi());
    ASSERT_TRUE(frame);
    EXPECT_FLOAT_EQ(frame->x, 100);
    EXPECT_FLOAT_EQ(frame->y, 100);
    EXPECT_FLOAT_EQ(frame->width, 200);
    // The frame is drawn: four more rectangles than the two buttons.
    Servers::Current().Draw();
    EXPECT_EQ(Servers::Current().canvas().lastFrame().rects, 6);

    // A click on the second button selects it for the pointer: no frame, and Return is free for
    // whatever the game binds to it.
    InputServer& input = Servers::Current().input();
    const Vector2 at{200, 720 - 220};
    input.Push(MakeEvent(InputEventKind::PointerMove, KeyCode::None, at));
    input.Push(MakeEvent(InputEventKind::PointerDown, KeyCode::None, at));
    input.Push(MakeEvent(InputEventKind::PointerUp, KeyCode::None, at));
    engine.Step();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(Focus(), "none");
    EXPECT_FALSE(EventSystem::FocusFrame(Servers::Current().LayoutUi()));
    Key(KeyCode::Return);
    EXPECT_EQ(clicked, 1);
}

TEST_F(Keyboard, AFieldTakesTheTypingOnceFocusedAndKeepsTheArrowsAndReturnForItself) {
    GameObject& go = Element("Name", canvas, 100);
    auto& field = go.AddComponent<InputField>();
    std::vector<std::string> submitted;
    field.onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });
    Element("Ok", canvas, 200).AddComponent<Button>();
    engine.Step();
    Key(KeyCode::Tab);
    EXPECT_TRUE(field.isFocused());
    InputEvent typed = MakeEvent(InputEventKind::Text);
    typed.text = "a b";
    Servers::Current().input().Push(typed);
    Key(KeyCode::DownArrow);
    EXPECT_EQ(field.text(), "a b");
    EXPECT_TRUE(field.isFocused()) << "arrows stay with the field while it is edited";
    Key(KeyCode::Return);
    EXPECT_EQ(submitted, (std::vector<std::string>{"a b"}));
    EXPECT_FALSE(field.isFocused());
    // Tab leaves a field being edited for the next control.
    Key(KeyCode::Tab);
    EXPECT_TRUE(field.isFocused());
    Key(KeyCode::Tab);
    EXPECT_EQ(Focus(), "Ok");
    EXPECT_FALSE(field.isFocused());
}

}  // namespace
}  // namespace engine::ui

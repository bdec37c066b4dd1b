/*
 * Checks how a channel delivers a raise to its listeners: last registered first, with listeners
 * switched off mid-raise, registered twice or destroyed, and with channels bound from scene files.
 * The fixture holds one channel and one journal; Listen makes listeners that write into the
 * journal, so who reacted, how often and in what order can be compared as one list of strings.
 * Tests that need several rounds clear the journal between raises.
 */
#include <gtest/gtest.h>

#include "app/register_game_types.h"
#include "foundation/event_channel_listener.h"
#include "foundation/vellrh_event.h"
#include "platform/core/asset.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

class EventChannels : public ::testing::Test {
protected:
    EventChannels() : channel(std::make_shared<VellrhEvent>()) { channel->name = "onQuit"; }

    // A listener on its own object that writes its label to the journal on every reaction.
    EventChannelListener& Listen(const std::string& label) {
        engine::GameObject& go = engine::GameObject::Create(label);
        // Nothing here calls Register: the listener enters the channel's list when its object
        // becomes active. The object stays inactive until the channel is set, or it would wake
        // with no channel to register with.
        go.SetActive(false);
        auto& l = go.AddComponent<EventChannelListener>();
        l.channel = channel;
        l.response.AddListener([this, label] { journal.push_back(label); });
        l.responseText.AddListener([this, label](const std::string& t) { journal.push_back(label + ":" + t); });
        go.SetActive(true);
        return l;
    }

    // Declared first, so it is built before the channel and torn down after the channel and the
    // journal.
    engine::Engine engine;
    std::shared_ptr<VellrhEvent> channel;
    std::vector<std::string> journal;
};

TEST_F(EventChannels, RaiseCallsLastRegisteredFirst) {
    Listen("A");
    Listen("B");
    Listen("C");
    channel->Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(EventChannels, TextRaiseInvokesResponseThenTextEvent) {
    Listen("A");
    channel->RaiseWith("over");
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "A:over"}));
}

TEST_F(EventChannels, UnregisteringDuringARaiseNeverRepeatsOrSkips) {
    // Each case: which listener reacts by disabling which object.
    struct Case {
        // The numbers are positions in registration order: 0 is A, 1 is B, 2 is C. A raise runs
        // from 2 down to 0, so "earlier" and "later" mean registered earlier or later, not called.
        const char* name;
        int reactor;
        std::vector<int> disables;
        std::vector<std::string> expected;
    };
    // In "earlier one", C runs first and disables A, which is then never reached: C, B. In "later
    // one", A runs last and disables C, which has already reacted, so all three stay in the
    // journal.
    const std::vector<Case> cases = {
        {"self", 1, {1}, {"C", "B", "A"}},
        {"earlier one", 2, {0}, {"C", "B"}},
        {"later one", 0, {2}, {"C", "B", "A"}},
        {"everyone", 2, {0, 1, 2}, {"C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        channel->listeners.clear();
        journal.clear();
        std::vector<EventChannelListener*> ls{&Listen("A"), &Listen("B"), &Listen("C")};
        std::vector<engine::GameObject*> objects;
        for (auto* l : ls) objects.push_back(&l->gameObject());
        // The lambda refers to this round's case and object list, so the objects have to be
        // destroyed before the round ends.
        ls[static_cast<std::size_t>(c.reactor)]->response.AddListener([&] {
            for (int d : c.disables) objects[static_cast<std::size_t>(d)]->SetActive(false);
        });
        channel->Raise();
        EXPECT_EQ(journal, c.expected);
        for (auto* o : objects) engine::DestroyImmediate(*o);
    }
}

TEST_F(EventChannels, DoubleRegistrationReactsTwiceUntilOneIsRemoved) {
    // Listen has registered it once already, so the explicit Register makes a second entry. Each
    // Unregister takes out one entry: two reactions, then one, then none.
    EventChannelListener& a = Listen("A");
    channel->Register(a);
    channel->Raise();
    EXPECT_EQ(journal.size(), 2u);
    channel->Unregister(a);
    journal.clear();
    channel->Raise();
    EXPECT_EQ(journal.size(), 1u);
    channel->Unregister(a);
    channel->Unregister(a);  // not registered: nothing
    journal.clear();
    channel->Raise();
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventChannels, DestroyedListenerIsLoggedAndDroppedNeverCalled) {
    EventChannelListener& a = Listen("A");
    Listen("B");
    // Simulate a listener lost without OnDisable: re-register a second copy, then destroy.
    engine::GameObject& ghost = engine::GameObject::Create("Ghost");
    // This listener has no channel of its own, so its destruction cannot take it off the list and
    // a dead entry stays behind.
    auto& g = ghost.AddComponent<EventChannelListener>();
    channel->Register(g);
    engine::DestroyImmediate(ghost);
    engine::LogCapture capture;
    // The dead entry was registered last and is reached first. B and A still react after it, and
    // the list shrinks from three entries to two.
    channel->Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, {"onQuit"}));
    EXPECT_EQ(channel->listeners.size(), 2u);
    (void)a;
}

TEST_F(EventChannels, SceneFilesBindChannelsAndRaiseThemFromDesignerEvents) {
    testing_support::TempDir dir;
    // The data path and the type names have to be in place before LoadScene, which resolves both
    // the asset files and the component types named in the JSON.
    engine.SetDataPath(dir.str());
    RegisterGameTypes();
    dir.Write("assets/events/quit.json", R"({"type": "VellrhEvent"})");
    dir.Write("assets/events/click.json", R"({"type": "VellrhEvent"})");
    // The button listens to "click" and answers by raising "quit" with 3.
    dir.Write("scenes/s.json", R"({"objects": [
        {"name": "Listener", "components": [ {"type": "EventChannelListener", "channel": "events/quit"} ]},
        {"name": "Button", "components": [ {"type": "EventChannelListener", "channel": "events/click",
           "response": [ {"asset": "events/quit", "hook": "RaiseInt", "arg": 3} ]} ]} ]})");
    ASSERT_TRUE(engine::SceneManager::LoadScene("s"));
    // Loading after the scene gives the same channel object the scene bound, which is why the
    // listener from the scene shows up in its list.
    auto quit = engine::Assets().Load<VellrhEvent>("events/quit");
    auto click = engine::Assets().Load<VellrhEvent>("events/click");
    ASSERT_TRUE(quit && click);
    EXPECT_EQ(quit->listeners.size(), 1u);
    int got = 0;
    engine::GameObject::Find("Listener")->GetComponent<EventChannelListener>()->responseInt.AddListener(
        [&](int v) { got = v; });
    // The path is click, then the button's response, then RaiseInt(3) on quit, then responseInt of
    // the object named Listener, which stores 3 in got.
    click->Raise();
    EXPECT_EQ(got, 3);
}

}  // namespace
}  // namespace game

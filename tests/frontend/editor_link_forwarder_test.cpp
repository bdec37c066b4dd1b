/*
 * Builds small scenes by hand, steps the engine and reads back what two components did: one ties
 * an editor object to the transform of a map token on the same object, the other hands pointer
 * events on to a button beside it.
 */
#include <gtest/gtest.h>

#include "editor/editor_object.h"
#include "frontend/component_forwarder.h"
#include "frontend/editor_object_link.h"
#include "mission/map_token.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

namespace game {
namespace {

using engine::GameObject;

TEST(EditorObjectLink, LinksTheEditorObjectToAMapTokensTransformOnly) {
    engine::Engine engine;
    struct Case {
        bool editorObject, token, linked;
    };
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        GameObject& placed = GameObject::Create("Placed");
        // Stays null in the case without an editor object; that case has nothing to read back and
        // passes if the step runs through.
        EditorObject* object = c.editorObject ? &placed.AddComponent<EditorObject>() : nullptr;
        if (c.token) placed.AddComponent<MapToken>();
        placed.AddComponent<EditorObjectLink>();
        engine.Step();
        if (object) {
            EXPECT_EQ(object->linkedTransform.get(), c.linked ? &placed.transform() : nullptr);
        }
    }
}

TEST(ComponentForwarder, HandsPointerEventsToTheButtonOnItsObject) {
    engine::Engine engine;
    GameObject& withButton = GameObject::Create("With button");
    auto& button = withButton.AddComponent<engine::ui::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    auto& forwarder = withButton.AddComponent<ComponentForwarder>();
    auto& alone = GameObject::Create("Alone").AddComponent<ComponentForwarder>();
    engine.Step();
    const engine::ui::PointerEventData event;
    forwarder.ForwardPointerEnter(event);
    forwarder.ForwardPointerClick(event);
    // This object has no button, so the click must go nowhere: the count of 1 comes from the first
    // forwarder alone, and its pointer enter adds no click.
    alone.ForwardPointerClick(event);
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    forwarder.ForwardPointerClick(event);
    EXPECT_EQ(clicks, 1) << "the button's own rules apply";
}

}  // namespace
}  // namespace game

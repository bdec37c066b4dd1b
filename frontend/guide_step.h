// GuideStep: one step of a mission's tutorial guide, a child of the guide's GuideRoot object,
// linked to the steps before and after it. The guide panel (frontend/guide_panel.h) shows one
// step at a time; designer events call Complete when the player has done what the step asks,
// which moves the guide on to the next pending step.
//
// Flags: pending (still to do), shown (on the panel), locked (the step before shows no next
// button until this one has been shown once).
#pragma once

#include <memory>
#include <string>

#include "foundation/key_controller.h"
#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/video/video_clip.h"

namespace game {

class GuideStep : public engine::Behaviour {
public:
    // The text every entered event carries.
    static constexpr const char* kEnteredText = "-";

    int id = 0;
    engine::Ref<GuideStep> previous;
    engine::Ref<GuideStep> next;
    std::shared_ptr<TextObject> title;
    std::shared_ptr<KeyController> key;
    bool locked = false;
    bool pending = false;
    bool shown = false;
    engine::Event<std::string> onEntered;
    engine::Event<std::string> onCompleted;
    engine::Event<std::string> onLeftDone;
    engine::Event<std::string> onClosedPending;
    engine::Event<std::string> onLeftBackward;
    engine::Event<std::string> onLeftForward;
    std::shared_ptr<engine::VideoClip> video;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("previous", previous);
        v("next", next);
        v("title", title);
        v("key", key);
        v("locked", locked);
        v("pending", pending);
        v("shown", shown);
        v("onEntered", onEntered);
        v("onCompleted", onCompleted);
        v("onLeftDone", onLeftDone);
        v("onClosedPending", onClosedPending);
        v("onLeftBackward", onLeftBackward);
        v("onLeftForward", onLeftForward);
        v("video", video);
    }

    // From this step along the next links: the first pending step is entered (with pendingFlag
    // only when it is this step). Nothing when none follows.
    void OpenFirstPending(bool pendingFlag);
    // Shows and stores this step (GuidePanel::ShowAndStore): shown, unlocked, pending when
    // pendingFlag (else unchanged), then the entered event.
    void Enter(bool pendingFlag);
    // As Enter, shown without storing its id (GuidePanel::Display).
    void EnterWithoutStoring(bool pendingFlag);
    // Clears pending on every step before this one.
    void ClearEarlier();
    // Designer events: ClearEarlier, then OpenFirstPending(false).
    void RestartHere();
    // Designer events: the step is done. Nothing while not pending or with the guide off;
    // otherwise not pending, the next pending step opened when this one is on the panel, not
    // shown, and the completed event with the first-language title.
    void Complete();
    // The current display name of the key; empty without one.
    std::string GetKeyName() const;
    // Left forward while pending: not pending, and the left-done event.
    void LeaveDone();
    void LeaveForward();
    void LeaveBackward();
    // The guide closed on this step: the closed-pending event while pending (it stays pending).
    void ReportClosedPending();
    void SetPending(bool value) { pending = value; }
    bool GetPending() const { return pending; }
    void SetShown(bool value) { shown = value; }

private:
    std::string FirstTitle() const;
    void EnterWith(bool pendingFlag, bool store);
};

}  // namespace game

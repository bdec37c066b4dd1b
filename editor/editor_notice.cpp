/*
 * Shows one notice at a time by driving a single value, fade, through a tween sequence, with the
 * text's alpha following it. Awake registers the component as the static instance, which Confirm
 * and Warn look up; both end in Show, which replaces the running sequence with a new one.
 */
#include "editor/editor_notice.h"

namespace game {

void EditorNotice::Awake() {
    instance = this;
    sequence = engine::tween::Sequence::Create();
    SetFade(0.0f);
}

void EditorNotice::OnDestroy() {
    if (sequence) sequence->Kill();
    // Cleared only while it still names this object, so destroying an older notice does not drop a
    // newer one that has taken its place.
    if (instance.get() == this) instance = nullptr;
}

void EditorNotice::SetFade(float value) {
    fade = value;
    if (engine::ui::Text* t = text.get()) t->color.a = value;
}

void EditorNotice::Show(const std::string& notice, engine::Color colour) {
    if (engine::ui::Text* t = text.get()) {
        t->text = notice;
        t->color = colour;
        // The colour's own alpha is replaced by the current fade, so a notice that interrupts
        // another at 0.4 starts at 0.4 without a jump.
        t->color.a = fade;
    }
    if (engine::ui::Graphic* b = backdrop.get()) b->color = {0, 0, 0, 0};
    // The old sequence must stop first, or two would write fade at once.
    if (sequence) sequence->Kill();
    // The tween callbacks hold a Ref and test it, so one that runs after the component is gone
    // does nothing.
    const engine::Ref<EditorNotice> self(this);
    auto get = [self] { return self ? self->fade : 0.0f; };
    auto set = [self](float v) {
        if (self) self->SetFade(v);
    };
    sequence = engine::tween::Sequence::Create();
    sequence->Append(engine::tween::To(get, set, 1.0f, kFadeSeconds))
        .AppendInterval(kHoldSeconds)
        .Append(engine::tween::To(get, set, 0.0f, kFadeSeconds));
    sequence->SetTarget(*this);
}

void EditorNotice::Confirm(const std::string& notice) {
    if (EditorNotice* n = instance.get()) n->ShowConfirmation(notice);
}

void EditorNotice::Warn(const std::string& notice) {
    if (EditorNotice* n = instance.get()) n->ShowWarning(notice);
}

}  // namespace game

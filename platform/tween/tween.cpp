/*
 * Moves values over time from a list of playing tweens that a frame hook walks in the PostUpdate
 * phase. The builders go through Play, which lists the tween and installs the hook on first use;
 * each pass calls Advance, which leads through Goto to Begin (first run only) and then Apply with
 * the eased progress. A sequence is itself a listed tween: adding a child takes it off the list,
 * and the sequence's Apply moves it by Goto instead. Kill only sets a flag; the pass does the
 * removing.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <numbers>
#include <utility>

#include <fmt/format.h>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/engine_static.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace engine::tween {
namespace {

struct Driver {
    std::vector<TweenPtr> playing;
    bool safeMode = true;
    LogBehaviour log = LogBehaviour::ErrorsOnly;
    bool hooked = false;

    void Run() {
        const float dt = Time::deltaTime();
        // Tweens made during this pass wait for the next frame.
        std::vector<TweenPtr> now = playing;
        // Walking the copy also keeps the loop valid when a setter makes a tween or fills a
        // sequence, both of which change playing.
        for (const TweenPtr& t : now) {
            if (!t->IsActive()) continue;
            // With safe mode off an exception leaves Run at once: the later tweens miss this frame
            // and the tidying below is skipped.
            if (!safeMode) {
                t->Advance(dt);
                continue;
            }
            try {
                t->Advance(dt);
            } catch (const std::exception& e) {
                Debug::LogError(fmt::format("tween: {}; the tween is killed", e.what()));
                t->Kill();
            }
        }
        std::erase_if(playing, [](const TweenPtr& t) { return !t->IsActive() || t->IsComplete(); });
    }
};

EngineStatic<std::shared_ptr<Driver>> driverSlot;

Driver& TheDriver() {
    std::shared_ptr<Driver>& d = driverSlot.value();
    if (!d) d = std::make_shared<Driver>();
    if (!d->hooked) {
        d->hooked = true;
        // The hook holds the driver weakly, so it does not keep it alive and does nothing once the
        // driver is gone. A new driver starts with hooked false and installs its own.
        std::weak_ptr<Driver> weak = d;
        Engine::Current().AddFrameHook(FramePhase::PostUpdate, [weak] {
            if (auto live = weak.lock()) live->Run();
        });
    }
    return *d;
}

TweenPtr Play(TweenPtr t) {
    TheDriver().playing.push_back(t);
    return t;
}

template <class T>
class ValueTween : public Tween {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

protected:
    void Begin() override {
        from_ = get_();
        // With a start of 3 and an end of 2, a relative tween runs to 5, any other to 2.
        to_ = relative_ ? from_ + end_ : end_;
    }
    void Apply(float p, int loop) override {
        const T change = to_ - from_;
        // Incremental shifts the start by one whole change per finished loop: from 0 to 2, halfway
        // through loop 3, gives 6 + 1 = 7.
        const T base = loopType_ == LoopType::Incremental ? from_ + change * static_cast<float>(loop) : from_;
        set_(base + change * p);
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T end_;
    T from_{};
    T to_{};
};

class RotateTween : public Tween {
public:
    RotateTween(Transform& t, Vector3 euler, float duration) : Tween(duration), t_(&t), euler_(euler) {}

protected:
    void Begin() override {
        from_ = t_->rotation();
        to_ = relative_ ? from_ * Quaternion::Euler(euler_) : Quaternion::Euler(euler_);
    }
    void Apply(float p, int) override { t_->SetRotation(Quaternion::SlerpUnclamped(from_, to_, p)); }

private:
    Transform* t_;
    Vector3 euler_;
    Quaternion from_{};
    Quaternion to_{};
};

}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutSine:
            return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
    }
    return t;
}

Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    target_ = Ref<Object>(const_cast<Object&>(target));
    bound_ = true;
    return *this;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    // Endless loops are stored as a negative count, which must not reach the multiplication.
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

void Tween::Advance(float seconds) {
    // Stops at a completed tween, whereas Goto does not: that lets a sequence rewind children that
    // have already finished.
    if (killed_ || complete_) return;
    Goto(elapsed_ + seconds);
}

void Tween::Goto(float time) {
    if (killed_) return;
    // Must come before Begin and Apply: the transform tweens hold a bare pointer or reference,
    // which must not be used once the object is gone.
    if (bound_ && !target_) {
        killed_ = true;
        return;
    }
    if (!started_) {
        started_ = true;
        Begin();
    }
    elapsed_ = std::max(0.0f, time);
    const float total = Duration(true);
    // Shows the end at once and avoids dividing by zero below; an endless tween of no length never
    // completes.
    if (duration_ <= 0.0f) {
        Apply(Evaluate(ease_, 1.0f), 0);
        complete_ = loops_ >= 0;
        return;
    }
    int loop = 0;
    float local = 0.0f;
    // The end is shown as the last loop at full length, not as the start of one loop more. With
    // three loops of 2 s, time 5 is loop 2 at 1 s, and time 6 is loop 2 at 2 s.
    if (elapsed_ >= total) {
        loop = loops_ - 1;
        local = duration_;
        complete_ = true;
    } else {
        loop = static_cast<int>(std::floor(elapsed_ / duration_));
        local = elapsed_ - static_cast<float>(loop) * duration_;
        complete_ = false;
    }
    float p = local / duration_;
    // Odd loops run back along the same curve, as the flip comes before the easing. Two Yoyo loops
    // therefore finish at the start value.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) p = 1.0f - p;
    Apply(Evaluate(ease_, p), loop);
}

// The length is 0 until something is added, and a tween of no length completes and leaves the list
// on its first pass, so fill the sequence before the next one.
std::shared_ptr<Sequence> Sequence::Create() {
    std::shared_ptr<Sequence> s(new Sequence());
    Play(s);
    return s;
}

void Sequence::Add(float at, TweenPtr t) {
    if (!t) return;
    // The sequence plays it from now on.
    std::erase(TheDriver().playing, t);
    entries_.push_back({at, t});
    // The length only grows: in a 5 s sequence, a 2 s tween inserted at 1 leaves 5, at 4 makes it
    // 6.
    duration_ = std::max(duration_, at + t->Duration(true));
}

Sequence& Sequence::Append(TweenPtr t) {
    // Noted before Add moves the end: after appending 1 s and then 2 s, Join starts at 1. Insert
    // leaves this mark alone.
    lastAppendStart_ = duration_;
    Add(duration_, std::move(t));
    return *this;
}

Sequence& Sequence::Join(TweenPtr t) {
    Add(lastAppendStart_, std::move(t));
    return *this;
}

Sequence& Sequence::Insert(float at, TweenPtr t) {
    Add(at, std::move(t));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A Join after an interval starts with the gap, not after it.
    lastAppendStart_ = duration_;
    duration_ += std::max(0.0f, seconds);
    return *this;
}

void Sequence::Apply(float progress, int) {
    const float local = progress * duration_;
    const bool backwards = local < lastLocal_;
    lastLocal_ = local;
    auto show = [&](Entry& e) {
        // A child not yet due stays unstarted, so its Begin reads the value its predecessors have
        // left.
        if (!e.tween->started_ && local < e.start) return;
        // The clamp holds a passed child at its end and returns a started one to its beginning
        // when the timeline goes back before it.
        e.tween->Goto(std::clamp(local - e.start, 0.0f, e.tween->Duration(true)));
    };
    // Going back, later entries are shown first so that the earliest has the last word on a shared
    // value. With A at 0 to 1 and B at 1 to 2, a jump back to 0.5 must end on A's value, not B's
    // start.
    if (backwards) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) show(*it);
    } else {
        for (Entry& e : entries_) show(e);
    }
}

TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Play(std::make_shared<ValueTween<float>>(std::move(getter), std::move(setter), end, duration));
}

TweenPtr To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return Play(std::make_shared<ValueTween<Vector3>>(std::move(getter), std::move(setter), end, duration));
}

TweenPtr Move(Transform& t, Vector3 to, float duration) {
    TweenPtr tw = To([&t] { return t.position(); }, [&t](Vector3 p) { t.SetPosition(p); }, to, duration);
    tw->SetTarget(t.gameObject());
    return tw;
}

namespace {

// A tween of one axis of the world position, the other two as they are at each step.
TweenPtr MoveAxis(Transform& t, float Vector3::*axis, float to, float duration) {
    TweenPtr tw = To([&t, axis] { return t.position().*axis; },
                     [&t, axis](float v) {
                         // Read afresh at each step, so MoveX and MoveY can run on one transform
                         // together.
                         Vector3 p = t.position();
                         p.*axis = v;
                         t.SetPosition(p);
                     },
                     to, duration);
    tw->SetTarget(t.gameObject());
    return tw;
}

}  // namespace

TweenPtr MoveX(Transform& t, float to, float duration) { return MoveAxis(t, &Vector3::x, to, duration); }

TweenPtr MoveY(Transform& t, float to, float duration) { return MoveAxis(t, &Vector3::y, to, duration); }

TweenPtr Rotate(Transform& t, Vector3 euler, float duration) {
    TweenPtr tw = Play(std::make_shared<RotateTween>(t, euler, duration));
    tw->SetTarget(t.gameObject());
    return tw;
}

TweenPtr ScaleY(Transform& t, float to, float duration) {
    TweenPtr tw = To([&t] { return t.localScale().y; },
                     [&t](float y) {
                         Vector3 s = t.localScale();
                         s.y = y;
                         t.SetLocalScale(s);
                     },
                     to, duration);
    tw->SetTarget(t.gameObject());
    return tw;
}

void Tweens::Init(bool, bool useSafeMode, LogBehaviour log) {
    Driver& d = TheDriver();
    d.safeMode = useSafeMode;
    d.log = log;
}

int Tweens::PlayingCount() {
    int n = 0;
    // Killed and finished tweens stay listed until the next pass, hence the test. A sequence
    // counts as one, without its children.
    for (const TweenPtr& t : TheDriver().playing) n += t->IsActive() && !t->IsComplete() ? 1 : 0;
    return n;
}

void Tweens::KillAll() {
    // Marks without erasing, so the list keeps its shape while it is walked; children are not
    // marked but stop with their sequence.
    for (const TweenPtr& t : TheDriver().playing) t->Kill();
}

}  // namespace engine::tween

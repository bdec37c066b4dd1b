// The tween kit: values moved over time (props that bob, doors that swing), grouped into
// sequences. A tween is made playing: from the next frame on the kit moves it by the scaled frame
// time (nothing moves during a pause), through a frame hook of the current engine installed on
// first use. The start value is read when the tween first runs; a relative tween's end is the
// start plus the given change. Loops repeat the tween (-1 for ever): Restart jumps back, Yoyo
// plays back and forth, Incremental adds the change again on each loop. A tween bound to an
// object (SetTarget; the transform builders do it) is killed once the object is gone.
//
// A Sequence plays tweens on one timeline: Append puts one after what is there, Join starts one
// with the last appended one, Insert at a given time. A tween put into a sequence is played by
// the sequence only. A sequence loops as one tween does.
//
//     engine::tween::Tweens::Init(false, true, engine::tween::LogBehaviour::ErrorsOnly);
//     engine::tween::Move(prop, {-2, 2, 0}, 1.0f)->SetRelative().SetLoops(-1, engine::tween::LoopType::Yoyo);
//     auto s = engine::tween::Sequence::Create();
//     s->Append(engine::tween::MoveY(t, 2, 1)).Join(engine::tween::Rotate(t, {0, 135, 0}, 1));
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace engine {
class Transform;
}

namespace engine::tween {

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };
enum class Ease { Linear = 0, InOutQuad = 1, OutQuad = 2, InOutSine = 3 };
enum class LogBehaviour { Default = 0, Verbose = 1, ErrorsOnly = 2 };

float Evaluate(Ease ease, float t);

class Tween {
public:
    virtual ~Tween() = default;
    Tween& SetRelative(bool relative = true);
    // loops < 0 repeats for ever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease);
    Tween& SetTarget(const Object& target);
    // One loop's length, or all loops' (infinite for endless loops).
    float Duration(bool includeLoops = true) const;
    bool IsActive() const { return !killed_; }
    bool IsComplete() const { return complete_; }
    void Kill() { killed_ = true; }
    // Seconds played so far (loops included).
    float Elapsed() const { return elapsed_; }
    // Plays on by seconds (what the kit does each frame).
    void Advance(float seconds);
    // Shows the tween at a time of its whole timeline (loops included), starting it if need be.
    void Goto(float time);

protected:
    explicit Tween(float duration) : duration_(duration) {}
    // Reads the start value (once, the first time the tween runs).
    virtual void Begin() {}
    // Shows the tween at eased progress (0..1 of one loop) in the given loop.
    virtual void Apply(float progress, int loop) = 0;
    bool relative_ = false;
    LoopType loopType_ = LoopType::Restart;

private:
    friend class Sequence;
    float duration_;
    int loops_ = 1;
    Ease ease_ = Ease::Linear;
    float elapsed_ = 0.0f;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool bound_ = false;
    Ref<Object> target_;
};

using TweenPtr = std::shared_ptr<Tween>;

class Sequence : public Tween {
public:
    static std::shared_ptr<Sequence> Create();
    Sequence& Append(TweenPtr t);
    Sequence& Join(TweenPtr t);
    Sequence& Insert(float at, TweenPtr t);
    Sequence& AppendInterval(float seconds);

protected:
    Sequence() : Tween(0.0f) {}
    void Apply(float progress, int loop) override;

private:
    struct Entry {
        float start = 0.0f;
        TweenPtr tween;
    };
    void Add(float at, TweenPtr t);
    std::vector<Entry> entries_;
    float lastAppendStart_ = 0.0f;
    float lastLocal_ = 0.0f;
};

// A tween of a value read by getter and written by setter, to end over duration.
TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
TweenPtr To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
// Transform tweens, bound to the transform's object.
TweenPtr Move(Transform& t, Vector3 to, float duration);
TweenPtr MoveX(Transform& t, float to, float duration);
TweenPtr MoveY(Transform& t, float to, float duration);
// To the Euler angles, the fastest way round.
TweenPtr Rotate(Transform& t, Vector3 euler, float duration);
TweenPtr ScaleY(Transform& t, float to, float duration);

class Tweens {
public:
    // Sets the kit's options: recycling is not done (each tween is its own object) whatever the
    // flag says; safe mode kills a tween whose setter fails instead of letting the error out;
    // the log level is kept for the kit's messages.
    static void Init(bool recycleAllByDefault, bool useSafeMode, LogBehaviour log);
    // The tweens the kit plays now.
    static int PlayingCount();
    // Kills every tween the kit plays.
    static void KillAll();
};

}  // namespace engine::tween

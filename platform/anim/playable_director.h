// PlayableDirector: the timeline director model. It plays a timeline of duration seconds: while
// playing, its time moves on by the scaled frame time times its graph's root playable speed;
// at the end it holds (Hold), starts again (Loop) or stops and rewinds (None). The playable
// graph is valid from Play until Stop; its root playable (index 0) carries the speed that
// speed-syncing components set. onTime is raised with the time after every step, for whatever
// the timeline drives.
//
//     director.Play();
//     director.playableGraph().GetRootPlayable(0)->SetSpeed(2.0);   // twice as fast
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {

enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };

class Playable {
public:
    double GetSpeed() const { return speed_; }
    void SetSpeed(double speed) { speed_ = speed; }

private:
    double speed_ = 1.0;
};

class PlayableGraph {
public:
    bool IsValid() const { return valid_; }
    // The root playable of the index (only 0 exists); null when the graph is not valid.
    Playable* GetRootPlayable(int index) { return valid_ && index == 0 ? &root_ : nullptr; }

private:
    friend class PlayableDirector;
    bool valid_ = false;
    Playable root_;
};

class PlayableDirector : public Behaviour {
public:
    float duration = 1.0f;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
    bool playOnAwake = true;
    Event<float> onTime;

    template <class V>
    void Fields(V& v) {
        v("duration", duration);
        v("extrapolationMode", extrapolationMode);
        v("playOnAwake", playOnAwake);
        v("onTime", onTime);
    }

    void Play();
    void Pause() { playing_ = false; }
    // Stops, rewinds and lets the graph go.
    void Stop();
    bool playing() const { return playing_; }
    double time() const { return time_; }
    void SetTime(double t) { time_ = t; }
    PlayableGraph& playableGraph() { return graph_; }
    // Moves the time on by seconds of the graph's speed (what Update does with the frame time).
    void Advance(float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    PlayableGraph graph_;
    double time_ = 0.0;
    bool playing_ = false;
};

}  // namespace engine

/*
 * Moves a timeline's time on and reports it through onTime. Play makes the graph valid and leaves
 * the time alone, so it resumes after Pause, while Stop rewinds and resets the speed. Update feeds
 * Advance the frame time.
 */
#include "platform/anim/playable_director.h"

#include <cmath>

#include "platform/core/time.h"

namespace engine {

void PlayableDirector::Awake() {
    if (playOnAwake) Play();
}

void PlayableDirector::Play() {
    graph_.valid_ = true;
    playing_ = true;
}

void PlayableDirector::Stop() {
    playing_ = false;
    graph_.valid_ = false;
    graph_.root_.SetSpeed(1.0);
    time_ = 0.0;
}

void PlayableDirector::Advance(float seconds) {
    if (!playing_) return;
    time_ += static_cast<double>(seconds) * graph_.root_.GetSpeed();
    const double end = duration;
    if (time_ >= end) {
        switch (extrapolationMode) {
            case DirectorWrapMode::Loop:
                // Keeps the overshoot: with a duration of 2, 2.5 becomes 0.5.
                time_ = end > 0.0 ? std::fmod(time_, end) : 0.0;
                break;
            case DirectorWrapMode::Hold:
                time_ = end;
                break;
            case DirectorWrapMode::None:
                // Listeners get the end time before Stop rewinds it to 0.
                onTime.Invoke(static_cast<float>(end));
                Stop();
                return;
        }
    }
    if (time_ < 0.0) time_ = 0.0;
    onTime.Invoke(static_cast<float>(time_));
}

void PlayableDirector::Update() { Advance(Time::deltaTime()); }

}  // namespace engine

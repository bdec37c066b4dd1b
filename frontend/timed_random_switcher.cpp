/*
 * Adds game time to two counters each frame and, on request, swaps the active variant for a
 * randomly drawn other one. The swap itself is done in Switch, reached from Start, from
 * StartSecondCounter, or from StopSecondCounter by way of SwitchIfDue. The counters restart
 * separately: Switch zeroes the first, StartSecondCounter the second.
 */
#include "frontend/timed_random_switcher.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/mission_clock.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace game {

void TimedRandomSwitcher::Update() {
    Advance(engine::Time::deltaTime() * static_cast<float>(MissionClock::GetSpeed()));
}

void TimedRandomSwitcher::Advance(float step) {
    firstCounter = std::clamp(firstCounter + step, 0.0f, ceiling);
    if (secondRunning) secondCounter = std::clamp(secondCounter + step, 0.0f, ceiling);
}

void TimedRandomSwitcher::Switch() {
    engine::Debug::Log(fmt::format("TimedRandomSwitcher {}: switching", gameObject().path()));
    std::vector<int> others;
    // Indices are collected, not objects: with three variants and the second shown, others is {0,
    // 2}, and a draw of 1 gives currentIndex 2.
    for (std::size_t i = 0; i < variants.size(); ++i) {
        engine::GameObject* v = variants[i].get();
        if (v && v != current.get()) others.push_back(static_cast<int>(i));
    }
    // Leaving before anything is hidden keeps the shown variant on and firstCounter unchanged.
    if (others.empty()) return;
    if (engine::GameObject* shown = current.get()) shown->SetActive(false);
    currentIndex = others[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(others.size())))];
    current = variants[static_cast<std::size_t>(currentIndex)];
    current->SetActive(true);
    firstCounter = 0.0f;
}

void TimedRandomSwitcher::StartSecondCounter() {
    secondCounter = 0.0f;
    secondRunning = true;
    if (engine::GameObject* shown = current.get(); shown && shown->GetComponent<InstantSwitchMarker>()) Switch();
}

void TimedRandomSwitcher::StopSecondCounter() {
    secondRunning = false;
    SwitchIfDue();
}

void TimedRandomSwitcher::SwitchIfDue() {
    if (secondCounter >= secondLimit && firstCounter >= firstLimit) Switch();
}

}  // namespace game

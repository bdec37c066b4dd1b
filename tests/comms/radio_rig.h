// A small radio world on top of the units' rig: the airwaves hub with its settings, a radio panel
// that keeps what the hub lets through, and units of the player's side with real radio operators
// speaking fixture lines whose text is their field name and whose clip is named after it. The
// mission clock runs at game speed 1, so game seconds are frame seconds.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comms/airwaves_hub.h"
#include "comms/messages/aether_stats.h"
#include "comms/messages/operator_lines.h"
#include "comms/orders/order_handlers.h"
#include "comms/radio_message_composer.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "foundation/config_entity.h"
#include "foundation/mission_clock.h"
#include "platform/core/game_object.h"
#include "tests/units/unit_rig.h"

namespace game::testing {

// Keeps every message the hub passes instead of playing it; each counts as a playback begun
// unless silent is set.
class RecordingPanel : public RadioPanel {
public:
    std::vector<std::shared_ptr<RadioMessage>> played;
    bool silent = false;
    bool PlayMessage(std::shared_ptr<RadioMessage> message) override {
        played.push_back(std::move(message));
        return !silent;
    }
};

inline std::shared_ptr<ConfigEntity> FloatEntry(float value) {
    auto e = std::make_shared<ConfigEntity>();
    e->defaultFloat = e->currentFloat = value;
    return e;
}

inline std::shared_ptr<ConfigEntity> BoolEntry(bool value) {
    auto e = std::make_shared<ConfigEntity>();
    e->defaultBool = e->currentBool = value;
    return e;
}

// A line whose text is its name, with a half-second clip of that name.
inline std::shared_ptr<LineContainer> FixtureLine(const std::string& name) {
    auto line = std::make_shared<LineContainer>();
    line->name = name;
    line->SetText(0, name);
    auto clip = std::make_shared<engine::audio::AudioClip>();
    clip->name = name;
    clip->lengthSeconds = 0.5f;
    line->variants[0].clip = clip;
    return line;
}

// A command post composer on a new object with every line set to its fixture line.
inline RadioMessageComposer& FixtureComposer() {
    auto& composer = engine::GameObject::Create("Composer").AddComponent<RadioMessageComposer>();
    for (const std::string& name : RadioMessageComposer::LineFieldNames()) *composer.LineField(name) = FixtureLine(name);
    return composer;
}

// Every line field set: text = field name, a half-second clip of that name. Reply delay and send
// gap: 3 s.
inline std::shared_ptr<OperatorLines> FixtureLines() {
    auto lines = std::make_shared<OperatorLines>();
    lines->assetPath = "radio/fixture";
    for (const std::string& name : OperatorLines::LineFieldNames()) *lines->LineField(name) = FixtureLine(name);
    lines->replyDelayMin = FloatEntry(3.0f);
    lines->replyDelayMax = FloatEntry(3.0f);
    return lines;
}

// The texts of a message's tokens: a line's text, "sq:" and the square's label, "n:" and the
// number.
inline std::vector<std::string> Texts(const RadioMessage& m) {
    std::vector<std::string> out;
    for (const auto& t : m.tokens) {
        switch (t->type) {
            case TokenType::Word: out.push_back("sq:" + t->WordText()); break;
            case TokenType::Number: out.push_back("n:" + std::to_string(t->number)); break;
            default: out.push_back(t->text); break;
        }
    }
    return out;
}

struct RadioRig {
    UnitRig units{1};
    std::shared_ptr<AetherStats> aether = std::make_shared<AetherStats>();
    AirwavesHub* hub = nullptr;
    RecordingPanel* panel = nullptr;

    RadioRig() {
        // The operators answer orders through the handlers the game registers at start.
        RegisterOrderHandlers();
        aether->duplicateMemory = FloatEntry(300.0f);
        aether->signalStep = FloatEntry(0.35f);
        aether->signalSpread = FloatEntry(0.25f);
        aether->signalVariation = BoolEntry(false);
        hub = &engine::GameObject::Create("Hub").AddComponent<AirwavesHub>();
        hub->settings = aether;
        hub->Init();
        panel = &engine::GameObject::Create("Panel").AddComponent<RecordingPanel>();
        panel->radioOpen = true;
    }

    // A unit of the given side and team with a real operator speaking the fixture lines (or the
    // given ones), spawned (so initialised and, on side 0, registered); `equip` adds modules
    // (or tunes the stats) first.
    UnitParts Unit(const std::string& name, engine::Vector3 at, int side = 0, int team = 0,
                   std::shared_ptr<OperatorLines> lines = FixtureLines(),
                   const std::function<void(UnitParts&)>& equip = {}) {
        auto view = UnitRig::MakeView(0.8f, 1.4f, 2.5f);
        view->unitStats->side = side;
        view->unitStats->allegiance = team;
        view->unitStats->strength = 10;
        UnitParts p = units.MakeUnit(name, at, view, false);
        engine::DestroyImmediate(*p.radio);
        p.radio = nullptr;
        op = &p.object->AddComponent<RadioOperator>();
        op->lines = std::move(lines);
        if (equip) equip(p);
        p.unit->Spawn();
        return p;
    }
    // The operator of the last Unit.
    RadioOperator* op = nullptr;

    // Game time passes (frame by frame at speed 1).
    void Run(float seconds) { units.engine.StepSeconds(seconds); }
};

}  // namespace game::testing

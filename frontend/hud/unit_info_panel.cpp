/*
 * Turns the state of one unit into the texts and icons of its detail panel. Update runs a timer
 * and calls RefreshIfShown, which goes on to Refresh only while the panel is open and has a unit.
 * Refresh then reads the unit afresh and overwrites the elements one after another, using the
 * small helpers here for number formats, names and placeholders. Opening the panel only fills the
 * timer, so the reading itself is left to the next Update.
 */
#include "frontend/hud/unit_info_panel.h"

#include <array>

#include "comms/radio_operator.h"
#include "platform/core/time.h"
#include "platform/io/culture.h"
#include "units/fuel_unit.h"
#include "units/stamina_unit.h"
#include "units/unit_body.h"

namespace game {
namespace {

void Write(const engine::Ref<engine::ui::Text>& element, const std::string& value) {
    if (engine::ui::Text* t = element.get()) t->text = value;
}

// The panel's one fixed number format.
std::string Fixed(float value) { return engine::Culture::Current().Format(value, "F1"); }
// The plain text form of a float.
std::string Plain(float value) { return engine::Culture::Current().Format(value); }
// Yes-or-no values appear in the panel as the digits 1 and 0.
std::string Flag(bool value) { return value ? "1" : "0"; }

// Covers a name that was never assigned, so callers can pass any name field without testing it.
std::string NameOf(const std::shared_ptr<TextObject>& text) { return text ? text->GetText() : UnitInfoPanel::kPlaceholder; }

// An index outside the list and an empty entry inside it both give the placeholder, so a list
// shorter than the set of states does no harm.
std::string NameIn(const std::vector<std::shared_ptr<TextObject>>& names, int index) {
    if (index < 0 || index >= static_cast<int>(names.size())) return UnitInfoPanel::kPlaceholder;
    return NameOf(names[static_cast<std::size_t>(index)]);
}

// A unit as the radio knows it, or by its object's name when it has no radio.
std::string Callsign(const UnitController& u) {
    if (const UnitRadio* radio = u.GetRadio()) return radio->GetCallsign();
    return u.gameObject().name();
}

// Accepts null because a unit may have no target at the moment.
std::string TargetName(const UnitController* target) {
    return target ? Callsign(*target) : UnitInfoPanel::kPlaceholder;
}

}  // namespace

void UnitInfoPanel::Awake() {
    // A unit assigned beforehand is kept; the search upwards runs only when the field is empty.
    if (!unit) unit = gameObject().GetComponentInParent<UnitController>();
    refreshTimer = refreshInterval;
}

void UnitInfoPanel::Update() {
    // Time is added only on frames that do not refresh. With an interval of 0.5 and frames of 0.25
    // seconds, two frames fill the timer and the third refreshes and empties it.
    if (refreshTimer >= refreshInterval) {
        RefreshIfShown();
        refreshTimer = 0.0f;
    } else {
        refreshTimer += engine::Time::deltaTime();
    }
}

void UnitInfoPanel::Show() {
    engine::GameObject* root = panelRoot.get();
    if (!root) return;
    root->SetActive(true);
    refreshTimer = refreshInterval;
}

void UnitInfoPanel::Hide() {
    engine::GameObject* root = panelRoot.get();
    if (!root) return;
    // Raised before the panel is switched off, so listeners still find it active; hiding a closed
    // panel raises nothing.
    if (root->activeSelf()) onHidden.Invoke();
    root->SetActive(false);
}

void UnitInfoPanel::Toggle() {
    engine::GameObject* root = panelRoot.get();
    if (!root) return;
    if (root->activeSelf())
        root->SetActive(false);
    else
        Show();
}

void UnitInfoPanel::RefreshIfShown() {
    engine::GameObject* root = panelRoot.get();
    // A closed panel skips the whole reading of the unit, though its timer keeps running.
    if (root && root->activeSelf() && unit) Refresh();
}

std::string UnitInfoPanel::GetMovingText(int moving) const {
    if (moving == 0) return NameOf(haltedName);
    if (moving == 1) return NameOf(movingName);
    return kPlaceholder;
}

std::string UnitInfoPanel::GetCombatStateText(int state) const { return NameIn(combatStateNames, state); }
std::string UnitInfoPanel::GetEndStateText(int state) const { return NameIn(endStateNames, state); }
std::string UnitInfoPanel::GetModeText(int mode) const { return NameIn(fireModeNames, mode); }

void UnitInfoPanel::Refresh() {
    // Tested again because Refresh is public and can be called without RefreshIfShown.
    UnitController* target = unit.get();
    if (!target) return;
    UnitController& u = *target;
    const UnitRadio* radio = u.GetRadio();

    // A unit without a radio operator hears no order: its panel says so where the callsign goes.
    Write(callsignText, radio ? radio->GetCallsign() : u.gameObject().name() + kNoRadioSuffix);
    // The three parts are always written, so a state without a name shows as a dash between the
    // separators and the others keep their places.
    Write(stateText, GetMovingText(static_cast<int>(u.GetMoving())) + kStateSeparator +
                         GetCombatStateText(static_cast<int>(u.GetCombatState())) + kStateSeparator +
                         GetEndStateText(static_cast<int>(u.GetEndState())));
    Write(membersText, std::to_string(u.GetMembers()));
    Write(woundedText, std::to_string(u.GetWoundedCount()));
    Write(killedText, std::to_string(u.GetKilledCount()));
    Write(moraleText, Fixed(u.GetMorale()));
    Write(attackText, Fixed(u.GetFirepower()));
    Write(defenceText, Fixed(u.GetProtection()));
    RefreshSupply(u);
    Write(ammunitionText, Fixed(u.GetAmmo()));
    Write(fireModeText, GetModeText(u.GetModeValue()));
    Write(aiModeText, u.GetAiModeName());
    // The factor comes from the body, so a unit without one leaves this text as it was.
    if (const UnitBody* body = u.GetBody())
        Write(terrainText, u.GetTerrainName() + kValueOpen + Plain(body->GetTerrainFactor()) + kValueClose);
    Write(flankText, u.IsCaughtInCrossfire()
                         ? NameOf(flankedName) + kValueOpen + Fixed(u.GetCrossfireFactor()) + kValueClose
                         : NameOf(notFlankedName));

    // Targets and sightings are shown only for a unit with a radio; without one all three lines
    // get the placeholder, whatever the unit itself has in view.
    if (radio) {
        Write(engagementTargetText, TargetName(u.GetEngagementTarget()));
        Write(fireTargetText, TargetName(u.GetFireTarget()));
        const auto& observed = u.GetObservedUnits();
        std::string seen = kPlaceholder;
        // The list must be tested before front() is used. Three observed units give the first
        // one's callsign followed by the suffix, with no count.
        if (!observed.empty()) {
            seen = TargetName(observed.front().get());
            if (observed.size() > 1) seen += kSeveralSuffix;
        }
        Write(observedUnitsText, seen);
    } else {
        Write(engagementTargetText, kPlaceholder);
        Write(fireTargetText, kPlaceholder);
        Write(observedUnitsText, kPlaceholder);
    }

    Write(effectiveValueText, Fixed(u.GetEffectiveValue()));
    // Shows whether the unit is lost, as 1 or 0, and no coordinates.
    Write(positionText, Flag(u.IsLost()));
    Write(signalText, Plain(u.GetSignalLevel()));
    Write(combatValueText, Plain(u.GetCombatValue()));
    // The unit keeps no factor from its last comparison with another unit.
    Write(comparisonFactorText, kPlaceholder);
    Write(terrainFactorText, Plain(u.GetTerrainProtection()));
    const std::array<std::string, 8> ranges = u.GetStatusTexts();
    std::string joined;
    // The eight texts are joined in pairs, with a separator before each pair but the first: a, b,
    // c, d and so on become "ab, cd, ...". The step of two relies on an even array size, since i +
    // 1 is read as well.
    for (std::size_t i = 0; i < ranges.size(); i += 2) {
        if (i > 0) joined += kRangesSeparator;
        joined += ranges[i] + ranges[i + 1];
    }
    Write(rangesText, joined);
    Write(quietText, Flag(u.IsConcealed()));
}

// One text serves both stamina and fuel, and the icons tell which of the two it shows. The text
// and the stamina icon are required for either kind, while the fuel icon may be unset.
void UnitInfoPanel::RefreshSupply(const UnitController& u) {
    engine::ui::Text* text = supplyText.get();
    engine::GameObject* staminaOn = staminaIcon.get();
    if (!text || !staminaOn) return;
    engine::GameObject* fuelOn = fuelIcon.get();
    if (const StaminaUnit* s = u.GetStaminaUnit()) {
        staminaOn->SetActive(true);
        if (fuelOn) fuelOn->SetActive(false);
        text->text = Fixed(s->GetStamina());
    }
    // Checked second and not as an else, so fuel wins for a unit that has both; a unit with
    // neither leaves text and icons unchanged.
    if (const FuelUnit* f = u.GetFuelUnit()) {
        if (fuelOn) fuelOn->SetActive(true);
        staminaOn->SetActive(false);
        text->text = Fixed(f->GetFuel());
    }
}

}  // namespace game

// The three reports a player asks a unit for: its status (activity, casualties, supplies), the
// contacts it sees, and its combat situation. Each is a reply (priority 0, kind 5) phrased from
// the unit's state by thresholds and flags.
#include "comms/operator/report_builder.h"
#include "comms/radio_operator.h"
#include "foundation/config_entity.h"
#include "platform/core/vector.h"
#include "units/arty_unit.h"
#include "units/base_client_unit.h"
#include "units/fuel_unit.h"
#include "units/medic_unit.h"
#include "units/stamina_unit.h"
#include "units/transport_unit.h"
#include "units/transportable.h"
#include "units/unit_controller.h"

namespace game {

namespace {

using Message = std::shared_ptr<RadioMessage>;

// The two thresholds of the lines asset (each entry's default float; 0 without the entry).
struct Thresholds {
    // Pick tests upper first, so upper should not lie below lower: otherwise the medium line could
    // never be chosen.
    float upper = 0.0f;
    float lower = 0.0f;

    // With both entries missing, both thresholds are 0 and every value from 0 up reads as high.
    explicit Thresholds(const OperatorLines& lines)
        : upper(lines.upperThreshold ? lines.upperThreshold->defaultFloat : 0.0f),
          lower(lines.lowerThreshold ? lines.lowerThreshold->defaultFloat : 0.0f) {}

    // High at or above the upper threshold, medium at or above the lower one, else low.
    Line Pick(float value, Line high, Line medium, Line low) const {
        // With upper 0.6 and lower 0.3, a value of 0.6 is high, 0.45 medium and 0.29 low. A value
        // exactly on a threshold belongs to the higher band, which agrees with Crossed in the loss
        // reports: it fires only once the value is below the line.
        return value >= upper ? high : value >= lower ? medium : low;
    }
};

// A unit without stats counts as personnel, so the casualty lines have a wording for it too.
bool IsClass0(const UnitController& u) { return !u.GetStats() || u.GetStats()->GetClass() == UnitClass::Personnel; }

// A unit without the base client part never needs resupply.
bool NeedsResupply(const UnitController& u) { return u.GetBaseClientUnit() && u.GetBaseClientUnit()->NeedsResupply(); }

}  // namespace

// ---- Status ----

Message RadioOperator::BuildStatusReport() {
    // Without a lines asset the negative reply is null as well, so nothing is said in that case.
    if (!unit || !lines) return BuildNegativeReply();
    ReportBuilder b(*this, true);
    // The three parts share one builder and must run in this order: the first adds the header and
    // the last adds the closing. An unset line in any of them makes Build drop the whole report.
    BuildStatusActivity(b);
    BuildStatusCasualties(b);
    BuildStatusSupplies(b);
    return b.Build(MessagePriority::Normal, MessageKind::Generic, nullptr);
}

void RadioOperator::BuildStatusActivity(ReportBuilder& b) {
    if (!unit) return;
    UnitController& u = *unit;
    b.Header();
    // The tokens are moved into the phrase builder and come back extended, so the result has to be
    // assigned back or the header would be lost.
    b.tokens = AddMemberCount(std::move(b.tokens), &u, true);
    b.Add(&OperatorLines::breakLine);
    // Each return below ends only the activity part; casualties and supplies still follow. A
    // medic's patient comes before being lost, and both come before stance and combat.
    if (u.GetMedicUnit() && u.GetMedicUnit()->HasPatient()) return b.Add(&OperatorLines::treatmentStartedLine);
    if (u.IsLost()) return b.Add(&OperatorLines::positionUnknownLine);

    // Only these two stances are spoken, and they replace the usual intro line. The switch does
    // not end the activity, so what the unit is doing follows either way.
    switch (u.GetStance()) {
        case Stance::FallBack:
        case Stance::OpenFire:
            b.Add(&OperatorLines::stanceLine);
            b.Add(&OperatorLines::pauseLine);
            b.Add(u.GetStance() == Stance::FallBack ? &OperatorLines::stance2Line : &OperatorLines::stance1Line);
            b.Add(&OperatorLines::breakLine);
            break;
        default: b.Add(&OperatorLines::stateIntroLine); break;
    }
    const TransportUnit* transporter = u.GetTransportUnit();
    // From here the first match wins: loading, unloading, resupply, combat, then movement. A
    // transporter that is loading while fired at reports only the loading.
    if (transporter && transporter->IsLoading()) return b.Add(&OperatorLines::loadingLine);
    if (transporter && transporter->IsUnloading()) return b.Add(&OperatorLines::unloadingLine);
    if (NeedsResupply(u)) return b.Add(&OperatorLines::needReinforcementsLine);
    switch (u.GetCombatState()) {
        case CombatState::Engaging: return b.Add(&OperatorLines::combatState1Line);
        case CombatState::FiredAt: return b.Add(&OperatorLines::combatState2Line);
        case CombatState::EngagingAndFiredAt: return b.Add(&OperatorLines::combatState3Line);
        default: break;
    }
    // Reached only when the combat state is none of the three above.
    b.Add(u.GetMoving() == MoveState::Moving ? &OperatorLines::movingLine : &OperatorLines::idleLine);
}

void RadioOperator::BuildStatusCasualties(ReportBuilder& b) {
    if (!unit || !lines) return;
    const UnitController& u = *unit;
    // Chooses between the personnel and the vehicle wording of each casualty line.
    const bool class0 = IsClass0(u);
    b.Add(&OperatorLines::breakLine);
    b.Add(&OperatorLines::casualtiesLine);
    const int killed = u.GetKilledCount();
    // A count of zero or less takes the fixed none line. Otherwise the number is its own token
    // ahead of the line, so 2 killed gives the token 2 and then the killed-count line.
    if (killed <= 0) {
        b.Add(class0 ? &OperatorLines::noKilledClass0Line : &OperatorLines::noKilledClass1Line);
    } else {
        b.tokens.push_back(LineToken::ForNumber(killed, true));
        b.Add(class0 ? &OperatorLines::killedCountClass0Line : &OperatorLines::killedCountClass1Line);
    }
    b.Add(&OperatorLines::breakLine);
    const int wounded = u.GetWoundedCount();
    if (wounded <= 0) {
        b.Add(class0 ? &OperatorLines::noWoundedClass0Line : &OperatorLines::noWoundedClass1Line);
    } else {
        b.tokens.push_back(LineToken::ForNumber(wounded, true));
        b.Add(class0 ? &OperatorLines::woundedCountClass0Line : &OperatorLines::woundedCountClass1Line);
    }
    b.Add(&OperatorLines::breakLine);
    // Morale is measured against the same two thresholds as stamina, fuel and ammunition below.
    b.Add(Thresholds(*lines).Pick(u.GetMorale(), &OperatorLines::statusMeterHighLine,
                                   &OperatorLines::statusMeterMediumLine, &OperatorLines::statusMeterLowLine));
}

void RadioOperator::BuildStatusSupplies(ReportBuilder& b) {
    if (!unit || !lines) return;
    UnitController& u = *unit;
    const OperatorLines& l = *lines;
    const Thresholds t(l);
    // Each supply phrase depends on a part the unit may lack, so each brings its own leading break
    // and a skipped phrase leaves no gap.
    if (const StaminaUnit* stamina = u.GetStaminaUnit()) {
        b.Add(&OperatorLines::breakLine);
        b.Add(t.Pick(stamina->GetStamina(), &OperatorLines::statusStaminaHighLine,
                      &OperatorLines::statusStaminaMediumLine, &OperatorLines::statusStaminaLowLine));
    }
    if (const FuelUnit* fuel = u.GetFuelUnit()) {
        b.Add(&OperatorLines::breakLine);
        const float level = fuel->GetFuel();
        // Fuel has a fourth band, so Pick does not fit. The thresholds are tested first: a level
        // of 0 gets the empty line only when both of them are above 0.
        b.Add(level >= t.upper   ? &OperatorLines::statusFuelHighLine
               : level >= t.lower ? &OperatorLines::statusFuelMediumLine
               : level > 0.0f     ? &OperatorLines::statusFuelLowLine
                                  : &OperatorLines::statusFuelEmptyLine);
    }
    // A unit type without ammunition leaves its three lines unset and says nothing of it.
    if (l.statusAmmoHighLine && l.statusAmmoMediumLine && l.statusAmmoLowLine) {
        // All three lines were required although one is spoken, because which one is needed
        // depends on the ammunition level.
        b.Add(&OperatorLines::breakLine);
        b.Add(t.Pick(u.GetAmmo(), &OperatorLines::statusAmmoHighLine, &OperatorLines::statusAmmoMediumLine,
                      &OperatorLines::statusAmmoLowLine));
    }
    // Cargo is not mentioned during unloading, for which the activity part has a line of its own.
    if (const TransportUnit* transporter = u.GetTransportUnit();
        transporter && !transporter->GetCargo().empty() && !transporter->IsUnloading()) {
        b.Add(&OperatorLines::breakLine);
        b.Add(&OperatorLines::carryingLine);
    }
    if (const Transportable* passenger = u.GetTransportable(); passenger && passenger->IsCarried()) {
        b.Add(&OperatorLines::breakLine);
        // The fallback keeps an asset without the carried line from losing its entire status
        // report.
        b.Add(l.beingCarriedLine ? &OperatorLines::beingCarriedLine : &OperatorLines::movingLine);
    }
    // Left out when the unit needs resupply, a state the activity part can already report.
    if (const MedicUnit* medic = u.GetMedicUnit(); medic && medic->GetSuppliesUsed() > 0 && !NeedsResupply(u)) {
        b.Add(&OperatorLines::breakLine);
        b.Add(&OperatorLines::medicalSuppliesUsedLine);
    }
    // The timer counts as reloading while it is below the stats' reload value: 4 of 10 is
    // reported, 10 of 10 is not. The line is optional, so it is tested here instead of being left
    // to Add.
    if (const ArtyUnit* arty = u.GetArtyUnit();
        arty && l.statusReloadingLine && u.GetStats() && arty->GetReloadTimer() < u.GetStats()->GetArtyReload()) {
        b.Add(&OperatorLines::breakLine);
        b.Add(&OperatorLines::statusReloadingLine);
    }
    // Closes the whole report, not just the supplies, so a new part has to be added before this
    // line.
    b.Closing();
}

// ---- Contacts ----

void RadioOperator::SelectNearestContacts(const ContactRecord& record) {
    // Offers one record to the selection, which keeps the nearest ones up to the asset's cap.
    // BuildContactsReport calls it once for each contact that passes its filter.
    if (!unit || !record.unit || !lines) return;
    // A cap of 0 or less lists nobody (there is no farthest entry to compare with).
    const int cap = lines->maxReportedContacts;
    if (cap <= 0) return;
    // Until the cap is reached every record is taken, whatever its distance.
    if (static_cast<int>(contactSelection.size()) < cap) {
        contactSelection.push_back(record);
        return;
    }
    const engine::Vector3 own = unit->Position();
    // A selected record whose unit is gone measures 0, so it is not pushed out in favour of a live
    // one.
    auto distance = [&](const ContactRecord& r) {
        return r.unit ? engine::Vector3::Distance(r.unit->Position(), own) : 0.0f;
    };
    // The selection holds at least one entry here, because the cap is positive and already
    // reached.
    std::size_t farthest = 0;
    for (std::size_t i = 1; i < contactSelection.size(); ++i) {
        if (distance(contactSelection[i]) > distance(contactSelection[farthest])) farthest = i;
    }
    // Strictly nearer is required, so a tie keeps the older entry. With cap 2 and contacts at 300,
    // 100 and 200, the first two fill the list, then 200 replaces 300 and leaves 100, 200. The
    // list is in order of entry, not sorted by distance.
    if (distance(record) < distance(contactSelection[farthest])) {
        contactSelection.erase(contactSelection.begin() + static_cast<std::ptrdiff_t>(farthest));
        contactSelection.push_back(record);
    }
}

Message RadioOperator::BuildContactsReport() {
    if (!unit || !lines) return BuildNegativeReply();
    UnitController& own = *unit;
    ReportBuilder b(*this, true);
    b.Header();
    b.Add(&OperatorLines::contactsReportLine);

    // The selection is a member and outlives the call; without this, the contacts of the previous
    // report would fill the cap.
    contactSelection.clear();
    const int ownTeam = own.GetStats() ? own.GetStats()->GetAllegiance() : 0;
    for (const ContactRecord& record : own.GetContacts()) {
        UnitController* x = record.unit.get();
        if (!x || x->IsOutOfPlay()) continue;
        const bool confirmed = record.confirmed == Confirmation::Confirmed;
        // Only a confirmed contact of the own allegiance is skipped. An unconfirmed one stays and
        // is announced as unidentified, so the report does not reveal that it is friendly.
        if (confirmed && x->GetStats() && x->GetStats()->GetAllegiance() == ownTeam) continue;
        SelectNearestContacts(record);
    }

    b.Add(&OperatorLines::pauseLine);
    // Also reached when contacts exist but all were filtered out or the cap is 0 or less.
    if (contactSelection.empty()) {
        b.Add(&OperatorLines::noContactsLine);
        b.Closing();
        return b.Build(MessagePriority::Normal, MessageKind::Generic, nullptr);
    }
    const std::size_t n = contactSelection.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ContactRecord& entry = contactSelection[i];
        // SelectNearestContacts takes no record without a unit, so the pointer is not tested
        // again.
        UnitController& x = *entry.unit;
        const bool confirmed = entry.confirmed == Confirmation::Confirmed;
        // The side is spoken only for a confirmed contact; kind, count, position and heading are
        // given for both sorts.
        if (confirmed) {
            AddSideWord(b.tokens, &x);
        } else {
            b.Add(&OperatorLines::unidentifiedLine);
        }
        b.Add(&OperatorLines::pauseLine);
        AddKindWord(b.tokens, &x);
        b.Add(&OperatorLines::pauseLine);
        b.tokens = AddMemberCount(std::move(b.tokens), &x, false);
        b.Add(&OperatorLines::pauseLine);
        AddPositionPhrase(b.tokens, x, confirmed ? 1 : 0);
        AddHeading(b.tokens, x);
        // Separators depend on what still follows. Three contacts get a break after the first, the
        // and line after the second and nothing after the last. Adding to i, not subtracting from
        // n, avoids unsigned wrap-around when n is 1.
        if (i + 2 == n) {
            b.Add(&OperatorLines::pauseLine);
            b.Add(&OperatorLines::listAndLine);
            b.Add(&OperatorLines::pauseLine);
        } else if (i + 1 < n) {
            b.Add(&OperatorLines::breakLine);
        }
    }
    b.Closing();
    return b.Build(MessagePriority::Normal, MessageKind::Generic, nullptr);
}

// ---- Situation ----

Message RadioOperator::BuildSituationReport() {
    if (!unit || !lines) return BuildNegativeReply();
    UnitController& own = *unit;
    ReportBuilder b(*this, true);
    b.Header();
    b.Add(&OperatorLines::stateIntroLine);

    // Stays null in the calm state, so the report is then just the intro, the calm line and the
    // closing.
    UnitController* s = nullptr;
    switch (own.GetCombatState()) {
        case CombatState::None: b.Add(&OperatorLines::situationCalmLine); break;
        case CombatState::Engaging:
            b.Add(&OperatorLines::situationState1Line);
            s = own.GetEngagementTarget();
            break;
        case CombatState::FiredAt:
            b.Add(&OperatorLines::situationState2Line);
            // A unit that is only fired at is not engaging anyone, so the nearest observed unit
            // becomes the subject instead of an engagement target.
            s = own.FindNearestObserved();
            break;
        case CombatState::EngagingAndFiredAt:
            b.Add(&OperatorLines::situationState3Line);
            s = own.GetEngagementTarget();
            break;
    }

    // Without a subject still in play, everything up to the closing is skipped, including the
    // remark about the own unit being flanked.
    if (s && !s->IsOutOfPlay()) {
        // A hidden position suppresses the position phrase, the numbers, the fire exchange and the
        // subject's crossfire remark. Side, kind and the strength comparison are still spoken.
        const bool hidden = s->GetStats() && s->GetStats()->IsPositionHidden();
        b.Add(&OperatorLines::pauseLine);
        AddSideWord(b.tokens, s);
        b.Add(&OperatorLines::pauseLine);
        AddKindWord(b.tokens, s);
        b.Add(&OperatorLines::pauseLine);
        if (!hidden) AddPositionPhrase(b.tokens, *s, 1);

        // This compares sides, where the contacts report compares allegiance. Missing stats count
        // as side 0, so two units without stats are taken as friendly.
        const int ownSide = own.GetStats() ? own.GetStats()->GetSide() : 0;
        const int otherSide = s->GetStats() ? s->GetStats()->GetSide() : 0;
        if (otherSide != ownSide) {
            // Numbers and the fire exchange are said only of a subject whose position is known.
            if (!hidden) {
                b.Add(&OperatorLines::breakLine);
                // Equal numbers are not outnumbered: 8 against 8 takes the second line, 8 against
                // 9 the first.
                b.Add(own.GetTotalMembers() < s->GetTotalMembers() ? &OperatorLines::outnumberedLine
                                                                   : &OperatorLines::notOutnumberedLine);
                b.Add(&OperatorLines::breakLine);
                b.Add(&OperatorLines::stateIntroLine);
                // 3: the unit took more than it dealt (or cannot fire); 2: it dealt more.
                switch (own.GetExchangeResult()) {
                    case 3: b.Add(&OperatorLines::exchangeLosingLine); break;
                    case 2: b.Add(&OperatorLines::exchangeWinningLine); break;
                    default: b.Add(&OperatorLines::exchangeOtherLine); break;
                }
            }
        } else {
            b.Add(&OperatorLines::breakLine);
            b.Add(&OperatorLines::friendlyLine);
        }
        if (!hidden && s->GetStats() && s->IsCaughtInCrossfire()) {
            b.Add(&OperatorLines::breakLine);
            b.Add(&OperatorLines::otherFlankedLine);
        }
        // Asked in both directions, because neither unit may count as stronger; then nothing is
        // said about strength.
        if (own.IsStrongerThan(own, *s)) {
            b.Add(&OperatorLines::breakLine);
            b.Add(&OperatorLines::weAreStrongerLine);
        } else if (own.IsStrongerThan(*s, own)) {
            b.Add(&OperatorLines::breakLine);
            b.Add(&OperatorLines::enemyStrongerLine);
        }
        if (own.GetStats() && own.IsCaughtInCrossfire()) {
            b.Add(&OperatorLines::breakLine);
            b.Add(&OperatorLines::flankedLine);
        }
    }
    b.Closing();
    return b.Build(MessagePriority::Normal, MessageKind::Generic, nullptr);
}

}  // namespace game

// The operator's side of an order: taking up a broadcast entry, the reply delay, and answering it
// by order type -- what each type checks, which unit or module operation carries it out, and
// which reply goes back (sent urgently, so it leads the operator's queue).
#include <fmt/format.h>

#include "comms/compose/order_entry.h"
#include "comms/radio_operator.h"
#include "foundation/config_entity.h"
#include "mission/counter_trigger.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "units/air_strike_unit.h"
#include "units/arc_travel.h"
#include "units/arty_unit.h"
#include "units/heli_unit.h"
#include "units/medic_unit.h"
#include "units/transport_unit.h"
#include "units/transportable.h"
#include "units/unit_controller.h"

namespace game {

namespace {

constexpr int kNotGiven = RadioOrder::kNotGiven;

// What the handlers read of an entry's slots: for each slot type the value of the last slot of
// that type (a later slot replaces an earlier one); kNotGiven where no slot gives one, and the
// square (0, 0) when no grid-square slot does.
struct SlotValues {
    GridSquare square;
    int mode = kNotGiven;
    int speed = kNotGiven;
    int flight = kNotGiven;
    int pickup = kNotGiven;
    int carry = kNotGiven;
    int pointKind = kNotGiven;
    int pointNumber = kNotGiven;
    int hold = kNotGiven;
    int direction = kNotGiven;

    explicit SlotValues(const OrderEntry& entry) {
        for (const auto& slot : entry.slots) {
            if (!slot) continue;
            switch (slot->slotType) {
                case SlotType::GridSquare: square = slot->GetGridCell(); break;
                case SlotType::Mode: mode = slot->GetParam1(); break;
                case SlotType::Speed: speed = slot->GetParam2(); break;
                case SlotType::FlightState: flight = slot->GetParam3(); break;
                case SlotType::Pickup: pickup = slot->GetParam4(); break;
                case SlotType::Carry: carry = slot->GetParam5(); break;
                case SlotType::MapPoint:
                    pointKind = slot->GetParam6();
                    pointNumber = slot->GetParam7();
                    break;
                case SlotType::Hold: hold = slot->GetParam8(); break;
                case SlotType::Direction: direction = slot->GetParam9(); break;
            }
        }
    }

    MapPointKey Point() const { return MapPointKey(pointKind, pointNumber); }
};

void Raise(CounterTrigger* events, engine::Event<> CounterTrigger::*event) {
    if (events) (events->*event).Invoke();
}

}  // namespace

void RadioOperator::ReceiveOrder(const std::shared_ptr<OrderEntry>& entry) {
    if (!entry || !lines) return;
    if (entry->addressee.get() != this && lines->ownOrdersOnly) return;
    pendingOrder = entry;
    const auto value = [](const std::shared_ptr<ConfigEntity>& e) { return e ? e->defaultFloat : 0.0f; };
    replyCountdown = engine::Random::Range(value(lines->replyDelayMin), value(lines->replyDelayMax));
}

void RadioOperator::ReportNoPendingOrder() {
    if (auto reply = BuildRadioCheckReply()) Send(std::move(reply), true);
}

void RadioOperator::ReportNegative() {
    if (auto reply = BuildNegativeReply()) Send(std::move(reply), true);
}

void RadioOperator::ReportHelicopterState() {
    if (auto reply = BuildHelicopterStateReply()) Send(std::move(reply), true);
}

void RadioOperator::ReportHelicopterReply() {
    if (auto reply = BuildHelicopterReply()) Send(std::move(reply), true);
}

void RadioOperator::AnswerPendingOrder() {
    const std::shared_ptr<OrderEntry> entry = pendingOrder;
    if (!entry) return;
    auto reply = [this](std::shared_ptr<RadioMessage> message) {
        if (message) Send(std::move(message), true);
    };
    auto negative = [&] { reply(BuildNegativeReply()); };
    if (!canAnswer) return negative();
    if (!entry->order) return reply(BuildRadioCheckReply());

    UnitController* u = unit.get();
    CounterTrigger* ev = events.get();
    const SlotValues values(*entry);
    // Designer events are raised only through an existing CounterTrigger; the order still runs.
    switch (entry->order->orderType) {
        case OrderType::ReportPosition:
            if (ev) ev->Count();
            return reply(BuildPositionReply());
        case OrderType::ReportStatus:
            Raise(ev, &CounterTrigger::onOrderType1);
            return reply(BuildStatusReport());
        case OrderType::ReportContacts:
            Raise(ev, &CounterTrigger::onOrderType2);
            return reply(BuildContactsReport());
        case OrderType::ReportSituation:
            Raise(ev, &CounterTrigger::onOrderType7);
            return reply(BuildSituationReport());

        case OrderType::Move: {
            if (!u) return negative();
            Raise(ev, &CounterTrigger::onOrderType3);
            if (u->IsNotCarried() && !u->IsBodyHeld()) {
                if (!u->IsAvailable()) return reply(BuildNotAvailableReply());
                const bool direction = values.direction != kNotGiven;
                if (u->HasFuel() && (direction || !u->IsLost())) {
                    u->MoveTo(values.Point(), values.square, values.speed, values.direction);
                    if (values.pointKind != kNotGiven) return reply(BuildMoveToPointReply(values.Point()));
                    if (direction) return reply(BuildMoveInDirectionReply(values.direction));
                    return reply(BuildMoveToSquareReply());
                }
            }
            return reply(BuildCannotMoveReply());
        }

        case OrderType::OpenFire:
            if (!u) return negative();
            return reply(u->OpenFire() ? BuildOpeningFireReply() : BuildCannotOpenFireReply());

        case OrderType::EngageAttackers:
            if (!u) return negative();
            if (!u->HasObservedUnits()) return reply(BuildNothingObservedReply());
            if (u->IsBodyHeld()) return reply(BuildEngageAttackersBusyReply());
            // The reply names the destination before the unit turns on its attacker.
            reply(BuildEngageAttackersReply());
            u->AttackNearestObserved();
            if (ev) ev->CountSecond();
            return;

        case OrderType::SetMode:
            if (!u || values.mode == kNotGiven) return negative();
            u->SetModeValue(values.mode);
            if (values.mode == 1) Raise(ev, &CounterTrigger::onOrderType6On);
            if (values.mode == 0) Raise(ev, &CounterTrigger::onOrderType6Off);
            if (ArtyUnit* arty = u->GetArtyUnit()) arty->ResetReload();
            return reply(BuildModeReply());

        case OrderType::FireArtillery:
            // The module answers an order it takes (its own reports).
            if (!u || !u->GetArtyUnit()) return negative();
            return u->GetArtyUnit()->SetTarget(values.square);

        case OrderType::SetFlightState: {
            HeliUnit* heli = u ? u->GetHeliUnit() : nullptr;
            if (!heli || values.flight == kNotGiven) return negative();
            if (heli->SetFlightState(static_cast<FlightState>(values.flight))) return reply(BuildHelicopterStateReply());
            return reply(heli->IsInRequestedState() ? BuildHelicopterReply() : BuildUnableNowReply());
        }

        case OrderType::GiveMedicalAid:
            if (!u || !u->GetMedicUnit()) return negative();
            Raise(ev, &CounterTrigger::onOrderType10);
            return u->GetMedicUnit()->StartTreatment();

        // Pickup 0 / set-down 1 and load 0 / unload 1 pass as the word ids; a missing word is
        // refused, and the designer event follows either way.
        case OrderType::RequestTransport:
            if (!u || !u->GetTransportable()) return negative();
            if (values.pickup == kNotGiven) {
                negative();
            } else {
                u->GetTransportable()->SetPickupRequest(values.pickup);
            }
            return Raise(ev, &CounterTrigger::onOrderType11);
        case OrderType::SetCarryState:
            if (!u || !u->GetTransportUnit()) return negative();
            if (values.carry == kNotGiven) {
                negative();
            } else {
                u->GetTransportUnit()->SetCarryState(values.carry);
            }
            return Raise(ev, &CounterTrigger::onOrderType12);

        case OrderType::AirStrike:
        case OrderType::AirStrikeVariant:
            if (!u || !u->GetAirStrikeUnit()) return negative();
            return u->GetAirStrikeUnit()->SetTarget(values.square);

        case OrderType::HoldOrMoveToPoint: {
            if (!u) return negative();
            if (values.hold == 1) {
                engine::Debug::Log(fmt::format("radio {}: holding position", gameObject().name()));
                u->Halt();
                return reply(BuildHoldingReply());
            }
            if (values.hold != 0) {
                engine::Debug::Log(
                    fmt::format("radio {}: a hold-or-move order without a hold or move word", gameObject().name()));
                return negative();
            }
            if (!u->IsBodyHeld() && u->IsNotCarried()) {
                if (!u->IsAvailable()) return reply(BuildNotAvailableReply());
                if (u->HasFuel() && !u->IsLost()) {
                    u->MoveTo(values.Point(), GridSquare(), kNotGiven, kNotGiven);
                    return reply(BuildMovingReply());
                }
            }
            return reply(BuildCannotMoveReply());
        }

        case OrderType::SayAgain:
            if (!u || !lastSent) {
                engine::Debug::LogWarning(fmt::format("radio {}: nothing to say again ({})", gameObject().name(),
                                                      u ? "no transmission yet" : "the unit is gone"));
                return negative();
            }
            return reply(BuildSayAgainReply());

        case OrderType::ArcTravel:
            if (!u || !u->GetArcTravel()) return negative();
            return u->GetArcTravel()->SetTarget(values.square);

        case OrderType::Stop:
            if (!u) return negative();
            u->Stop();
            return reply(BuildHaltReply());
    }
    negative();
}

}  // namespace game

// OperatorLines: the radio voice of one unit type -- its lines, grouped by purpose, and the
// settings that govern its radio operators (registering, answering, reporting, reply delay,
// repeat avoidance, thresholds). Shared read-only; one asset per unit type, or per unit where
// units of one type need their own callsign and call over the same column of lines.
//
// An asset file gives the settings by field name and references by asset path; the lines come
// from its lineGroup, a group of the lines importer (radio/lines_importer unless linesImporter
// names another): every line field binds to the group's line of its own name, and a field the
// group lacks stays unset. A line field set in the file overrides that: "callsignLine": "alpha"
// binds the group's line "alpha", "callsignLine": "direct/alpha" the command post's line. A
// group, line or importer that does not exist fails the load naming the file and the field.
//
//     {"type": "OperatorLines", "callsignText": "texts/callsign_alpha", "lineGroup": "infantry",
//      "callsignLine": "direct/callAlpha", "replyDelayMin": "config/radio_reply_min", ...}
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comms/messages/line_container.h"
#include "comms/panel/radio_grid_data.h"
#include "foundation/clip_set.h"
#include "foundation/config_entity.h"
#include "foundation/text_object.h"
#include "platform/core/asset.h"

namespace game {

class LinesImporter;

// Every line field of OperatorLines, in declaration order.
#define CALLSIGN_OPERATOR_LINE_FIELDS(X) \
    /* Message frame */ \
    X(headerFirstLine) X(headerSecondLine) X(urgentHeaderFirstLine) X(urgentHeaderSecondLine) \
    X(breakLine) X(pauseLine) X(closingLine) X(overLine) X(urgentClosingLine) X(urgentOverLine) \
    X(negativeLine) X(readyLine) X(listAndLine) X(identifiedAsLine) X(positionLine) \
    X(ourPositionLine) X(gridSeparatorLine) X(friendlyLine) \
    /* Order replies */ \
    X(haltLine) X(holdPositionReplyLine) X(movingToLine) X(cannotMoveLine) X(notAvailableLine) \
    X(unableNowLine) X(openingFireLine) X(cannotOpenFireLine) X(engagingAttackersLine) \
    X(nothingObservedLine) X(modeSetLine) X(mode0Line) X(mode1Line) X(sayAgainLine) \
    X(weakSignalLine) X(strongSignalLine) X(helicopterReplyLine) X(helicopterState0Line) \
    X(helicopterState1Line) X(positionUnknownLine) X(speedClass0Line) X(speedClass2Line) \
    /* Status report */ \
    X(stanceLine) X(stance1Line) X(stance2Line) X(idleLine) X(movingLine) X(headingLine) \
    X(beingCarriedLine) X(carryingLine) X(combatState1Line) X(combatState2Line) X(combatState3Line) \
    X(casualtiesLine) X(killedCountClass0Line) X(killedCountClass1Line) X(noKilledClass0Line) \
    X(noKilledClass1Line) X(woundedCountClass0Line) X(woundedCountClass1Line) X(noWoundedClass0Line) \
    X(noWoundedClass1Line) X(statusAmmoHighLine) X(statusAmmoMediumLine) X(statusAmmoLowLine) \
    X(statusFuelHighLine) X(statusFuelMediumLine) X(statusFuelLowLine) X(statusFuelEmptyLine) \
    X(statusMeterHighLine) X(statusMeterMediumLine) X(statusMeterLowLine) X(statusStaminaHighLine) \
    X(statusStaminaMediumLine) X(statusStaminaLowLine) X(statusReloadingLine) \
    /* Situation report */ \
    X(stateIntroLine) X(situationCalmLine) X(situationState1Line) X(situationState2Line) \
    X(situationState3Line) X(enemyStrongerLine) X(weAreStrongerLine) X(outnumberedLine) \
    X(notOutnumberedLine) X(flankedLine) X(otherFlankedLine) X(exchangeWinningLine) \
    X(exchangeLosingLine) X(exchangeOtherLine) \
    /* Contacts and fire */ \
    X(contactsReportLine) X(noContactsLine) X(unidentifiedLine) X(newContactLine) \
    X(unconfirmedContactLine) X(contactConfirmedLine) X(contactLostLine) X(followUpFirstLine) \
    X(followUpLine) X(engagingLine) X(underFireLine) X(underFireFromLine) X(fireCeasedLine) \
    X(targetDestroyedLine) X(targetShakenLine) X(targetBrokenLine) \
    /* Losses and unit state */ \
    X(manWoundedLine) X(manDownLine) X(manKilledLine) X(vehicleHitLine) X(vehicleLostLine) \
    X(woundedCriticalLine) X(woundedDiedLine) X(meterDroppedLine) X(brokenLine) X(destroyedLine) \
    X(exhaustedLine) X(tiredLine) X(positionRegainedLine) X(positionRegainedOverLine) X(arrivedLine) \
    X(alarmHitLine) X(alarmNoHitLine) \
    /* Supply */ \
    X(supplyRequestLine) X(needAmmoLine) X(needFuelLine) X(needReinforcementsLine) X(resuppliedLine) \
    X(areaSupplyLine) X(ammoLowLine) X(ammoCriticalLine) X(fuelLowLine) X(outOfFuelLine) \
    /* Artillery, air strikes and arc travel */ \
    X(fireMissionAcceptedLine) X(artilleryNoAmmoLine) X(artilleryReloadingLine) \
    X(artilleryReadyLine) X(targetOutOfRangeLine) X(roundsFiredLine) X(airStrikeUnavailableLine) \
    X(airStrikeUnderwayLine) X(airStrikeOnTargetLine) X(airStrikeCompleteLine) X(etaLine) \
    X(minutesLine) \
    /* Transport and medical aid */ \
    X(boardedLine) X(cargoLoadedLine) X(loadingLine) X(unloadingLine) X(disembarkingLine) \
    X(cargoFullLine) X(transportUnableLine) X(noTransportLine) X(unloadedLine) \
    X(treatmentStartedLine) X(treatmentCompleteLine) X(noPatientLine) X(medicalSuppliesUsedLine) \
    X(medicalSuppliesExhaustedLine) \
    /* Word families */ \
    X(number0Word) X(number1Word) X(number2Word) X(number3Word) X(number4Word) X(number5Word) \
    X(number6Word) X(number7Word) X(number8Word) X(number9Word) X(number10Word) X(number11Word) \
    X(number12Word) X(number13Word) X(number14Word) X(number15Word) X(number16Word) X(number17Word) \
    X(number18Word) X(number19Word) X(number20Word) X(number30Word) X(number40Word) X(number50Word) \
    X(numberManyWord) X(approximateWord) X(northWord) X(northEastWord) X(eastWord) X(southEastWord) \
    X(southWord) X(southWestWord) X(westWord) X(northWestWord) X(kind0Word) X(kind1Word) \
    X(kind2Word) X(kind3Word) X(kind5Word) X(kind6Word) X(kind7Word) X(kind8Word) X(kindOtherWord) \
    X(side0Word) X(side1Word) X(side2Word) X(pointType0Word) X(pointType1Word) X(pointType2Word) \
    X(pointType3Word) X(pointType4Word) X(pointType5Word) X(pointType6Word) X(pointType7Word) \
    X(pointType8Word) X(pointType9Word) X(pointType10Word) X(membersWordClass0) X(membersWordClass1) \
    /* The command post's call of a unit of this type */ \
    X(callsignLine)

class OperatorLines : public engine::Asset {
public:
    // --- No header ---
    // The callsign shown and written for operators of this type (unless one overrides it).
    std::shared_ptr<TextObject> callsignText;
    // The player can address operators of this type.
    bool addressable = false;
    // The callsign as the voice commands hear it, further accepted callsigns, and the words
    // removed from a spoken phrase before its numbers are read (none: the file gives no list).
    std::shared_ptr<TextObject> voiceCallsign;
    std::optional<std::vector<std::string>> voiceAltCallsigns;
    std::optional<std::vector<std::string>> voiceIgnoredWords;
    // Sort key of the hub's roster.
    int rosterOrder = 0;
    // The hub does not vary the signal level of this type's transmissions.
    bool steadySignal = false;
    // Orders addressed to other operators are ignored; also limits marker reveal to the team.
    bool ownOrdersOnly = true;
    // The order menu of the radio panel.
    std::vector<std::shared_ptr<RadioGridData>> orderMenu;
    bool registerAtStart = true;
    bool readyOnRegister = true;
    bool readyReport = true;
    bool readyWithStrength = true;
    // False: every order gets the negative reply.
    bool canAnswer = true;
    bool reportsInBuiltInMissions = true;
    // Pitch of this type's voice during playback.
    float voicePitch = 1.0f;

    // --- Reporting ---
    int maxReportedContacts = 2;
    // 1 suppresses the new-contact and contact-lost reports.
    int contactReportLevel = 0;
    // 1 suppresses the unconfirmed-contact report about units of that kind (kind 4 has none).
    int ignoreUnconfirmedKind0 = 0;
    int ignoreUnconfirmedKind1 = 0;
    int ignoreUnconfirmedKind2 = 0;
    int ignoreUnconfirmedKind3 = 0;
    int ignoreUnconfirmedKind5 = 0;
    int ignoreUnconfirmedKind6 = 0;
    int ignoreUnconfirmedKind8 = 0;
    int ignoreUnconfirmedKind7 = 0;
    bool reportContactLost = true;
    bool reportFireCeased = true;
    bool reportEngagement = true;
    bool noRepeatAvoidance = false;

    // --- Lines ---
#define CALLSIGN_DECLARE_LINE(field) std::shared_ptr<LineContainer> field;
    CALLSIGN_OPERATOR_LINE_FIELDS(CALLSIGN_DECLARE_LINE)
#undef CALLSIGN_DECLARE_LINE

    // --- Background ---
    std::shared_ptr<ClipSet> calmNoiseClips;
    std::shared_ptr<ClipSet> combatNoiseClips;
    std::shared_ptr<ClipSet> movingNoiseClips;

    // --- Delay: bounds of the random reply delay and send gap (default floats are read) ---
    std::shared_ptr<ConfigEntity> replyDelayMin;
    std::shared_ptr<ConfigEntity> replyDelayMax;

    // --- Tresholds: the low-supply threshold and the take-off fuel minimum ---
    std::shared_ptr<ConfigEntity> upperThreshold;
    std::shared_ptr<ConfigEntity> lowerThreshold;

    // --- Repeat avoidance (seconds of mission time, and a factor) ---
    float repeatWindowMin = 180.0f;
    float repeatWindowMax = 600.0f;
    float repeatWindowGrowth = 1.25f;

    // --- Radio operation: above it the radio check reports a strong signal ---
    std::shared_ptr<ConfigEntity> signalThreshold;

    // --- Where the lines come from (files only) ---
    std::string lineGroup;
    std::shared_ptr<LinesImporter> linesImporter;

    // The names of the line fields, in declaration order.
    static const std::vector<std::string>& LineFieldNames();
    // The line field of that name; null for a name that is no line field.
    std::shared_ptr<LineContainer>* LineField(std::string_view fieldName);

    template <class V>
    void Fields(V& v) {
        v("callsignText", callsignText);
        v("addressable", addressable);
        v("voiceCallsign", voiceCallsign);
        v("voiceAltCallsigns", voiceAltCallsigns);
        v("voiceIgnoredWords", voiceIgnoredWords);
        v("rosterOrder", rosterOrder);
        v("steadySignal", steadySignal);
        v("ownOrdersOnly", ownOrdersOnly);
        v("orderMenu", orderMenu);
        v("registerAtStart", registerAtStart);
        v("readyOnRegister", readyOnRegister);
        v("readyReport", readyReport);
        v("readyWithStrength", readyWithStrength);
        v("canAnswer", canAnswer);
        v("reportsInBuiltInMissions", reportsInBuiltInMissions);
        v("voicePitch", voicePitch);
        v("maxReportedContacts", maxReportedContacts);
        v("contactReportLevel", contactReportLevel);
        v("ignoreUnconfirmedKind0", ignoreUnconfirmedKind0);
        v("ignoreUnconfirmedKind1", ignoreUnconfirmedKind1);
        v("ignoreUnconfirmedKind2", ignoreUnconfirmedKind2);
        v("ignoreUnconfirmedKind3", ignoreUnconfirmedKind3);
        v("ignoreUnconfirmedKind5", ignoreUnconfirmedKind5);
        v("ignoreUnconfirmedKind6", ignoreUnconfirmedKind6);
        v("ignoreUnconfirmedKind8", ignoreUnconfirmedKind8);
        v("ignoreUnconfirmedKind7", ignoreUnconfirmedKind7);
        v("reportContactLost", reportContactLost);
        v("reportFireCeased", reportFireCeased);
        v("reportEngagement", reportEngagement);
        v("noRepeatAvoidance", noRepeatAvoidance);
        // A file names lines, not line assets: the names are bound in OnLoaded.
        for (std::size_t i = 0; i < lineNames_.size(); ++i) v(LineFieldNames()[i].c_str(), lineNames_[i]);
        v("calmNoiseClips", calmNoiseClips);
        v("combatNoiseClips", combatNoiseClips);
        v("movingNoiseClips", movingNoiseClips);
        v("replyDelayMin", replyDelayMin);
        v("replyDelayMax", replyDelayMax);
        v("upperThreshold", upperThreshold);
        v("lowerThreshold", lowerThreshold);
        v("repeatWindowMin", repeatWindowMin);
        v("repeatWindowMax", repeatWindowMax);
        v("repeatWindowGrowth", repeatWindowGrowth);
        v("signalThreshold", signalThreshold);
        v("lineGroup", lineGroup);
        v("linesImporter", linesImporter);
    }

    // Binds the line fields (see the top of this file).
    void OnLoaded(engine::AssetDatabase& db) override;

private:
#define CALLSIGN_COUNT_LINE(field) +1
    static constexpr std::size_t kLineFieldCount = 0 CALLSIGN_OPERATOR_LINE_FIELDS(CALLSIGN_COUNT_LINE);
#undef CALLSIGN_COUNT_LINE
    // The line names a file gave, by field index; empty where it gave none.
    std::array<std::string, kLineFieldCount> lineNames_;
};

}  // namespace game

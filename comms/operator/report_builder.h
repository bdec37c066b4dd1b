// ReportBuilder: one report or reply of an operator in the making. The builder appends line
// tokens of the operator's lines asset (plain form, current language), square words, the
// addressing headers and the closings; the first line the asset leaves unset is remembered on
// the operator, so the shared phrase builders inside one report record theirs there too. Build
// then makes the message -- or, after an unset line, logs one error naming the asset and the
// field and makes none -- and Finish also sends it.
//
//     ReportBuilder b(op, true);           // true: a new report, no unset line yet
//     b.Header();
//     b.Add(&OperatorLines::fireCeasedLine);
//     b.Closing();
//     b.Finish(MessagePriority::Normal, MessageKind::FireCeased, nullptr);
#pragma once

#include <memory>
#include <optional>

#include "comms/messages/line_container.h"
#include "comms/messages/operator_lines.h"
#include "comms/messages/radio_message.h"
#include "comms/radio_operator.h"
#include "mission/grid_square.h"

namespace game {

// A line field of the lines asset.
using Line = std::shared_ptr<LineContainer> OperatorLines::*;

class ReportBuilder {
public:
    // A report starts with no unset line; the builders inside one (phrases, headers) keep it.
    explicit ReportBuilder(RadioOperator& op, bool report = false);

    RadioOperator::Tokens tokens;

    // The line's plain token; header tokens are flagged, so a repeat can leave them out.
    void Add(Line field, bool header = false);
    // The word token of a square; nothing for a square the grid cannot compute.
    void Square(const std::optional<GridSquare>& square);
    void Header();
    void UrgentHeader();
    void Closing();
    void UrgentClosing();

    std::shared_ptr<RadioMessage> Build(MessagePriority priority, MessageKind kind, UnitController* subject);
    void Finish(MessagePriority priority, MessageKind kind, UnitController* subject, bool urgent = false);

private:
    RadioOperator& op_;
};

}  // namespace game

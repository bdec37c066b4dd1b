/*
 * Collects line tokens one by one and turns them into a message only if no needed line was unset.
 * Lines are appended in spoken order, and a missing one is noted on the operator instead of
 * stopping the work. Build checks that note last and moves the tokens out, which makes a builder
 * good for one message.
 */
#include "comms/operator/report_builder.h"

#include <fmt/format.h>

#include <string>

#include "comms/messages/line_token.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "units/unit_controller.h"

namespace game {

namespace {

// The name of a line field, found by its address (only on the unset-line error path).
std::string LineFieldName(OperatorLines& lines, Line field) {
    // Compares field addresses inside the same lines object, since a member pointer carries no
    // name.
    for (const std::string& name : OperatorLines::LineFieldNames()) {
        if (lines.LineField(name) == &(lines.*field)) return name;
    }
    return "?";
}

}  // namespace

ReportBuilder::ReportBuilder(RadioOperator& op, bool report) : op_(op) {
    // A name left from earlier work would make Build drop this message.
    if (report) op_.unsetLine_.clear();
}

void ReportBuilder::Add(Line field, bool header) {
    if (!op_.lines) return;
    const std::shared_ptr<LineContainer>& line = (*op_.lines).*field;
    if (!line) {
        // Only the first name is kept; later lines are still appended.
        if (op_.unsetLine_.empty()) op_.unsetLine_ = LineFieldName(*op_.lines, field);
        return;
    }
    auto token = LineContainer::MakeToken(*line, false, 0, false);
    token->isHeader = header;
    tokens.push_back(std::move(token));
}

void ReportBuilder::Square(const std::optional<GridSquare>& square) {
    if (square) tokens.push_back(LineToken::ForWord(*square));
}

void ReportBuilder::Header() {
    // The breaks are flagged too, so BuildSayAgainReply skips the whole header.
    for (Line f : {&OperatorLines::headerFirstLine, &OperatorLines::breakLine, &OperatorLines::headerSecondLine,
                   &OperatorLines::breakLine})
        Add(f, true);
}

void ReportBuilder::UrgentHeader() {
    for (Line f : {&OperatorLines::urgentHeaderFirstLine, &OperatorLines::breakLine,
                   &OperatorLines::urgentHeaderSecondLine, &OperatorLines::breakLine})
        Add(f, true);
}

void ReportBuilder::Closing() {
    Add(&OperatorLines::closingLine);
    Add(&OperatorLines::overLine);
}

void ReportBuilder::UrgentClosing() {
    Add(&OperatorLines::urgentClosingLine);
    Add(&OperatorLines::urgentOverLine);
}

std::shared_ptr<RadioMessage> ReportBuilder::Build(MessagePriority priority, MessageKind kind, UnitController* subject) {
    if (!op_.lines) return nullptr;
    if (!op_.unsetLine_.empty()) {
        engine::Debug::LogError(fmt::format("radio report of '{}': the lines asset '{}' has no {}",
                                            op_.gameObject().name(), op_.lines->assetPath, op_.unsetLine_));
        // Cleared so that a later builder made without the report flag does not inherit it.
        op_.unsetLine_.clear();
        return nullptr;
    }
    return std::make_shared<RadioMessage>(&op_, std::move(tokens), nullptr, priority, 0, kind, subject);
}

void ReportBuilder::Finish(MessagePriority priority, MessageKind kind, UnitController* subject, bool urgent) {
    // A null message, from a missing asset or an unset line, is not sent.
    if (auto message = Build(priority, kind, subject)) op_.Send(std::move(message), urgent);
}

}  // namespace game

/*
 * Turns the line names an asset file gave into pointers to the importer's line containers. One
 * macro list generates the name table and the name-to-member lookup here, so a field's index is
 * the same in the table and in lineNames_. OnLoaded walks that index, so lineNames_ must be filled
 * before it runs.
 */
#include "comms/messages/operator_lines.h"

#include "comms/messages/lines_importer.h"
#include "platform/core/type_registry.h"

namespace game {

const std::vector<std::string>& OperatorLines::LineFieldNames() {
#define CALLSIGN_LINE_NAME(field) #field,
    static const std::vector<std::string> kNames = {CALLSIGN_OPERATOR_LINE_FIELDS(CALLSIGN_LINE_NAME)};
#undef CALLSIGN_LINE_NAME
    return kNames;
}

std::shared_ptr<LineContainer>* OperatorLines::LineField(std::string_view fieldName) {
#define CALLSIGN_LINE_FIELD(field) \
    if (fieldName == #field) return &field;
    CALLSIGN_OPERATOR_LINE_FIELDS(CALLSIGN_LINE_FIELD)
#undef CALLSIGN_LINE_FIELD
    return nullptr;
}

void OperatorLines::OnLoaded(engine::AssetDatabase& db) {
    const auto& names = LineFieldNames();
    bool anyNamed = !lineGroup.empty();
    for (const auto& n : lineNames_) anyNamed = anyNamed || !n.empty();
    // With no group and no line name there is nothing to bind, so the importer is not loaded and
    // the line fields are left as they are.
    if (!anyNamed) return;
    if (!linesImporter) {
        std::string error;
        linesImporter = db.Load<LinesImporter>(LinesImporter::kDefaultPath, &error);
        if (!linesImporter) throw engine::FieldError{"linesImporter", error};
    }
    if (!lineGroup.empty() && !linesImporter->FindGroup(lineGroup)) {
        throw engine::FieldError{"lineGroup", "the lines importer has no group '" + lineGroup + "'"};
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::shared_ptr<LineContainer>& field = *LineField(names[i]);
        const std::string& given = lineNames_[i];
        std::string group = lineGroup;
        std::string line = given.empty() ? names[i] : given;
        // Only the first slash splits: "direct/alpha" gives group "direct" and line "alpha", while
        // "a/b/c" gives line "b/c".
        if (const auto slash = line.find('/'); slash != std::string::npos) {
            group = line.substr(0, slash);
            line = line.substr(slash + 1);
        }
        if (group.empty()) {
            if (given.empty()) continue;
            throw engine::FieldError{names[i], "no lineGroup to take line '" + line + "' from"};
        }
        if (!linesImporter->FindGroup(group)) {
            throw engine::FieldError{names[i], "the lines importer has no group '" + group + "'"};
        }
        field = linesImporter->FindLine(group, line);
        // A missing line is an error only when the file named it; a default name simply leaves the
        // field null.
        if (!field && !given.empty()) {
            throw engine::FieldError{names[i], "group '" + group + "' has no line '" + line + "'"};
        }
    }
}

}  // namespace game

/*
 * Turns event records into pairs of map marker and list row, and edits the selected event through
 * the panel's controls. Start wires the controls to handlers that write into the record Record()
 * returns, which is null while no event is selected. OnRowSelected sets selectedEvent, and Refresh
 * pushes its record into the controls and raises their change events, so the handlers that take
 * the player's edits also switch the visible areas. Start has to come before Refresh, since it
 * fills conditionValues and the picker lists that Refresh relies on.
 */
#include "editor/event_panel.h"

#include "editor/editor_text.h"
#include "mission/map_grid.h"
#include "mission/map_label_spawner.h"
#include "mission/map_token.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/io/culture.h"

namespace game {

using engine::Ref;
using engine::ui::Dropdown;
using engine::ui::Toggle;

namespace {

void Show(const Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Sets a control's value and raises its change event even when the value stays.
void Set(const Ref<Toggle>& toggle, bool on) {
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(on);
    toggle->onValueChanged.Invoke(on);
}

// The handler gets the value the dropdown holds after the set, so record and areas follow what is
// shown even if the control adjusts the index.
void Set(const Ref<Dropdown>& dropdown, int value) {
    if (!dropdown) return;
    dropdown->SetValueWithoutNotify(value);
    dropdown->RefreshShownValue();
    dropdown->onValueChanged.Invoke(dropdown->value());
}

void Fill(const Ref<Dropdown>& dropdown, const std::vector<std::string>& names) {
    if (!dropdown) return;
    dropdown->ClearOptions();
    dropdown->AddOptions(names);
}

}  // namespace

// A name's place in the list is its EventType value, because the dropdown's index goes into
// eventType unchanged. Moving a name without the enum would change what existing records mean.
const std::vector<std::string>& EventPanel::EventTypeNames() {
    static const std::vector<std::string> names{"Goal zone", "Random chance", "Attached follower", "Unit leash", "AI target order", "Unit radio options"};
    return names;
}
// Manual (1) and ManualAlso (4) keep their places although Start leaves them out of the dropdown,
// because this list is indexed by ZoneCondition value.
const std::vector<std::string>& EventPanel::ZoneConditionNames() {
    static const std::vector<std::string> names{"Timer", "Manual", "Other zones", "No check", "Manual also", "Units inside", "Area clear", "Listed objects"};
    return names;
}
const std::vector<std::string>& EventPanel::ExtraModeNames() {
    static const std::vector<std::string> names{"None", "First", "All"};
    return names;
}
const std::vector<std::string>& EventPanel::LeashModeNames() {
    static const std::vector<std::string> names{"Slow", "Normal", "Fast"};
    return names;
}
const std::vector<std::string>& EventPanel::RuleModeNames() {
    static const std::vector<std::string> names{"Initial", "Attack", "Defend", "Area exempt", "Fall back when shot", "Hold guard point"};
    return names;
}

float EventPanel::ParseValue(const std::string& text) {
    return engine::Culture::Invariant().ParseFloat(text, engine::NumberStyles::Float).value_or(0.0f);
}

// Counting the offered members below the value gives the option's index because conditionValues
// holds them in rising order. For UnitsInside (5) the offered members are 0, 2, 3, 5, 6 and 7;
// three are smaller, so the option is 3.
int EventPanel::ConditionIndex(int value) const {
    if (value < 0 || value >= static_cast<int>(ZoneConditionNames().size())) return 0;
    int before = 0;
    for (const auto& [index, member] : conditionValues) before += member < value ? 1 : 0;
    return before;
}

void EventPanel::Start() {
    if (!objectList) objectList = gameObject().GetComponentInChildren<ObjectList>();
    const Ref<EventPanel> self(this);
    // Wraps a handler so that it runs only while the panel exists. The listener keeps its own
    // copies of the Ref and the handler, and nothing of Start's locals, since a control can raise
    // its event long after Start has returned.
    const auto on = [self](auto fn) {
        return [self, fn](auto... args) {
            if (self) fn(*self, args...);
        };
    };
    if (objectList) {
        objectList->changed.AddListener(on([](EventPanel& p) { p.ShowNothing(); }));
        objectList->rowSelected.AddListener(on([](EventPanel& p, ListRow* row) { p.OnRowSelected(row); }));
    }
    if (newEventButton) newEventButton->onClick.AddListener(on([](EventPanel& p) { p.NewEvent(); }));
    if (deleteEventButton) deleteEventButton->onClick.AddListener(on([](EventPanel& p) { p.DeleteSelectedEvent(); }));
    if (chooser) chooser->onObjectChosen.AddListener(on([](EventPanel& p, EditorObject* o) { p.chosenObject = o; }));

    // For flags that only need storing; the member pointer says which field is written. Without a
    // selected event the edit goes nowhere.
    const auto toggle = [&](const Ref<Toggle>& t, bool EventRecord::*field) {
        if (t) t->onValueChanged.AddListener(on([field](EventPanel& p, bool v) {
            if (EventRecord* r = p.Record()) r->*field = v;
        }));
    };
    toggle(activeAtStartToggle, &EventRecord::activeAtStart);
    toggle(isObjectiveToggle, &EventRecord::isObjective);
    toggle(requireAllToggle, &EventRecord::requireAll);
    toggle(followUnitsToggle, &EventRecord::followUnits);
    toggle(optionToggleA, &EventRecord::optionFlagA);
    toggle(optionToggleB, &EventRecord::optionFlagB);
    toggle(optionToggleD, &EventRecord::optionFlagD);
    toggle(optionToggleE, &EventRecord::optionFlagE);
    toggle(ruleFlagToggle, &EventRecord::ruleFlag);
    // Flag C has a handler of its own because it also hides the toggles of B, D and E.
    if (optionToggleC) optionToggleC->onValueChanged.AddListener(on([](EventPanel& p, bool v) { p.SetOptionFlagC(v); }));
    if (objectiveTextInput)
        objectiveTextInput->onEndEdit.AddListener(on([](EventPanel& p, const std::string& text) {
            if (EventRecord* r = p.Record()) r->objectiveText = CleanEditorText(text, kEditorTextLength);
        }));
    const auto value = [&](const Ref<engine::ui::InputField>& input, float EventRecord::*field) {
        if (input) input->onEndEdit.AddListener(on([field](EventPanel& p, const std::string& text) {
            if (EventRecord* r = p.Record()) r->*field = ParseValue(text);
        }));
    };
    value(valueAInput, &EventRecord::valueA);
    value(valueBInput, &EventRecord::valueB);
    if (chanceSlider) chanceSlider->onValueChanged.AddListener(on([](EventPanel& p, float v) { p.SetChance(v); }));

    // The field's type picks the overload: a vector of ids takes the list form, a single int the
    // one-object form. A new link needs its line here and its entry in EventObject::ForgetLinks.
    WirePicker(activatePicker.get(), &EventRecord::activateIds);
    WirePicker(deactivatePicker.get(), &EventRecord::deactivateIds);
    WirePicker(requiredObjectsPicker.get(), &EventRecord::requiredObjectIds);
    WirePicker(extraObjectsPicker.get(), &EventRecord::extraObjectIds);
    WirePicker(successPicker.get(), &EventRecord::successIds);
    WirePicker(failurePicker.get(), &EventRecord::failureIds);
    WirePicker(followersPicker.get(), &EventRecord::followerIds);
    WirePicker(ruleUnitsPicker.get(), &EventRecord::ruleUnitIds);
    WirePicker(endTriggersPicker.get(), &EventRecord::endTriggerIds);
    WirePicker(leashUnitPicker.get(), &EventRecord::leashUnitId);
    WirePicker(extraUnitPicker.get(), &EventRecord::extraUnitId);
    WirePicker(ruleUnitPicker.get(), &EventRecord::ruleUnitId);
    WirePicker(followUnitPicker.get(), &EventRecord::followUnitId);
    WirePicker(followTargetPicker.get(), &EventRecord::followTargetId);
    WirePicker(followedObjectPicker.get(), &EventRecord::followedObjectId);
    WirePicker(optionUnitPicker.get(), &EventRecord::optionUnitId);

    const auto dropdown = [&](const Ref<Dropdown>& d, const std::vector<std::string>& names, auto handler) {
        if (!d) return;
        // The names go in before the listener, so nothing raised by the filling can reach the
        // handler.
        Fill(d, names);
        d->onValueChanged.AddListener(on(handler));
        d->RefreshShownValue();
    };
    dropdown(eventTypeDropdown, EventTypeNames(), [](EventPanel& p, int v) { p.SetEventType(v); });
    dropdown(leashModeDropdown, LeashModeNames(), [](EventPanel& p, int v) {
        if (EventRecord* r = p.Record()) r->leashMode = v;
    });
    dropdown(ruleModeDropdown, RuleModeNames(), [](EventPanel& p, int v) {
        if (EventRecord* r = p.Record()) r->ruleMode = v;
    });
    // Maps the dropdown's indices back to ZoneCondition values. The key is the number of names
    // added so far, so leaving out 1 and 4 gives 0 to 0, 1 to 2, 2 to 3, 3 to 5, 4 to 6 and 5 to
    // 7.
    conditionValues.clear();
    std::vector<std::string> conditions;
    for (int member = 0; member < static_cast<int>(ZoneConditionNames().size()); ++member) {
        if (member == static_cast<int>(ZoneCondition::Manual) || member == static_cast<int>(ZoneCondition::ManualAlso)) continue;
        conditionValues[static_cast<int>(conditions.size())] = member;
        conditions.push_back(ZoneConditionNames()[static_cast<std::size_t>(member)]);
    }
    dropdown(conditionDropdown, conditions, [](EventPanel& p, int i) { p.SetConditionIndex(i); });
    dropdown(extraModeDropdown, ExtraModeNames(), [](EventPanel& p, int v) {
        if (EventRecord* r = p.Record()) r->extraMode = v;
    });
    Show(chanceArea, false);
}

// The pair is remembered so that ShowPickers can load the view when another event is selected. The
// listeners look the record up anew on each call and so follow the selection.
void EventPanel::WirePicker(ObjectListPicker* picker, ListField field) {
    if (!picker) return;
    listPickers_.emplace_back(picker, field);
    const Ref<EventPanel> self(this);
    const Ref<ObjectListPicker> view(picker);
    picker->opened.AddListener([self] { if (self) Show(self->content, false); });
    picker->added.AddListener([self, view, field](int id) {
        if (!self) return;
        // The content hidden on opening comes back before the record is checked, so the page does
        // not stay blank when no event is selected.
        Show(self->content, true);
        EventRecord* r = self->Record();
        if (!r) return;
        (r->*field).push_back(id);
        if (view) view->SetTargetList(r->*field);
    });
    picker->removed.AddListener([self, view, field](int id) {
        EventRecord* r = self ? self->Record() : nullptr;
        if (!r) return;
        std::vector<int>& ids = r->*field;
        // Only the first match goes, so an id held twice stays once, and an id not in the list
        // changes nothing.
        if (const auto at = std::find(ids.begin(), ids.end(), id); at != ids.end()) ids.erase(at);
        if (view) view->SetTargetList(ids);
    });
}

// The one-object form: picking overwrites the old link, and clearing stores 0, which means no
// object.
void EventPanel::WirePicker(SingleObjectPicker* picker, IdField field) {
    if (!picker) return;
    singlePickers_.emplace_back(picker, field);
    const Ref<EventPanel> self(this);
    picker->opened.AddListener([self] { if (self) Show(self->content, false); });
    picker->picked.AddListener([self, field](int id) {
        if (!self) return;
        Show(self->content, true);
        if (EventRecord* r = self->Record()) r->*field = id;
    });
    picker->cleared.AddListener([self, field](int) {
        if (EventRecord* r = self ? self->Record() : nullptr) r->*field = 0;
    });
}

// Makes the marker, then the row, then the ties between them. If the row cannot be made the marker
// is removed again, so no marker is left without a row.
EventObject* EventPanel::CreateEvent(const EventRecord& record) {
    if (!objectList) return nullptr;
    const engine::Vector3 at = MapGrid::GetMapPosition();
    MapToken* token = MapLabelSpawner::Spawn(eventTokenPrefab, -1, MapLabelSpawner::kNoName, false, at.x, at.y, at.z);
    if (!token) return nullptr;
    engine::GameObject& marker = token->gameObject();
    ListRow* row = objectList->AddRow(0);
    if (!row) {
        token->Remove();
        return nullptr;
    }
    // One cleaned name serves row, record and marker, so a name from a mission file obeys the same
    // 64 character limit as a typed one.
    const std::string name = CleanEditorText(record.name, kEditorNameLength);
    row->SetName(name);
    row->SetLeaf(false);
    const Ref<MapToken> tokenRef(token);
    const Ref<ListRow> rowRef(row);
    const Ref<ObjectList> list = objectList;
    // Either half going takes the other with it.
    row->destroyed.AddListener([tokenRef] {
        // A half already on its way out is left alone; without this check, here and in the
        // listener below, the two could keep calling each other.
        if (tokenRef && !tokenRef->gameObject().destroyPending()) tokenRef->Remove();
    });
    token->onRemoved.AddListener([rowRef, list](const std::string&) {
        if (rowRef && list && !rowRef->gameObject().destroyPending()) list->DeleteRow(rowRef.get());
    });
    // Spawning in the editor may already have marked the object as a map marker (kind 2). That
    // component is reused and its kind changed. It has to be there before SetRecord, which gives
    // it the record's id.
    EditorObject* editorObject = marker.GetComponent<EditorObject>();
    if (!editorObject) editorObject = &marker.AddComponent<EditorObject>();
    editorObject->kind = static_cast<int>(EditorObjectKind::Event);
    auto& event = marker.AddComponent<EventObject>();
    EventRecord copy = record;
    copy.name = name;
    event.SetRecord(copy);
    marker.SetName(name);
    row->gameObject().AddComponent<EventRowLink>().eventObject = &event;
    const Ref<EventObject> eventRef(&event);
    row->nameChanged = std::make_shared<engine::Event<std::string>>();
    row->nameChanged->AddListener([eventRef](const std::string& typed) {
        if (!eventRef) return;
        const std::string cleaned = CleanEditorText(typed, kEditorNameLength);
        eventRef->record.name = cleaned;
        eventRef->gameObject().SetName(cleaned);
    });
    return &event;
}

void EventPanel::NewEvent() {
    EventRecord record;
    record.name = kDefaultName;
    record.chance = 0.01f;
    CreateEvent(record);
}

// Only the row is deleted here; its destroyed listener then removes the marker.
void EventPanel::DeleteSelectedEvent() {
    if (objectList && objectList->selectedRow) objectList->DeleteRow(objectList->selectedRow.get());
}

void EventPanel::RefreshSelection() {
    if (!objectList || !objectList->selectedRow) ShowNothing();
    else OnRowSelected(objectList->selectedRow.get());
    CloseChooser();
}

void EventPanel::OnRowSelected(ListRow* row) {
    if (!row) {
        engine::Debug::Log("EventPanel: a row selection without a row");
        return;
    }
    // CreateEvent adds its rows at level 0; a row at any other level leaves the selected event as
    // it was.
    if (row->level != 0) return;
    const EventRowLink* link = row->GetComponent<EventRowLink>();
    selectedEvent = link ? link->eventObject : nullptr;
    Refresh();
}

void EventPanel::ClearSelection() {
    if (objectList && objectList->selectedRow) {
        objectList->selectedRow->SetHighlighted(false);
        objectList->selectedRow = nullptr;
    }
    CloseChooser();
}

void EventPanel::ShowNothing() {
    if (newEventButton) newEventButton->gameObject().SetActive(true);
    if (deleteEventButton) deleteEventButton->gameObject().SetActive(false);
    Show(settingsArea, false);
}

void EventPanel::Refresh() {
    if (newEventButton) newEventButton->gameObject().SetActive(true);
    if (deleteEventButton) deleteEventButton->gameObject().SetActive(true);
    Show(settingsArea, true);
    if (!selectedEvent) return;
    // A copy: each control's handler writes into the record while it is being read.
    const EventRecord r = selectedEvent->record;
    Set(activeAtStartToggle, r.activeAtStart);
    Set(isObjectiveToggle, r.isObjective);
    // SetChance gets the slider's own value, so label and record match what the slider shows.
    if (chanceSlider) {
        chanceSlider->SetValueWithoutNotify(r.chance);
        chanceSlider->onValueChanged.Invoke(chanceSlider->value());
    }
    if (objectiveTextInput) objectiveTextInput->SetTextWithoutNotify(r.objectiveText);
    Set(eventTypeDropdown, r.eventType);
    Set(conditionDropdown, ConditionIndex(r.conditionType));
    const engine::Culture& culture = engine::Culture::Current();
    if (valueAInput) valueAInput->SetTextWithoutNotify(culture.Format(r.valueA));
    if (valueBInput) valueBInput->SetTextWithoutNotify(culture.Format(r.valueB));
    Set(extraModeDropdown, r.extraMode);
    Set(requireAllToggle, r.requireAll);
    Set(followUnitsToggle, r.followUnits);
    Set(leashModeDropdown, r.leashMode);
    Set(optionToggleA, r.optionFlagA);
    Set(optionToggleC, r.optionFlagC);
    // With C on, the three dependent toggles are set off, and their handlers write that into the
    // record. Of these four flags, a record with C and B set keeps C alone.
    Set(optionToggleB, !r.optionFlagC && r.optionFlagB);
    Set(optionToggleD, !r.optionFlagC && r.optionFlagD);
    Set(optionToggleE, !r.optionFlagC && r.optionFlagE);
    Set(ruleFlagToggle, r.ruleFlag);
    for (const Ref<Toggle>* t : {&optionToggleA, &optionToggleC, &optionToggleB, &optionToggleD, &optionToggleE, &ruleFlagToggle})
        if (*t) (*t)->onValueChanged.Invoke((*t)->isOn());
    Set(ruleModeDropdown, r.ruleMode);
    ShowPickers();
}

// Links that the current event type does not use are loaded as well, so they are already in place
// when the type is switched.
void EventPanel::ShowPickers() {
    EventRecord* r = Record();
    if (!r) return;
    for (const auto& [picker, field] : listPickers_)
        if (picker) picker->SetTargetList(r->*field);
    for (const auto& [picker, field] : singlePickers_)
        if (picker) picker->SetValue(r->*field);
}

// The areas are hidden first, so the previous type's area cannot stay beside the new one. A value
// outside EventType is stored but shows no area.
void EventPanel::SetEventType(int value) {
    for (const Ref<engine::GameObject>* area : {&goalZoneArea, &chanceArea, &followerArea, &leashArea, &radioOptionsArea, &ruleArea, &extraArea})
        Show(*area, false);
    if (EventRecord* r = Record()) r->eventType = value;
    switch (static_cast<EventType>(value)) {
        case EventType::GoalZone: Show(goalZoneArea, true); break;
        case EventType::RandomChance: Show(chanceArea, true); break;
        case EventType::AttachedFollower: Show(followerArea, true); break;
        case EventType::UnitLeash: Show(leashArea, true); break;
        case EventType::AiTargetOrder: Show(ruleArea, true); break;
        case EventType::UnitRadioOptions: Show(radioOptionsArea, true); break;
    }
}

// The index counts offered conditions only and means a ZoneCondition after the lookup: index 3
// gives 5, UnitsInside, which shows areas C, D and E. An index not in the map is stored as 0,
// Timer.
void EventPanel::SetConditionIndex(int index) {
    for (const Ref<engine::GameObject>* area : {&conditionAreaA, &conditionAreaB, &conditionAreaC, &conditionAreaD, &conditionAreaE})
        Show(*area, false);
    const auto it = conditionValues.find(index);
    const int condition = it != conditionValues.end() ? it->second : 0;
    if (EventRecord* r = Record()) r->conditionType = condition;
    switch (static_cast<ZoneCondition>(condition)) {
        case ZoneCondition::Timer: Show(conditionAreaA, true); break;
        case ZoneCondition::OtherZones:
            Show(conditionAreaB, true);
            Show(conditionAreaE, true);
            break;
        case ZoneCondition::UnitsInside:
        case ZoneCondition::AreaClear:
            Show(conditionAreaC, true);
            Show(conditionAreaD, true);
            Show(conditionAreaE, true);
            break;
        case ZoneCondition::ListedObjects:
            Show(conditionAreaC, true);
            Show(conditionAreaE, true);
            break;
        // NoCheck, Manual and ManualAlso leave all five areas hidden.
        default: break;
    }
}

void EventPanel::SetChance(float value) {
    if (EventRecord* r = Record()) r->chance = value;
    // Only the label is rounded; the record keeps the fraction. A value of 0.256 is stored as it
    // is and shown as "26 %".
    if (chanceLabel) chanceLabel->text = std::to_string(engine::Mathf::RoundToInt(value * 100.0f)) + kChanceSuffix;
}

void EventPanel::SetOptionFlagC(bool on) {
    if (EventRecord* r = Record()) r->optionFlagC = on;
    for (const Ref<Toggle>* t : {&optionToggleB, &optionToggleD, &optionToggleE})
        if (*t) (*t)->gameObject().SetActive(!on);
}

void EventPanel::SetFollowsObject(bool on) {
    if (EventRecord* r = Record()) r->followsObject = on;
}

// Kind 0 is passed for any object. When the chooser's Refresh returns false the panel stays as it
// is, with the content still visible.
void EventPanel::OpenChooser(int kind) {
    if (!chooser) return;
    chooser->kindFilter = kind;
    if (!chooser->Refresh()) return;
    Show(content, false);
    chooser->gameObject().SetActive(true);
}

// The page comes back whether or not a link is written; without a selected event or a chosen
// object the record is unchanged.
void EventPanel::ConfirmChosen(IdField field) {
    CloseChooser();
    EventRecord* r = Record();
    if (r && chosenObject) r->*field = chosenObject->GetId();
}

// The reverse of OpenChooser's switch; with no chooser open it just makes sure the content is
// visible.
void EventPanel::CloseChooser() {
    Show(content, true);
    if (chooser) chooser->gameObject().SetActive(false);
}

}  // namespace game

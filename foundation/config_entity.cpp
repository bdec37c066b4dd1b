/*
 * Stores an entry's values and hands change texts to ConfigManager, which passes them to its
 * onEntryChanged listeners. The setters store before they announce, so a listener reading the
 * entry finds the new value.
 */
#include "foundation/config_entity.h"

#include "foundation/config_manager.h"
#include "platform/core/mathf.h"
#include "platform/io/culture.h"

namespace game {
namespace {

std::string ChangeText(const std::string& key, const std::string& value) {
    return key + kChangeTextSeparator + value;
}

}  // namespace

void ConfigEntity::SetBool(bool value) {
    currentBool = value;
    if (persistOnChange) ConfigManager::NotifyEntryChanged(ChangeText(key, value ? "True" : "False"));
}

void ConfigEntity::SetInt(int value) {
    currentInt = value;
    if (persistOnChange) ConfigManager::NotifyEntryChanged(ChangeText(key, std::to_string(value)));
}

void ConfigEntity::SetFloat(float value) {
    // An int entry given 2.7 stores 2 and announces "<key>|2"; currentFloat stays as it was.
    if (valueType == ConfigValueType::Int) {
        SetInt(engine::Mathf::ToInt(value));
        return;
    }
    currentFloat = value;
    if (persistOnChange) ConfigManager::NotifyEntryChanged(ChangeText(key, engine::Culture::Current().Format(value)));
}

void ConfigEntity::ResetToDefault() {
    currentBool = defaultBool;
    currentFloat = defaultFloat;
    currentInt = defaultInt;
}

void ConfigEntity::ApplySaved(bool boolValue, int intValue, float floatValue) {
    currentBool = boolValue;
    currentInt = intValue;
    currentFloat = floatValue;
    // ConfigManager::ApplySavedValues clears this mark on its entries first, then resets those
    // still without it to their defaults.
    loaded = true;
}

}  // namespace game

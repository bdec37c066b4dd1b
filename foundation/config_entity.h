// ConfigEntity: one named, typed user setting (bool, float or int) with a default and a current
// value, kept as a data asset under data/assets/config/ and saved in the player profile by its
// key. Code reads the current value with GetBool / GetFloat / GetInt; tuning values shared
// through an entry are read from its default (defaultFloat, or the current bool for a flag).
// The setters announce each change to the configuration manager as a change text
// "<key><kChangeTextSeparator><value>" when persistOnChange is set.
//
//     auto language = engine::Assets().Load<ConfigEntity>("config/language");
//     language->SetInt(1);   // announces "language|1"
#pragma once

#include <string>

#include "platform/core/asset.h"

namespace game {

// Joins a name and a value in change texts (configuration entries, key-binding changes, the
// analytics sender's combined texts). No culture writes it inside a number.
inline constexpr char kChangeTextSeparator = '|';

// The type of a configuration entry's value.
enum class ConfigValueType : int { Bool = 0, Float = 1, Int = 2 };

class ConfigEntity : public engine::Asset {
public:
    std::string key;
    ConfigValueType valueType = ConfigValueType::Bool;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool currentBool = false;
    float currentFloat = 0.0f;
    int currentInt = 0;
    // Set when the current values came from the profile.
    bool loaded = false;
    // The entry is saved in the profile and its changes are announced.
    bool persistOnChange = true;

    // The current value of that type, whatever valueType says.
    bool GetBool() const { return currentBool; }
    float GetFloat() const { return currentFloat; }
    int GetInt() const { return currentInt; }

    // Store the current value; announce "<key>|True" / "<key>|False" when persistOnChange.
    void SetBool(bool value);
    // Store the current value; announce "<key>|<decimal>" when persistOnChange.
    void SetInt(int value);
    // On an int entry: SetInt of the value truncated toward zero (NaN gives 0, infinities
    // saturate). Otherwise store it and announce it in the current culture's number format.
    void SetFloat(float value);

    // Current values = default values (all three types).
    void ResetToDefault();
    // Sets the three current values from a profile and marks the entry loaded; announces nothing.
    void ApplySaved(bool boolValue, int intValue, float floatValue);

    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("valueType", valueType);
        v("defaultBool", defaultBool);
        v("defaultFloat", defaultFloat);
        v("defaultInt", defaultInt);
        v("currentBool", currentBool);
        v("currentFloat", currentFloat);
        v("currentInt", currentInt);
        v("loaded", loaded);
        v("persistOnChange", persistOnChange);
    }
};

}  // namespace game

// levels/pref_manager.h: PrefManager, the typed face of the preference store:
// integers and strings, and bools stored as 1 or 0 (true exactly when 1).
#pragma once

#include "engine/storage/preferences.h"

#include <string>
#include <string_view>
#include <vector>

class PrefManager {
public:
    static int GetInt(std::string_view key, int defVal);
    static void SetInt(std::string_view key, int val);
    static std::string GetString(std::string_view key, std::string_view def);
    static void SetString(std::string_view key, std::string_view val);
    static bool GetBool(std::string_view key, bool def);
    static void SetBool(std::string_view key, bool val);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void Clear();
    // Changes worked out from stored values, made as one step no other
    // process's save comes between (engine::PreferenceRule).
    static void Apply(const std::vector<engine::PreferenceRule>& rules);
};

// levels/pref_manager.h: PrefManager, the typed face of the preference store:
// integers and strings, and bools stored as 1 or 0 (true exactly when 1).
#pragma once

#include <functional>
#include <string>
#include <string_view>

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
    // The reads and writes of `change` as one step no other process's save
    // comes between (engine::Preferences::Atomically: it is made again on
    // the writer thread, so it captures by value and touches only the store).
    static void Atomically(const std::function<void()>& change);
};

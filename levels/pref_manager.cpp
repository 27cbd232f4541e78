/*
 * Forwards every call to engine::Preferences and keeps no state; bools travel through GetInt and
 * SetInt, so a bool and an int under one key share an entry.
 */
#include "levels/pref_manager.h"

#include "engine/storage/preferences.h"

int PrefManager::GetInt(std::string_view key, int defVal) {
    return engine::Preferences::GetInt(key, defVal);
}
void PrefManager::SetInt(std::string_view key, int val) {
    engine::Preferences::SetInt(key, val);
}
std::string PrefManager::GetString(std::string_view key, std::string_view def) {
    return engine::Preferences::GetString(key, def);
}
void PrefManager::SetString(std::string_view key, std::string_view val) {
    engine::Preferences::SetString(key, val);
}
// The default takes the stored form too, so falling back to it returns def unchanged; a stored 2
// reads false even when def is true.
bool PrefManager::GetBool(std::string_view key, bool def) {
    return GetInt(key, def ? 1 : 0) == 1;
}
void PrefManager::SetBool(std::string_view key, bool val) {
    SetInt(key, val ? 1 : 0);
}
bool PrefManager::HasKey(std::string_view key) {
    return engine::Preferences::HasKey(key);
}
void PrefManager::DeleteKey(std::string_view key) {
    engine::Preferences::DeleteKey(key);
}
// Level locks, stars and coins live in this store too, so they go with everything else.
void PrefManager::Clear() {
    engine::Preferences::DeleteAll();
}
void PrefManager::Apply(const std::vector<engine::PreferenceRule>& rules) {
    engine::Preferences::Apply(rules);
}

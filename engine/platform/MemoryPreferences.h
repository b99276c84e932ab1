#pragma once

#include "engine/platform/Preferences.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace engine
{

using PreferenceValue = std::variant<std::string, int32_t, float>;

// Preferences held in memory only; the base of the file-backed store and of the test fake.
// Every call locks, so a stray call from another thread cannot corrupt the table.
class MemoryPreferences : public IPreferences
{
public:
    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;

    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Nothing to write; always succeeds.
    [[nodiscard]] bool Save() override { return true; }

    // A copy of every entry, ordered by key.
    std::map<std::string, PreferenceValue> Snapshot() const;

protected:
    using Table = std::map<std::string, PreferenceValue, std::less<>>;

    // Called after a call changed the table (not when it stored a value equal to the old one),
    // outside the table's lock: OnChanged with the key set or deleted, OnCleared after DeleteAll.
    virtual void OnChanged(std::string_view key) { (void)key; }
    virtual void OnCleared() {}
    void ReplaceAll(Table values);
    // Runs `change` on the table under its lock, so it sees and leaves the table whole; no hook runs.
    void Modify(const std::function<void(Table&)>& change);

private:
    void Store(std::string_view key, PreferenceValue value);

    mutable std::mutex _mutex;
    Table _values;
};

} // namespace engine

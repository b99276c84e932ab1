#include "engine/platform/MemoryPreferences.h"

namespace engine
{

bool MemoryPreferences::HasKey(std::string_view key) const
{
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view fallback) const
{
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<std::string>(it->second))
        return std::string(fallback);
    return std::get<std::string>(it->second);
}

int MemoryPreferences::GetInt(std::string_view key, int fallback) const
{
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<int32_t>(it->second))
        return fallback;
    return std::get<int32_t>(it->second);
}

float MemoryPreferences::GetFloat(std::string_view key, float fallback) const
{
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<float>(it->second))
        return fallback;
    return std::get<float>(it->second);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value)
{
    Store(key, PreferenceValue(std::in_place_type<std::string>, value));
}

void MemoryPreferences::SetInt(std::string_view key, int value)
{
    Store(key, PreferenceValue(int32_t{value}));
}

void MemoryPreferences::SetFloat(std::string_view key, float value)
{
    Store(key, PreferenceValue(value));
}

void MemoryPreferences::DeleteKey(std::string_view key)
{
    {
        std::lock_guard lock(_mutex);
        auto it = _values.find(key);
        if (it == _values.end())
            return;
        _values.erase(it);
    }
    OnChanged(key);
}

void MemoryPreferences::DeleteAll()
{
    {
        std::lock_guard lock(_mutex);
        if (_values.empty())
            return;
        _values.clear();
    }
    OnCleared();
}

std::map<std::string, PreferenceValue> MemoryPreferences::Snapshot() const
{
    std::lock_guard lock(_mutex);
    return {_values.begin(), _values.end()};
}

void MemoryPreferences::ReplaceAll(Table values)
{
    std::lock_guard lock(_mutex);
    _values = std::move(values);
}

void MemoryPreferences::Modify(const std::function<void(Table&)>& change)
{
    std::lock_guard lock(_mutex);
    change(_values);
}

void MemoryPreferences::Store(std::string_view key, PreferenceValue value)
{
    {
        std::lock_guard lock(_mutex);
        auto it = _values.find(key);
        if (it == _values.end())
        {
            _values.emplace(std::string(key), std::move(value));
        }
        else
        {
            // A float NaN never equals itself; storing it again still counts as a change, which
            // only costs one extra write.
            if (it->second == value)
                return;
            it->second = std::move(value);
        }
    }
    OnChanged(key);
}

} // namespace engine

#include "engine/platform/FakePreferences.h"

#include <algorithm>

namespace engine
{

bool FakePreferences::HasKey(std::string_view key) const
{
    Record("HasKey", key);
    return MemoryPreferences::HasKey(key);
}

std::string FakePreferences::GetString(std::string_view key, std::string_view fallback) const
{
    Record("GetString", key);
    return MemoryPreferences::GetString(key, fallback);
}

int FakePreferences::GetInt(std::string_view key, int fallback) const
{
    Record("GetInt", key);
    return MemoryPreferences::GetInt(key, fallback);
}

float FakePreferences::GetFloat(std::string_view key, float fallback) const
{
    Record("GetFloat", key);
    return MemoryPreferences::GetFloat(key, fallback);
}

void FakePreferences::SetString(std::string_view key, std::string_view value)
{
    Record("SetString", key);
    MemoryPreferences::SetString(key, value);
}

void FakePreferences::SetInt(std::string_view key, int value)
{
    Record("SetInt", key);
    MemoryPreferences::SetInt(key, value);
}

void FakePreferences::SetFloat(std::string_view key, float value)
{
    Record("SetFloat", key);
    MemoryPreferences::SetFloat(key, value);
}

void FakePreferences::DeleteKey(std::string_view key)
{
    Record("DeleteKey", key);
    MemoryPreferences::DeleteKey(key);
}

void FakePreferences::DeleteAll()
{
    Record("DeleteAll", {});
    MemoryPreferences::DeleteAll();
}

bool FakePreferences::Save()
{
    Record("Save", {});
    std::lock_guard lock(_callMutex);
    return !_saveFails;
}

std::vector<FakePreferences::Call> FakePreferences::Calls() const
{
    std::lock_guard lock(_callMutex);
    return _calls;
}

size_t FakePreferences::CountOf(std::string_view operation) const
{
    std::lock_guard lock(_callMutex);
    return static_cast<size_t>(std::count_if(_calls.begin(), _calls.end(),
                                             [&](const Call& call) { return call.operation == operation; }));
}

void FakePreferences::ClearCalls()
{
    std::lock_guard lock(_callMutex);
    _calls.clear();
}

void FakePreferences::SetSaveFails(bool fails)
{
    std::lock_guard lock(_callMutex);
    _saveFails = fails;
}

void FakePreferences::Record(std::string_view operation, std::string_view key) const
{
    std::lock_guard lock(_callMutex);
    _calls.push_back({std::string(operation), std::string(key)});
}

} // namespace engine

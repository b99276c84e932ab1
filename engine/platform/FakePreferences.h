#pragma once

#include "engine/platform/MemoryPreferences.h"

#include <string>
#include <vector>

namespace engine
{

// In-memory preferences for tests that also records every call, so a test can check what was
// written, read and saved. Save succeeds unless the test makes it fail.
class FakePreferences final : public MemoryPreferences
{
public:
    struct Call
    {
        std::string operation; // "HasKey", "GetString", ..., "SetFloat", "DeleteKey", "DeleteAll", "Save"
        std::string key;       // empty for DeleteAll and Save
    };

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    [[nodiscard]] bool Save() override;

    std::vector<Call> Calls() const;
    size_t CountOf(std::string_view operation) const;
    void ClearCalls();
    void SetSaveFails(bool fails);

private:
    void Record(std::string_view operation, std::string_view key) const;

    mutable std::mutex _callMutex;
    mutable std::vector<Call> _calls;
    bool _saveFails = false;
};

} // namespace engine

#pragma once

#include <string>
#include <string_view>

namespace engine
{

// The plain key-value preference store: text keys with a text, 32-bit integer or float value
// each, kept across runs. A key holds one value of one type; setting it with another type
// replaces the value and its type. Reading a key as a type it does not hold answers the
// fallback, as does reading an absent key. Main thread only.
class IPreferences
{
public:
    virtual ~IPreferences() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;

    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;

    // Removing an absent key changes nothing.
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Writes the contents to storage now. False when that failed (the failure is logged and the
    // values stay in memory, so a later Save can still write them).
    [[nodiscard]] virtual bool Save() = 0;

    // Writes what changed since the last write, if anything; a store that writes nothing or has
    // nothing pending succeeds at once. False when the write failed (the changes stay pending for
    // the next call). The platform calls it once at the end of every frame and when the app
    // pauses, loses the focus or quits, so a store may keep changes in memory until then instead
    // of writing each one.
    [[nodiscard]] virtual bool Flush() { return true; }
};

} // namespace engine

#pragma once

#include "engine/core/Result.h"
#include "engine/platform/MemoryPreferences.h"

#include <string>

namespace engine
{

// The default preference store: one file (normally "preferences.dat" in the persistent data
// folder), read once when the store is made and rewritten atomically after every change, so a
// crash or power loss keeps either the previous or the new contents and never a torn file.
// A file that cannot be read as a preference file is logged, kept aside as "<file>.corrupt"
// for diagnosis, and treated as empty; the next write replaces it. Numbers are written in the
// invariant form ("0.8", "-12"), whatever the process locale.
class FilePreferences final : public MemoryPreferences
{
public:
    explicit FilePreferences(std::string filePath);

    [[nodiscard]] bool Save() override;

    const std::string& FilePath() const { return _filePath; }

    // The file format, exposed for tests and tools.
    static std::string Serialize(const std::map<std::string, PreferenceValue>& values);
    // Fails with a reason on anything but a complete, well-formed file.
    static Result<std::map<std::string, PreferenceValue, std::less<>>> Parse(std::string_view text);

protected:
    void OnChanged() override;

private:
    void Load();

    std::string _filePath;
};

} // namespace engine

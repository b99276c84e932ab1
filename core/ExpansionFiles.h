#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The mobile platform's expansion files: on Android the bulk of an install may come as a separate
// main expansion file that the store delivers, or the app fetches, after the install itself. The
// start-up waits for it before anything else runs.
class IExpansionFiles
{
public:
    virtual ~IExpansionFiles() = default;
    // Whether this platform delivers content in expansion files at all.
    [[nodiscard]] virtual bool UsesExpansionFiles() const = 0;
    // The folder expansion files live in; none when there is no external storage.
    [[nodiscard]] virtual std::optional<std::string> ExpansionFilePath() = 0;
    // The main expansion file's path in `folder`, or none while it is not there.
    [[nodiscard]] virtual std::optional<std::string> GetMainOBBPath(const std::string& folder) = 0;
    // Starts fetching the main expansion file into `folder`; it shows up in GetMainOBBPath once
    // complete.
    virtual void FetchOBB(const std::string& folder) = 0;
};

// A platform whose install carries everything (this desktop client): there are no expansion
// files, so nothing is ever missing.
class WholeInstallExpansionFiles final : public IExpansionFiles
{
public:
    bool UsesExpansionFiles() const override { return false; }
    std::optional<std::string> ExpansionFilePath() override { return std::nullopt; }
    std::optional<std::string> GetMainOBBPath(const std::string&) override { return std::nullopt; }
    void FetchOBB(const std::string&) override {}
};

// A scripted expansion-file platform for tests: answers what the test set and records every call.
class RecordingExpansionFiles final : public IExpansionFiles
{
public:
    bool usesExpansionFiles = true;
    std::optional<std::string> folder = std::string("/storage/obb");
    // The main file's path; none while it is missing. A test sets it to make the file appear.
    std::optional<std::string> mainFile;
    // Every call, in order: "UsesExpansionFiles", "ExpansionFilePath", "GetMainOBBPath <folder>",
    // "FetchOBB <folder>".
    mutable std::vector<std::string> calls;

    bool UsesExpansionFiles() const override;
    std::optional<std::string> ExpansionFilePath() override;
    std::optional<std::string> GetMainOBBPath(const std::string& in) override;
    void FetchOBB(const std::string& in) override;

    [[nodiscard]] int Count(const std::string& call) const;
};

// The installed expansion-file platform; this platform's default (WholeInstallExpansionFiles)
// until something else is installed. Main thread.
class ExpansionFiles
{
public:
    [[nodiscard]] static std::shared_ptr<IExpansionFiles> Get();
    // Null puts the default back.
    static void Install(std::shared_ptr<IExpansionFiles> platform);
};

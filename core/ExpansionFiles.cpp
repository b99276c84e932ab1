/*
 * Keeps the installed expansion-file platform in one function-local static that Get and Install
 * share. The recording platform logs a call first and then answers from its public fields, which a
 * test may change between calls.
 */
#include "core/ExpansionFiles.h"

#include <algorithm>

namespace
{
std::shared_ptr<IExpansionFiles>& Installed()
{
    static std::shared_ptr<IExpansionFiles> installed;
    return installed;
}
} // namespace

bool RecordingExpansionFiles::UsesExpansionFiles() const
{
    calls.emplace_back("UsesExpansionFiles");
    return usesExpansionFiles;
}

std::optional<std::string> RecordingExpansionFiles::ExpansionFilePath()
{
    calls.emplace_back("ExpansionFilePath");
    return folder;
}

std::optional<std::string> RecordingExpansionFiles::GetMainOBBPath(const std::string& in)
{
    calls.push_back("GetMainOBBPath " + in);
    return mainFile;
}

void RecordingExpansionFiles::FetchOBB(const std::string& in)
{
    calls.push_back("FetchOBB " + in);
}

int RecordingExpansionFiles::Count(const std::string& call) const
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

std::shared_ptr<IExpansionFiles> ExpansionFiles::Get()
{
    std::shared_ptr<IExpansionFiles>& installed = Installed();
    // Filled on demand, so a null given to Install brings the default back at the next Get.
    if (!installed)
        installed = std::make_shared<WholeInstallExpansionFiles>();
    return installed;
}

void ExpansionFiles::Install(std::shared_ptr<IExpansionFiles> platform)
{
    Installed() = std::move(platform);
}

#pragma once

#include "startup/steps/QeUIS_StepBase.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QeDownInfo;

// A version check from the version text file "ver.txt" on the content server: the file's settings
// (store, community and terms links, the content-server base "cdn", the API server type "auth")
// are applied, and the client's version is compared with the one listed for Android. An older
// patch of the same minor version offers the update (forces it below the minimum version); an
// older minor or major version forces it; anything else ends the step. An entry for the client's
// own version may name another file, which is read the same way first.
//
// "auth" and "cdn" move a base only to an absolute http or https address, and never from https
// to http; any other value is logged and the base kept. Not part of either start-up queue.
class QeUIS_Step_VersionTextDown : public QeUIS_StepBase
{
public:
    enum class QeE_CLIENT_UPDATE_TYPE : int32_t
    {
        None = 0,
        Necessary = 1,
        Advice = 2,
    };
    static constexpr const char* kFileName = "ver.txt";

    struct VersionEntry
    {
        std::string version;
        std::string file;
    };

    void _Excute() override;

    // Reads a downloaded file's text, applies its settings and compares (see the class comment).
    void LoadInfo(const std::string& text, const std::string& fileName);
    void CompareVersoin(const std::vector<VersionEntry>& entries, const std::string& fileName);
    // The client is below the minimum version; only the patch numbers are compared.
    [[nodiscard]] bool CheckAdvice() const;

private:
    void Download(const std::string& fileName, const std::string& webPath);
    void OnDownloaded(const std::shared_ptr<QeDownInfo>& downInfo, bool bError);
    void ApplySetting(const std::string& key, const std::string& value);
    void ShowForcedUpdate();
    void ShowOptionalUpdate();

    std::string _next_ver_name;
    std::string _next_ver_path;
    std::string _min_ver;
    // Files read in this run of the step: a file naming one already read would loop for ever.
    std::set<std::string> _readFiles;
};

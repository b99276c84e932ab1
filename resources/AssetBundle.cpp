/*
 * Derives a bundle's file path and preference key from its record, and uses them to test for or
 * delete what is stored. The file name carries the version, so a record reaches only the file of
 * the version it holds at that moment. The preference key leaves the version out, so one key
 * serves successive versions of a bundle.
 */
#include "resources/AssetBundle.h"

#include "engine/json/Record.h"
#include "core/QeLogger.h"
#include "core/TessFileHandler.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Services.h"
#include "resources/QeDataName.h"

#include <filesystem>
#include <system_error>

namespace Varnholt::Model
{

std::string AssetBundle::StoreFolder()
{
    return TessFileHandler::GetWritablePath() + "/" + std::string(kStoreFolderName);
}

std::string AssetBundle::FileName() const
{
    // A localised "ui" in "en" with version 3 becomes "ui_en_Android_3" plus the extension; a
    // common one that is not localised becomes "ui_Common_3" plus the extension.
    std::string file = name + "_";
    if (isLocalizedResource)
        file += language + "_";
    file += GetOSType(true) + "_" + std::to_string(version) + std::string(QeDataName::BUNDLE_TYPE);
    return file;
}

std::string AssetBundle::FullPath() const
{
    const std::string path = StoreFolder() + "/" + FileName();
    std::error_code error;
    QeLogger::Log((std::filesystem::is_regular_file(path, error) ? "[파일존재 O] " : "[파일존재 X] ") + path);
    return path;
}

bool AssetBundle::IsFileExists() const
{
    const std::string path = FullPath();
    std::error_code error;
    const bool exists = std::filesystem::is_regular_file(path, error);
    QeLogger::Log("[FileExistCheck] path {0}, exist {1}", path, exists);
    return exists;
}

std::string AssetBundle::GetSaveName() const
{
    return isLocalizedResource ? name + "_" + language : name;
}

std::string AssetBundle::GetOSType(bool isFileName) const
{
    if (isCommon)
        return isFileName ? "Common" : "COMMON";
    return isFileName ? "Android" : "ANDROID";
}

bool AssetBundle::Delete() const
{
    engine::Services::Preferences()->DeleteKey(GetSaveName());
    std::error_code error;
    // A file that is already gone is no error: remove answers false and leaves the code clear, so
    // only real failures are logged.
    const bool existed = std::filesystem::remove(FullPath(), error);
    if (error)
        QeLogger::LogError("[AssetBundle] cannot delete " + FileName() + ": " + error.message());
    QeLogger::Log("<color=#FF0000>[AssetBundle deleted]</color> : {0}", FileName());
    return existed;
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(AssetBundle)

} // namespace Varnholt::Model

#pragma once

#include "core/BuildPlatform.h"
#include "core/OsType.h"

#include <string>

// Which build this is, as settings of the build configuration. The defaults describe what this
// client is: a desktop Linux build, which no other member of OsType names (so ETC), of the
// standard edition (PELLOMAR, not a regional partner's). A packaging step that makes another
// edition sets them once at start-up, before the first request. Main thread.
struct QeBuildIdentity
{
    OsType osType = OsType::ETC;
    BuildPlatform buildPlatform = BuildPlatform::PELLOMAR;
    // The application's bundle identifier, which the platform game service's identity proof
    // carries.
    std::string bundleId = "com.tessivar.varnholt";

    static const QeBuildIdentity& Current();
    static void Set(const QeBuildIdentity& identity);
};

class OsTypeHelper
{
public:
    static OsType GetOsType() { return QeBuildIdentity::Current().osType; }
};

class QeBuildPlatformExtension
{
public:
    static BuildPlatform GetBuildPlatform() { return QeBuildIdentity::Current().buildPlatform; }
};

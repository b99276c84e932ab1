#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <string_view>

namespace Morwick::Http
{

// The device's Android API level, which the platform bridge asks for. It is read from the Java
// side ("android.os.Build$VERSION" "SDK_INT", "android.os.Build$VERSION_CODES" by name); a build
// without an Android runtime (this Linux build) has no Java side, so both give an error that
// says so, as a failed Java call would, and callers take their non-Android path.
//
// The Android transport of the library (a Java thread over the platform's URL connection, with
// process-wide keep-alive and response-cache switches) is not built: no request is ever made
// with it, and the factory makes only NetHttpRequest.
class AndroidOsBuild
{
public:
    [[nodiscard]] static engine::Result<int32_t> SDK_INT();
    [[nodiscard]] static engine::Result<int32_t> GetVersionCode(std::string_view name);
};

} // namespace Morwick::Http

/*
 * Answers both Android version queries with an error value naming the Java field that was asked
 * for, without attempting any Java call.
 */
#include "net/http/AndroidOsBuild.h"

#include <string>

namespace Morwick::Http
{

engine::Result<int32_t> AndroidOsBuild::SDK_INT()
{
    return engine::Error("android.os.Build$VERSION.SDK_INT: no Android runtime on this platform");
}

engine::Result<int32_t> AndroidOsBuild::GetVersionCode(std::string_view name)
{
    return engine::Error("android.os.Build$VERSION_CODES." + std::string(name) +
                         ": no Android runtime on this platform");
}

} // namespace Morwick::Http

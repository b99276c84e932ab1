/*
 * Each call goes straight to the installed AndroidPlatform, and a failed Result becomes a log line
 * plus a plain fallback value, so callers see enums and bools and no error object.
 */
#include "core/TessAndroidPermissions.h"

#include "core/QeLogger.h"
#include "engine/platform/AndroidPlatform.h"

TessAndroidPermissions::StatusResponse
TessAndroidPermissions::GetAndroidPermissionStatus(std::string_view permission) const
{
    engine::Result<int> status = engine::AndroidPlatform::Get()->GetPermissionStatus(permission);
    if (!status)
    {
        QeLogger::LogError("[TessAndroidPermissions] the status of {0} could not be read: {1}", permission,
                           status.ErrorMessage());
        return StatusResponse::PLATFORM_NOT_SUPPORTED;
    }
    // Just the numbers -1, 0, 1 and 2 are cast. A cast of 3, say, would give an enum value without
    // a name that no caller compares against. A new StatusResponse value needs its own case here,
    // or it is logged as unknown.
    switch (*status)
    {
    case static_cast<int>(StatusResponse::PLATFORM_NOT_SUPPORTED):
    case static_cast<int>(StatusResponse::PERMISSION_RESPONSE_GRANTED):
    case static_cast<int>(StatusResponse::PERMISSION_RESPONSE_PROVIDE_RATIONALE):
    case static_cast<int>(StatusResponse::PERMISSION_RESPONSE_CAN_REQUEST):
        return static_cast<StatusResponse>(*status);
    default:
        QeLogger::LogError("[TessAndroidPermissions] the plug-in answered the unknown status {0} for {1}",
                           *status, permission);
        return StatusResponse::PLATFORM_NOT_SUPPORTED;
    }
}

bool TessAndroidPermissions::RequestAndroidPermissions(const std::vector<std::string>& permissions) const
{
    engine::Result<void> sent = engine::AndroidPlatform::Get()->RequestPermission(permissions);
    if (!sent)
    {
        QeLogger::LogError("[TessAndroidPermissions] the permission request could not be made: {0}",
                           sent.ErrorMessage());
        return false;
    }
    // True says that the call went through, not that the user granted anything.
    return true;
}

bool TessAndroidPermissions::GetAndroidShouldShowPermissionRationale(std::string_view permission) const
{
    engine::Result<bool> rationale =
        engine::AndroidPlatform::Get()->ShouldShowRequestPermissionRationale(permission);
    if (!rationale)
    {
        QeLogger::LogError("[TessAndroidPermissions] the rationale query for {0} failed: {1}", permission,
                           rationale.ErrorMessage());
        // A caller cannot tell this true from a real answer; the log line is the one difference.
        return true;
    }
    return *rationale;
}

#pragma once

#include <string>
#include <string_view>
#include <vector>

// The plug-in's permission calls and the names of the Android permissions the game can ask about.
// No state of its own: every call goes to the installed Android platform. Main thread.
class TessAndroidPermissions
{
public:
    static constexpr std::string_view GET_ACCOUNTS = "android.permission.GET_ACCOUNTS";
    static constexpr std::string_view READ_EXTERNAL_STORAGE = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr std::string_view WRITE_EXTERNAL_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr std::string_view READ_CONTACTS = "android.permission.READ_CONTACTS";
    static constexpr std::string_view ACCESS_COARSE_LOCATION = "android.permission.ACCESS_COARSE_LOCATION";
    static constexpr std::string_view ACCESS_FINE_LOCATION = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr std::string_view ACCESS_NETWORK_STATE = "android.permission.ACCESS_NETWORK_STATE";
    static constexpr std::string_view ACCESS_WIFI_STATE = "android.permission.ACCESS_WIFI_STATE";
    static constexpr std::string_view CAMERA = "android.permission.CAMERA";
    static constexpr std::string_view GET_TASKS = "android.permission.GET_TASKS";
    static constexpr std::string_view INTERNET = "android.permission.INTERNET";
    static constexpr std::string_view READ_PHONE_STATE = "android.permission.READ_PHONE_STATE";
    static constexpr std::string_view SEND_SMS = "android.permission.SEND_SMS";

    struct PermissionGroups
    {
        static constexpr std::string_view CALENDAR = "android.permission-group.CALENDAR";
        static constexpr std::string_view CAMERA = "android.permission-group.CAMERA";
        static constexpr std::string_view CONTACTS = "android.permission-group.CONTACTS";
        static constexpr std::string_view LOCATION = "android.permission-group.LOCATION";
        static constexpr std::string_view MICROPHONE = "android.permission-group.MICROPHONE";
        static constexpr std::string_view PHONE = "android.permission-group.PHONE";
        static constexpr std::string_view SENSORS = "android.permission-group.SENSORS";
        static constexpr std::string_view SMS = "android.permission-group.SMS";
        static constexpr std::string_view STORAGE = "android.permission-group.STORAGE";
    };

    // What the plug-in's status query answers.
    enum class StatusResponse
    {
        PLATFORM_NOT_SUPPORTED = -1,
        PERMISSION_RESPONSE_GRANTED = 0,
        PERMISSION_RESPONSE_PROVIDE_RATIONALE = 1,
        PERMISSION_RESPONSE_CAN_REQUEST = 2,
    };

    // The status of one answered request.
    enum class NativeAndroidPermissionStatus
    {
        PERMISSION_GRANTED = 0,
        PERMISSION_DENIED = -1,
    };

    // The plug-in's status for the permission. A failed call, or a number the plug-in does not
    // define, is logged and answers PLATFORM_NOT_SUPPORTED (the status nobody takes for a grant).
    StatusResponse GetAndroidPermissionStatus(std::string_view permission) const;
    // Asks the plug-in to request the permissions; its answer comes later as the bridge's
    // AndroidPermissionCallback. False (logged) when the request could not be made, so no answer
    // will come.
    [[nodiscard]] bool RequestAndroidPermissions(const std::vector<std::string>& permissions) const;
    // Whether Android would show a rationale for the permission (false after "don't ask again").
    // A failed call is logged and answers true, so that nobody takes it for "never ask again".
    bool GetAndroidShouldShowPermissionRationale(std::string_view permission) const;
};

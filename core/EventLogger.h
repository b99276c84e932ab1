/*
 * Turns typed analytics calls into name and value pairs. A hook passes its arguments through Text,
 * pairs the results with their names in a braced list and hands that to Record, which joins them.
 * Both Text and Record ask QeLogger::Enabled, the one for the cost of forming strings, the other
 * for whether a line is written. The hooks keep no state, so they may be called in any order. The
 * hook name is a literal beside each method, so renaming a method means changing its literal too.
 */
#pragma once

#include "core/QeLogger.h"
#include "core/QeSingleton.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// The facade for analytics events. No analytics service is wired in: in a development build each
// hook writes one debug line "[EventLogger] <hook> name=value, ..." through QeLogger, and in a
// release build nothing is written and nothing leaves the device. The arguments are what the
// callers pass; enumerations of other areas (play mode, league) and records (a scenario) are taken
// as they come and written by their name or text. Main thread only.
class EventLogger : public QeSingleton<EventLogger>
{
public:
    // The numbers are given explicitly, so a value put in between does not shift the ones after
    // it.
    VH_NESTED_ENUM(NewUserEventType, int32_t, TutorialBegin = 0, TutorialEnd = 1, GoogleLoginSuccess = 2,
                   GoogleLoginFailed = 3, BattleJoin = 4, BattleStart = 5, BattleEnd = 6)

    void LogInitSucceed() { Record("LogInitSucceed", {}); }
    void LogInitFailed(std::string_view failReason, std::string_view deviceModel, std::string_view location)
    {
        // Each inner pair of braces makes one Field. The list and its strings are temporaries that
        // live until Record returns.
        Record("LogInitFailed", {{"failReason", Text(failReason)},
                                 {"deviceModel", Text(deviceModel)},
                                 {"location", Text(location)}});
    }
    void LogLogin(std::string_view authProvider, bool isSuccess, std::string_view failReason)
    {
        Record("LogLogin", {{"authProvider", Text(authProvider)},
                            {"isSuccess", Text(isSuccess)},
                            {"failReason", Text(failReason)}});
    }
    void LogSignUp(std::string_view authProvider, bool isSuccess, std::string_view failReason)
    {
        Record("LogSignUp", {{"authProvider", Text(authProvider)},
                             {"isSuccess", Text(isSuccess)},
                             {"failReason", Text(failReason)}});
    }
    void LogSelectCDN(std::string_view selectedName, std::string_view location)
    {
        // Fields are written in the order listed here: "A" and "KR" give "[EventLogger]
        // LogSelectCDN selectedName=A, location=KR".
        Record("LogSelectCDN", {{"selectedName", Text(selectedName)}, {"location", Text(location)}});
    }
    void LogChangeCDN(std::string_view location, std::string_view failReason)
    {
        Record("LogChangeCDN", {{"location", Text(location)}, {"failReason", Text(failReason)}});
    }
    void LogSelectChinaServer(bool isConnectedChina)
    {
        Record("LogSelectChinaServer", {{"isConnectedChina", Text(isConnectedChina)}});
    }
    void LogChangedResultCDN(bool isSuccess, int32_t reTryDownloadCount, std::string_view failReason,
                             std::string_view failedLocation)
    {
        Record("LogChangedResultCDN", {{"isSuccess", Text(isSuccess)},
                                       {"reTryDownloadCount", Text(reTryDownloadCount)},
                                       {"failReason", Text(failReason)},
                                       {"failedLocation", Text(failedLocation)}});
    }
    void LogInviteAI(bool isSuccess, std::string_view failReason)
    {
        Record("LogInviteAI", {{"isSuccess", Text(isSuccess)}, {"failReason", Text(failReason)}});
    }
    void LogErrorGameDB(std::string_view method, std::string_view failReason)
    {
        Record("LogErrorGameDB", {{"method", Text(method)}, {"failReason", Text(failReason)}});
    }
    void LogAssetBundleDownload(bool isSuccess, int32_t count, std::string_view failReason)
    {
        Record("LogAssetBundleDownload",
               {{"isSuccess", Text(isSuccess)}, {"count", Text(count)}, {"failReason", Text(failReason)}});
    }
    void LogBattleResume(bool isSuccess, std::string_view failReason)
    {
        Record("LogBattleResume", {{"isSuccess", Text(isSuccess)}, {"failReason", Text(failReason)}});
    }
    void LogMatchingApiError(std::string_view reason)
    {
        Record("LogMatchingApiError", {{"reason", Text(reason)}});
    }
    void LogMatchingSocketError(std::string_view reason)
    {
        Record("LogMatchingSocketError", {{"reason", Text(reason)}});
    }
    void LogSocketDisconnected(std::string_view method)
    {
        Record("LogSocketDisconnected", {{"method", Text(method)}});
    }
    void LogGameResult(int32_t skin, int32_t rank)
    {
        Record("LogGameResult", {{"skin", Text(skin)}, {"rank", Text(rank)}});
    }
    // League and PlayMode are deduced from the call, so this header needs no include of the areas
    // that define them; a type only has to be one that logger_detail::ObjectText accepts. The time
    // is written as passed, with no unit added.
    template <class League, class PlayMode>
    void LogWaitingTime(int64_t time, const League& league, const PlayMode& mode)
    {
        Record("LogWaitingTime", {{"time", Text(time)}, {"league", Text(league)}, {"playMode", Text(mode)}});
    }
    void NewUserEvent(NewUserEventType type) { Record("NewUserEvent", {{"type", Text(type)}}); }
    template <class PlayMode> void LogBattleStart(const PlayMode& playMode, bool observer)
    {
        Record("LogBattleStart", {{"playMode", Text(playMode)}, {"observer", Text(observer)}});
    }
    template <class PlayMode> void LogBattleEnd(const PlayMode& playMode, bool observer)
    {
        Record("LogBattleEnd", {{"playMode", Text(playMode)}, {"observer", Text(observer)}});
    }
    // The scenario is taken by reference and turned into text only while logging is enabled, so a
    // large record costs little otherwise.
    template <class Scenario> void LogScenarioStart(const Scenario& scenario)
    {
        Record("LogScenarioStart", {{"scenario", Text(scenario)}});
    }
    template <class Scenario> void LogScenarioClear(const Scenario& scenario)
    {
        Record("LogScenarioClear", {{"scenario", Text(scenario)}});
    }
    template <class Scenario> void LogScenarioFailed(const Scenario& scenario)
    {
        Record("LogScenarioFailed", {{"scenario", Text(scenario)}});
    }
    template <class League> void AchievedRank(const League& league)
    {
        Record("AchievedRank", {{"league", Text(league)}});
    }
    // With an empty list the loop in Record does not run, and the line ends right after the hook
    // name, without a trailing space.
    void LogNickNameEnter() { Record("LogNickNameEnter", {}); }
    void LogNickNameResult(bool isSuccess, std::string_view msg)
    {
        Record("LogNickNameResult", {{"isSuccess", Text(isSuccess)}, {"msg", Text(msg)}});
    }

private:
    // The constructor is private, so the singleton base needs this friendship to create the
    // instance.
    friend class QeSingleton<EventLogger>;
    EventLogger() = default;

    using Field = std::pair<std::string_view, std::string>;

    // Texts are formed only when they will be written.
    template <class T> static std::string Text(const T& value)
    {
        // The empty string is not mistaken for a value, because Record returns on the same switch
        // before it reads the fields.
        return QeLogger::Enabled() ? logger_detail::ObjectText(value) : std::string();
    }
    // For a std::string_view both overloads match equally well and this non-template one wins. A
    // std::string or a literal would go to the template instead, since that needs no conversion.
    static std::string Text(std::string_view value)
    {
        return QeLogger::Enabled() ? std::string(value) : std::string();
    }
    // The field names are views and the list refers to the caller's temporaries, so both must be
    // used up before this returns and not be stored.
    static void Record(std::string_view hook, std::initializer_list<Field> fields);
};

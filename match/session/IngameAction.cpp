/*
 * Gives the IngameAction template its parts that need no type parameter: the client lookup before
 * a send, the failure report and the log for a reply that comes too late.
 */
#include "match/session/IngameAction.h"

namespace ingame_action_detail
{

IngameClient* ClientFor(Ingame_Socket& facade, std::string_view tag)
{
    IngameClient* client = facade.p_ingameClient();
    if (client == nullptr)
        QeLogger::LogWarning("[Ingame_Socket." + std::string(tag) + "] no match client: nothing sent");
    return client;
}

void ReportFailure(Ingame_Socket& facade, const std::shared_ptr<IngameRequest>& request, std::string_view tag)
{
    // The facade is passed as the host component, on which the reporter may start a routine.
    IngameRequestFailed::DebugIngameRequestFailed(&facade, request, std::string(tag));
}

void LogFacadeGone(std::string_view tag)
{
    QeLogger::LogWarning("[Ingame_Socket." + std::string(tag) + "] reply after the facade was destroyed");
}

} // namespace ingame_action_detail

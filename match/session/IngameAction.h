#pragma once

// How the facade's match actions are declared and sent. An action is a row: the catalogue call it
// sends and the tag its refusals are reported under. The facade's operation checks its guards, then
// sends the row with the steps of its reply; a new action is a new row and its steps, never a new
// way of sending, matching or reporting.
//
// Declaring a row (in IngameActions, below, or beside the operation that sends it):
//
//     inline constexpr IngameAction StartMoveMap{IngameCatalogue::MoveMap, "StartMoveMap"};
//
// Sending it from an operation of Ingame_Socket, after the operation's guards:
//
//     (void)IngameActions::StartMoveMap.Send(
//         *this,
//         {.always = [](Ingame_Socket& facade) { ... },               // every reply, first
//          .succeeded = [fieldType](Ingame_Socket& facade, M::ActionResult& result) { ... },
//          .failed = [](Ingame_Socket& facade) { facade.SetMovingMap(false); }},  // the undo
//         fieldType);                                                 // the row's parameters
//
// What Send guarantees:
// - The arguments go out in the row's order and types, through IngameClient::Request, blocking the
//   controls when the row says so; sensitive parameters stay masked in every log line.
// - The steps are the handler's own copy (captured values included): each request keeps the
//   arguments it was sent with, however many of the same action are pending.
// - The reply runs the steps once, on the main thread: `always`, then `succeeded` with the result
//   when there is one (for rows without a record an empty object), otherwise `refused`, the failure
//   reporter (IngameRequestFailed) with the row's tag (not for an Unreported row), then `failed`,
//   then `failedRequest`. A request sent without an open socket
//   takes the failure path at once, inside Send; one still pending when the connection drops never
//   runs its steps.
// - Without a match client nothing is sent and no step runs (logged); the same when the facade is
//   gone by the time the reply arrives.

#include "core/QeLogger.h"
#include "engine/runtime/Ref.h"
#include "match/session/IngameRequestFailed.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/client/IngameClientSend.h"
#include "match/session/client/IngameRequestCatalogue.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// The reply steps of one sent action. Any of them may be empty.
template <class R> struct IngameActionSteps
{
    // First on every reply, whether it succeeded or not.
    std::function<void(Ingame_Socket&)> always{};
    // A reply with a result; the result is never null here.
    std::function<void(Ingame_Socket&, R&)> succeeded{};
    // After a refused, unread or unsent request was reported under the row's tag.
    std::function<void(Ingame_Socket&)> failed{};
    // A refused, unread or unsent request, before it is reported (the report may end the facade,
    // and then `failed` does not run): for callers that must hear of the failure first.
    std::function<void(Ingame_Socket&)> refused{};
    // After `failed`, with the request (its reply, when one came, says why it failed).
    std::function<void(Ingame_Socket&, const std::shared_ptr<IngameRequest>&)> failedRequest{};
};

// Whether a failed request of a row goes to the failure reporter. Rows whose refusal the caller
// handles itself (its own box, a callback with nothing) are Unreported.
enum class IngameFailureReport
{
    Reported,
    Unreported,
};

namespace ingame_action_detail
{
// The facade's match client; null, logged under the tag, when there is none.
[[nodiscard]] IngameClient* ClientFor(Ingame_Socket& facade, std::string_view tag);
// Reports a failed request under the tag (nothing for a request the server never answered).
void ReportFailure(Ingame_Socket& facade, const std::shared_ptr<IngameRequest>& request,
                   std::string_view tag);
void LogFacadeGone(std::string_view tag);
} // namespace ingame_action_detail

// One action row: a catalogue call (IngameCall or IngameFixedCall) and its failure tag.
template <class Call> class IngameAction
{
public:
    using Result = typename Call::ResultType;
    using Steps = IngameActionSteps<Result>;

    constexpr IngameAction(const Call& call, std::string_view tag,
                           IngameFailureReport report = IngameFailureReport::Reported)
        : _call(&call), _tag(tag), _report(report)
    {
    }

    [[nodiscard]] constexpr const Call& call() const { return *_call; }
    [[nodiscard]] constexpr std::string_view tag() const { return _tag; }

    // Sends the row with its parameters; see the file comment for what runs when. Returns the
    // request, or null when nothing was sent for want of a match client.
    template <class... A>
    std::shared_ptr<IngameRequest> Send(Ingame_Socket& facade, Steps steps, const A&... args) const
    {
        IngameClient* client = ingame_action_detail::ClientFor(facade, _tag);
        if (client == nullptr)
            return nullptr;
        return client->Request(*_call, Handler(facade, std::move(steps)), args...);
    }

private:
    Response<Result> Handler(Ingame_Socket& facade, Steps steps) const
    {
        return [self = engine::Ref<Ingame_Socket>(&facade), tag = _tag, report = _report, steps = std::move(steps)](
                   const std::shared_ptr<IngameRequest>& request, std::shared_ptr<Result> result)
        {
            Ingame_Socket* owner = self.Get();
            if (owner == nullptr)
            {
                ingame_action_detail::LogFacadeGone(tag);
                return;
            }
            if (steps.always)
                steps.always(*owner);
            if (result != nullptr)
            {
                if (steps.succeeded)
                    steps.succeeded(*owner, *result);
                return;
            }
            if (steps.refused)
            {
                steps.refused(*owner);
                if (self.Get() == nullptr)
                    return;
            }
            if (report == IngameFailureReport::Reported)
                ingame_action_detail::ReportFailure(*owner, request, tag);
            // The reporter may have ended the facade (a box that destroys the socket object).
            if (steps.failed && self.Get() != nullptr)
                steps.failed(*owner);
            if (steps.failedRequest && self.Get() != nullptr)
                steps.failedRequest(*owner, request);
        };
    }

    const Call* _call;
    std::string_view _tag;
    IngameFailureReport _report;
};

template <class R, class... P>
IngameAction(const IngameCall<R, P...>&, std::string_view) -> IngameAction<IngameCall<R, P...>>;
template <class R>
IngameAction(const IngameFixedCall<R>&, std::string_view) -> IngameAction<IngameFixedCall<R>>;
template <class R, class... P>
IngameAction(const IngameCall<R, P...>&, std::string_view, IngameFailureReport)
    -> IngameAction<IngameCall<R, P...>>;
template <class R>
IngameAction(const IngameFixedCall<R>&, std::string_view, IngameFailureReport)
    -> IngameAction<IngameFixedCall<R>>;

// The facade's action rows: the operation's name is the row's, the tag the text its refusals are
// reported under (some tags differ from the operation's name; they are the tables' keys).
namespace IngameActions
{
// ---- Movement and rest ----
inline constexpr IngameAction StartMoveMap{IngameCatalogue::MoveMap, "StartMoveMap"};
inline constexpr IngameAction StartRest{IngameCatalogue::StartRest, "StartRest"};
inline constexpr IngameAction GetRestInfomation{IngameCatalogue::GetRestInfomation, "GetRestInfomation"};
inline constexpr IngameAction EndRest{IngameCatalogue::EndRest, "EndRest"};
// Sent by a move while a hack runs, and by the casting bar while a potential duration runs.
inline constexpr IngameAction CancelHackingProgress{IngameCatalogue::CancelHackingProgress,
                                                    "CancelHackingProgress"};
inline constexpr IngameAction PotentialCancel{IngameCatalogue::PotentialDeactivate, "potentialDeactivate"};

// ---- Chat, team and readiness ----
inline constexpr IngameAction SendChatMessage{IngameCatalogue::SendChatMessage, "SendChatMessage"};
inline constexpr IngameAction SendTeamAlert{IngameCatalogue::SendTeamAlert, "SendTeamAlert"};
inline constexpr IngameAction CheckNoMove{IngameCatalogue::CheckNoMove, "CheckNoMove"};
inline constexpr IngameAction MuteChat{IngameCatalogue::MuteChat, "MuteChat"};
inline constexpr IngameAction ReviveTeam{IngameCatalogue::ReviveTeam, "reviveTeamPlayer"};
inline constexpr IngameAction ReviveTeamPlayerProgress{IngameCatalogue::ReviveTeamProgress,
                                                       "reviveTeamPlayerProgress"};
inline constexpr IngameAction UpdateTeamStatus{IngameCatalogue::UpdateTeamStatus, "updateTeamStatus"};
inline constexpr IngameAction Ready{IngameCatalogue::Ready, "Ready"};
} // namespace IngameActions

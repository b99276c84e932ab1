#include "engine/platform/SignInServices.h"

#include <algorithm>
#include <utility>

namespace engine
{

// ---- Game services ----

void UnavailableGameServices::SignIn(SignInCallback callback)
{
    // Answers before SignIn returns, so callers must be ready for the callback to run inside their
    // own call.
    if (callback)
        callback(false, kNotAvailable);
}

void FakeGameServices::Initialize(const GameServicesConfig& config)
{
    calls.emplace_back("Initialize");
    configs.push_back(config);
}

void FakeGameServices::SetDebugLog(bool enabled)
{
    calls.emplace_back("SetDebugLog");
    debugLog = enabled;
}

void FakeGameServices::Activate()
{
    calls.emplace_back("Activate");
}

// Either answers inside the call, using the preset result, or parks the callback until
// CompleteSignIn. A failed attempt does not clear an earlier signedIn.
void FakeGameServices::SignIn(SignInCallback callback)
{
    calls.emplace_back("SignIn");
    if (holdSignIn)
    {
        // signedIn stays as it was while the answer is held. An empty callback is parked too and
        // skipped on completion.
        _held.push_back(std::move(callback));
        return;
    }
    // Set before the callback runs, so code inside it already sees the signed-in state.
    if (signInSucceeds)
        signedIn = true;
    if (callback)
        callback(signInSucceeds, signInMessage);
}

void FakeGameServices::SignOut()
{
    calls.emplace_back("SignOut");
    // Held sign-ins are not cancelled; a later successful completion signs in again.
    signedIn = false;
}

void FakeGameServices::CompleteSignIn(bool success, const std::string& message)
{
    if (success)
        signedIn = true;
    // The list is emptied before any callback runs. A callback that starts another held sign-in
    // therefore joins the next completion and does not alter the list being walked. One completion
    // answers all waiting callbacks with the same result.
    for (SignInCallback& callback : std::exchange(_held, {}))
        if (callback)
            callback(success, message);
}

void UnavailableGameServices::IncrementAchievement(const std::string&, int32_t, AchievementCallback callback)
{
    if (callback)
        callback(false);
}

void UnavailableGameServices::ReportProgress(const std::string&, double, AchievementCallback callback)
{
    if (callback)
        callback(false);
}

void FakeGameServices::IncrementAchievement(const std::string& achievementId, int32_t steps,
                                            AchievementCallback callback)
{
    calls.emplace_back("IncrementAchievement");
    // Steps are stored as a double so that increments and percentages share one record type.
    // signedIn is captured as it is now, showing later whether the report came before sign-in.
    achievementReports.push_back({achievementId, "Increment", static_cast<double>(steps), signedIn});
    // Success needs both a signed-in player and the preset result; the report is recorded either
    // way.
    if (callback)
        callback(signedIn && achievementsSucceed);
}

void FakeGameServices::ReportProgress(const std::string& achievementId, double percent,
                                      AchievementCallback callback)
{
    calls.emplace_back("ReportProgress");
    achievementReports.push_back({achievementId, "Progress", percent, signedIn});
    if (callback)
        callback(signedIn && achievementsSucceed);
}

// ---- PC store client ----

IPcStoreClient::TicketHandle UninitializedPcStoreClient::GetAuthSessionTicket(std::span<uint8_t>,
                                                                              uint32_t& ticketLength)
{
    // Zeroed along with the invalid handle, so a caller reading only the length finds no ticket
    // bytes.
    ticketLength = 0;
    return kInvalidTicket;
}

FakePcStoreClient::FakePcStoreClient() = default;

IPcStoreClient::TicketHandle FakePcStoreClient::GetAuthSessionTicket(std::span<uint8_t> buffer,
                                                                     uint32_t& ticketLength)
{
    // Cleared first, so every refusal below leaves a length of 0.
    ticketLength = 0;
    // A ticket is copied whole or not at all: 16 bytes offered an 8-byte buffer give the invalid
    // handle and an untouched buffer.
    if (!initialized || ticket.size() > buffer.size())
        return kInvalidTicket;
    std::copy(ticket.begin(), ticket.end(), buffer.begin());
    ticketLength = static_cast<uint32_t>(ticket.size());
    // The handle recorded is the one returned, and the counter moves on afterwards. Refused calls
    // use up no handle.
    tickets.push_back(_nextTicket);
    return _nextTicket++;
}

Subscription FakePcStoreClient::OnTicketResponse(TicketResponseHandler handler)
{
    // Handlers are removed by id because positions shift when an earlier entry is erased.
    const uint64_t id = _nextHandlerId++;
    _handlers->emplace_back(id, std::move(handler));
    // The weak reference lets a Subscription outlive this client: once the list is gone, ending
    // the subscription does nothing.
    std::weak_ptr<Handlers> weak = _handlers;
    return Subscription(
        [weak, id]
        {
            if (auto handlers = weak.lock())
                std::erase_if(*handlers, [id](const auto& entry) { return entry.first == id; });
        });
}

// Walks a copy, so handlers may subscribe or unsubscribe during delivery without disturbing the
// loop. One added meanwhile is not in the copy and first hears the next response.
void FakePcStoreClient::SendTicketResponse(const TicketResponse& response)
{
    const Handlers snapshot = *_handlers;
    for (const auto& [id, handler] : snapshot)
    {
        // Checked against the live list before each call: if the first handler unsubscribes the
        // second, the second is not called although the copy still holds it.
        const bool stillRegistered = std::any_of(_handlers->begin(), _handlers->end(),
                                                 [id = id](const auto& entry) { return entry.first == id; });
        if (stillRegistered && handler)
            handler(response);
    }
}

// ---- Partner library ----

void RecordingPartnerLibrary::login(const std::any& activity, const std::string& customParams)
{
    // The activity is kept apart from the string arguments, and only the latest one is remembered
    // across all entry points.
    lastActivity = activity;
    calls.push_back({"login", {customParams}});
}

void RecordingPartnerLibrary::logout(const std::any& activity, const std::string& customParams)
{
    lastActivity = activity;
    calls.push_back({"logout", {customParams}});
}

void RecordingPartnerLibrary::setLoginListener(const std::any& activity, const std::string& gameObject,
                                               const std::string& listener)
{
    lastActivity = activity;
    calls.push_back({"setLoginListener", {gameObject, listener}});
}

void RecordingPartnerLibrary::setData(const std::any& activity, const std::string& key,
                                      const std::string& value)
{
    lastActivity = activity;
    calls.push_back({"setData", {key, value}});
}

std::string RecordingPartnerLibrary::getData(const std::any& activity, const std::string& key,
                                             const std::string& value)
{
    lastActivity = activity;
    calls.push_back({"getData", {key, value}});
    auto found = data.find(key);
    // `value` is recorded but not used as a fallback: a key absent from `data` gives an empty
    // string.
    return found == data.end() ? std::string() : found->second;
}

void RecordingPartnerLibrary::setRoleData(const std::any& activity, const std::string& roleId,
                                          const std::string& roleName, const std::string& roleLevel,
                                          const std::string& zoneId, const std::string& zoneName)
{
    lastActivity = activity;
    // Arguments are stored in parameter order, so tests can compare them by position.
    calls.push_back({"setRoleData", {roleId, roleName, roleLevel, zoneId, zoneName}});
}

void RecordingPartnerLibrary::exit(const std::any& activity, const std::string& gameObject,
                                   const std::string& listener)
{
    lastActivity = activity;
    calls.push_back({"exit", {gameObject, listener}});
}

std::vector<RecordingPartnerLibrary::Call>
RecordingPartnerLibrary::CallsOf(const std::string& entryPoint) const
{
    // Returns copies in call order, which stay valid when more calls are recorded; empty when the
    // entry point was not called.
    std::vector<Call> found;
    for (const Call& call : calls)
        if (call.entryPoint == entryPoint)
            found.push_back(call);
    return found;
}

// ---- Social sign-in ----

void UnavailableSocialSignIn::Init(std::function<void()> onComplete)
{
    // Completion is still signalled, so a start-up sequence waiting for it can go on.
    if (onComplete)
        onComplete();
}

void RecordingSocialSignIn::Init(std::function<void()> onComplete)
{
    calls.emplace_back("Init");
    // Updated before the callback, which runs on failure too and carries no result. The callback
    // has to read `initialized` to learn the outcome.
    initialized = initSucceeds;
    if (onComplete)
        onComplete();
}

// ---- Registry ----

namespace
{

// Shared by the accessors and setters below. No lock guards it, so use from several threads needs
// ordering by the callers.
SignInServices::Installed& Slots()
{
    static SignInServices::Installed installed;
    return installed;
}

// T is the interface the slot holds and Default the class built when it is empty. The new object
// is stored, so repeated calls share one instance until the slot is replaced.
template <typename T, typename Default>
std::shared_ptr<T> Get(std::shared_ptr<T> SignInServices::Installed::*slot)
{
    auto& service = Slots().*slot;
    if (!service)
        service = std::make_shared<Default>();
    return service;
}

} // namespace

std::shared_ptr<IGameServices> SignInServices::GameServices()
{
    return Get<IGameServices, UnavailableGameServices>(&Installed::gameServices);
}

std::shared_ptr<IPcStoreClient> SignInServices::PcStore()
{
    return Get<IPcStoreClient, UninitializedPcStoreClient>(&Installed::pcStore);
}

std::shared_ptr<IPartnerLibrary> SignInServices::PartnerLibrary()
{
    return Get<IPartnerLibrary, AbsentPartnerLibrary>(&Installed::partnerLibrary);
}

std::shared_ptr<ISocialSignIn> SignInServices::SocialSignIn()
{
    return Get<ISocialSignIn, UnavailableSocialSignIn>(&Installed::socialSignIn);
}

void SignInServices::SetGameServices(std::shared_ptr<IGameServices> services)
{
    // Setting null empties the slot and brings the unavailable default back on next use; the other
    // setters work alike.
    Slots().gameServices = std::move(services);
}

void SignInServices::SetPcStore(std::shared_ptr<IPcStoreClient> client)
{
    Slots().pcStore = std::move(client);
}

void SignInServices::SetPartnerLibrary(std::shared_ptr<IPartnerLibrary> library)
{
    Slots().partnerLibrary = std::move(library);
}

void SignInServices::SetSocialSignIn(std::shared_ptr<ISocialSignIn> library)
{
    Slots().socialSignIn = std::move(library);
}

SignInServices::Installed SignInServices::Current()
{
    // Copies the handles without making defaults, so slots not yet used stay empty in the copy.
    return Slots();
}

void SignInServices::Restore(Installed installed)
{
    // The old services are released after the swap, in case one's destructor asks for another.
    Installed old = std::exchange(Slots(), std::move(installed));
}

// The earlier set is saved before the body installs the fakes. Keeping its own typed handles lets
// this object reach the fakes' extra members, which the registry's interface pointers do not show.
ScopedFakeSignInServices::ScopedFakeSignInServices()
    : _previous(SignInServices::Current()), _gameServices(std::make_shared<FakeGameServices>()),
      _pcStore(std::make_shared<FakePcStoreClient>()),
      _partnerLibrary(std::make_shared<RecordingPartnerLibrary>()),
      _socialSignIn(std::make_shared<RecordingSocialSignIn>())
{
    // The braces fill the slots by position, so this order must match the fields of Installed.
    SignInServices::Restore({_gameServices, _pcStore, _partnerLibrary, _socialSignIn});
}

ScopedFakeSignInServices::~ScopedFakeSignInServices()
{
    // Anything installed during the scope is dropped as well. Nested scopes must end in reverse
    // order, or an inner set would be put back over the outer one.
    SignInServices::Restore(std::move(_previous));
}

} // namespace engine

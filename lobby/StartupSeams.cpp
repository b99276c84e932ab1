/*
 * Keeps one process-wide sign-in object and one process-wide listener list, so the lobby can reach
 * start-up without naming its types. SignIn hands out what InstallSignIn stored, or a logging
 * fallback, while UpdateSocial passes a provider to the handlers that AddUpdateSocial registered.
 */
#include "lobby/StartupSeams.h"

#include "core/QeLogger.h"
#include "core/QeSingleton.h"
#include "engine/ui/EventList.h"
#include "model/state/QePlayerInfo.h"

#include <utility>

namespace
{

class NoSignIn final : public ILobbySignIn
{
public:
    void ConnectSocial() override
    {
        QeLogger::LogWarning("[StartupSeams] no account linking: the link is not carried out");
    }
    void ShowPartnerUserCenter() override
    {
        QeLogger::LogWarning("[StartupSeams] no partner sign-in: its user centre is not shown");
    }
};

std::shared_ptr<ILobbySignIn>& Installed()
{
    // Built on the first call, so code that runs during static initialisation elsewhere still
    // finds a constructed pointer.
    static std::shared_ptr<ILobbySignIn> installed;
    return installed;
}

// A manager, so that the per-test reset of the managers drops its listeners with the rest.
class SocialEvents final : public QeSingleton<SocialEvents>
{
public:
    engine::ui::EventList<AuthProvider> updateSocial;
};

} // namespace

void StartupSeams::InstallSignIn(std::shared_ptr<ILobbySignIn> signIn)
{
    Installed() = std::move(signIn);
}

void StartupSeams::Reset()
{
    Installed().reset();
    signInProvider = AuthProvider::NONE;
}

ILobbySignIn& StartupSeams::SignIn()
{
    // The fallback is stored rather than only returned, so the reference stays valid after the
    // call. InstallSignIn and Reset drop the stored pointer, so fetch the object anew for each
    // request instead of keeping the reference.
    if (!Installed())
        Installed() = std::make_shared<NoSignIn>();
    return *Installed();
}

engine::Subscription StartupSeams::AddUpdateSocial(UpdateSocialHandler handler)
{
    return SocialEvents::Instance().updateSocial.Add(std::move(handler));
}

void StartupSeams::UpdateSocial(AuthProvider provider)
{
    engine::ui::EventList<AuthProvider>& event = SocialEvents::Instance().updateSocial;
    if (!event.Empty())
        event.Raise(provider);
}

void StartupSeams::UpdateSocialFromIdentity()
{
    const auto& identity = QePlayerInfo::Instance().p_userIdentity();
    UpdateSocial(identity ? identity->authProvider : AuthProvider::NONE);
}

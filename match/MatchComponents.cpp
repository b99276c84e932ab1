/*
 * Binds component types to the names they are created by, then installs the match's input answers.
 */
#include "match/MatchComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "match/hud/MatchInputSeams.h"
#include "match/presentation/effects/CheckHackStatus.h"
#include "match/session/Socket_Notification.h"
#include "match/session/TeamStatusSender.h"
#include "match/session/client/IngameClient.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    // A name already in the factory is skipped, so a repeated RegisterMatchComponents call keeps
    // the first registration, while the input answers are installed again each time.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterMatchComponents()
{
    RegisterOnce<IngameClient>("IngameClient");
    RegisterOnce<Ingame_Socket_Notification>("Ingame_Socket_Notification");
    RegisterOnce<Team_Socket_Notification>("Team_Socket_Notification");
    RegisterOnce<Observer_Socket_Notification>("Observer_Socket_Notification");
    RegisterOnce<TeamStatusSender>("TeamStatusSender");
    RegisterOnce<CheckHackStatus>("CheckHackStatus");
    // The key hints, the cursor and the back key ask the match through these from now on.
    InstallMatchInputSeams();
}

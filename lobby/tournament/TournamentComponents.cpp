/*
 * Makes the tournament's components known to the component factory by name, then lets the two
 * screens, the tournament and its ranks, register themselves.
 */
#include "lobby/tournament/TournamentComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/tournament/QeUIL_Tournament.h"
#include "lobby/tournament/QeUIL_TournamentParts.h"
#include "lobby/tournament/QeUIL_TournamentRank.h"
#include "lobby/tournament/QeUIL_Tournament_SelectMode_Popup.h"

namespace
{
// A name already in the factory is left as it is, so the first registration stands.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterTournamentComponents()
{
    // Each string is the key under which the factory holds the class, so it has to change together
    // with any code or data that asks for that name.
    RegisterOnce<QeUIL_Tournament>("QeUIL_Tournament");
    RegisterOnce<QeUIL_TournamentPart_Preliminary>("QeUIL_TournamentPart_Preliminary");
    RegisterOnce<QeUIL_TournamentPart_Final>("QeUIL_TournamentPart_Final");
    RegisterOnce<QeUIL_Tournament_League_Item>("QeUIL_Tournament_League_Item");
    RegisterOnce<QeUIL_Tournament_History_Item>("QeUIL_Tournament_History_Item");
    RegisterOnce<QeUIL_Tournament_SelectMode_Popup>("QeUIL_Tournament_SelectMode_Popup");
    RegisterOnce<QeUIL_Tournament_SelectMode_Item>("QeUIL_Tournament_SelectMode_Item");
    RegisterOnce<QeUIL_TournamentRank>("QeUIL_TournamentRank");
    RegisterOnce<QeUIL_TournamentRankPart_RealTime>("QeUIL_TournamentRankPart_RealTime");
    RegisterOnce<QeUIL_TournamentRankPart_Accumulate>("QeUIL_TournamentRankPart_Accumulate");
    RegisterOnce<QeUIL_TournamentRank_Item>("QeUIL_TournamentRank_Item");
    // These two calls do not pass through RegisterOnce and run each time this function is called.
    QeUIL_Tournament::Register();
    QeUIL_TournamentRank::Register();
}

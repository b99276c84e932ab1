/*
 * Enters the award components and the vote animation in the component factory, each under its
 * class name.
 */
#include "lobby/tournament/VoteAwardComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/tournament/AwardParts.h"
#include "lobby/tournament/Award_Master.h"
#include "lobby/tournament/Vote_Animation.h"

namespace
{
// Checks the name first, so calling the function again leaves existing entries untouched.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterVoteAwardComponents()
{
    RegisterOnce<Award_Master>("Award_Master");
    RegisterOnce<Award_Character>("Award_Character");
    RegisterOnce<Award_Days>("Award_Days");
    RegisterOnce<Award_TotalVote>("Award_TotalVote");
    RegisterOnce<Award_EndGraph>("Award_EndGraph");
    RegisterOnce<Award_Font>("Award_Font");
    RegisterOnce<Vote_Animation>("Vote_Animation");
}

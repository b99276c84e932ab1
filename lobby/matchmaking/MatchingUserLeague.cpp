/*
 * Looks up the league of a member's points once, then paints two independent sprites from it, with
 * the batchEnd flag overriding both.
 */
#include "lobby/matchmaking/MatchingUserLeague.h"

#include "data/GameDB.h"
#include "data/tables/LeagueDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "model/records/League.h"
#include "model/records/LeagueExtension.h"
#include "model/records/MatchingRecords.h"

namespace M = Varnholt::Model;

void ShowMatchingUserLeague(engine::ui::UISprite* icon, engine::ui::UISprite* tierMark, const M::MatchingUser& user)
{
    const LeagueDB& leagues = GameDB::TableOf(GameDB::league);
    const M::League league = leagues.GetLeagueByPoint(user.rankPoint);
    if (icon != nullptr)
    {
        icon->Owner()->SetActive(true);
        icon->SetSpriteName(M::LeagueExtension::GetIconName(user.batchEnd ? M::League::NONE : league));
    }
    if (tierMark != nullptr)
    {
        // Both the active state and the name are set on every call, so a sprite reused for another
        // member regains its mark once batchEnd is false.
        tierMark->Owner()->SetActive(!user.batchEnd);
        tierMark->SetSpriteName(user.batchEnd ? std::string() : leagues.GetLevelMarkSprite(league));
    }
}

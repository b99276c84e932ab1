/*
 * Makes the components of the ranking, mini league and battle record views available to the
 * component factory by name, then ties two screens to their scenes. The component kinds go first,
 * so they are known to the factory before a screen can be asked for.
 */
#include "lobby/rankings/RankingComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/rankings/minileague/QeUIL_MockTest.h"
#include "lobby/rankings/ranking/QeUIL_Ranking.h"
#include "lobby/rankings/records/CharacterRecordItem.h"
#include "lobby/rankings/records/LeagueButton.h"
#include "lobby/rankings/records/LeagueView.h"
#include "lobby/rankings/records/RecordListManager.h"
#include "lobby/rankings/records/Top100Item.h"
#include "ui/screens/QeUIManager.h"

namespace
{
// A name that is already present is left as it is, which keeps a second call from registering the
// kind again.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterRankingComponents()
{
    RegisterOnce<QeUIL_Ranking>("QeUIL_Ranking");
    RegisterOnce<QeUIL_Ranking_Item>("QeUIL_Ranking_Item");
    RegisterOnce<QeUIL_MockTest>("QeUIL_MockTest");
    RegisterOnce<QeUIL_MockTest_Step_Item>("QeUIL_MockTest_Step_Item");
    RegisterOnce<QeUIL_MockTest_Reward_Item>("QeUIL_MockTest_Reward_Item");
    RegisterOnce<QeUIL_MockTest_RankingCategoryItem>("QeUIL_MockTest_RankingCategoryItem");
    RegisterOnce<QeUIL_MockTest_RankingItem>("QeUIL_MockTest_RankingItem");
    RegisterOnce<RecordListManager>("RecordListManager");
    RegisterOnce<RecordListItem>("RecordListItem");
    RegisterOnce<CharacterRecordItem>("CharacterRecordItem");
    RegisterOnce<LeagueView>("LeagueView");
    RegisterOnce<LeagueViewMyInfo>("LeagueViewMyInfo");
    RegisterOnce<LeagueViewRecentRecord>("LeagueViewRecentRecord");
    RegisterOnce<LeagueViewTotalRecord>("LeagueViewTotalRecord");
    RegisterOnce<LeagueButton>("LeagueButton");
    RegisterOnce<Top100Item>("Top100Item");
    // Binds a scene value to a screen type and its template name. Unlike the component kinds
    // above, these two calls have no check for an earlier registration.
    QeUIManager::Instance().RegisterSceneUI<QeUIL_Ranking>(QeE_UI_SCENE::L_Ranking, "UIL_Ranking");
    QeUIManager::Instance().RegisterSceneUI<QeUIL_MockTest>(QeE_UI_SCENE::L_MockTest, "UIL_MockTest");
}

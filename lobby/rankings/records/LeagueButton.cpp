/*
 * Draws a league badge in one of three states: placement, normal standing or promotion. The league
 * and its points come from the caller, while the placement games played, the XP or RP prefix and
 * the promotion record are read from QePlayerInfo. Awake binds the widgets and UpdateLeague does
 * not, so Awake has to run first. UpdateLeague writes the normal standing and then overwrites
 * parts of it during a promotion.
 */
#include "lobby/rankings/records/LeagueButton.h"

#include "data/GameDB.h"
#include "data/lookups/LeagueLookups.h"
#include "data/tables/LeagueDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "lobby/rankings/RankingWidgets.h"
#include "model/records/LeagueExtension.h"
#include "model/state/QePlayerInfo.h"

namespace M = Varnholt::Model;
using namespace ranking_widgets;

void LeagueButton::Awake()
{
    engine::SceneObject* root = Owner();
    // These two references are looked up only when still empty, so one that is already set is
    // kept; the other widgets are always looked up by name.
    if (tableRP.Get() == nullptr)
        tableRP = Named<engine::ui::UITable>(root, "Table_RP");
    // Searched under the table when there is one, otherwise under the whole badge.
    if (leaguePromotionRP.Get() == nullptr)
        leaguePromotionRP = Named<engine::ui::UILabel>(tableRP.Get() != nullptr ? tableRP->Owner() : root,
                                                       "Label_PromotionRP");
    leagueIcon = Named<engine::ui::UISprite>(root, "Sprite_LeagueIcon");
    leagueNumber = Named<engine::ui::UISprite>(root, "Sprite_LeagueNumber");
    leagueLabel = Named<engine::ui::UILabel>(root, "Label_League");
    leagueRP = Named<engine::ui::UILabel>(root, "Label_RP");
}

void LeagueButton::UpdateLeague(M::League league, int32_t point, bool isAssigningLeague)
{
    // Hidden up front so that a badge used again after a promotion does not keep the old promotion
    // line; only the promotion branch shows it again.
    SetShown(leaguePromotionRP, false);
    SetShown(leagueNumber, !isAssigningLeague);
    const QePlayerInfo& player = QePlayerInfo::Instance();
    if (isAssigningLeague)
    {
        SetSprite(leagueIcon, M::LeagueExtension::GetIconName(M::League::NONE));
        SetSprite(leagueNumber, "");
        SetText(leagueLabel, LocalizationDB::Dynamic("배치중"));
        // Counts down from ten placement games: after 4 played the label says 6 are left.
        SetText(leagueRP, LocalizationDB::StringFormat("{0}판 남음", 10 - player.p_carnivorousTenPlay));
        return;
    }
    const LeagueDB& table = GameDB::TableOf(GameDB::league);
    SetSprite(leagueIcon, M::LeagueExtension::GetIconName(league));
    SetSprite(leagueNumber, M::LeagueLookups::GetLevelMarkSpriteName(league));
    SetText(leagueLabel, M::LeagueLookups::GetLocalizationName(league));
    const int32_t shown = table.GetPointFromServer(!M::LeagueExtension::IsHerbivoreLeague(league), point);
    SetText(leagueRP, engine::Format(player.IsHerbivoreLeague() ? "XP : {0}" : "RP : {0}", shown));
    // The icon and level mark stay those of the current league; only the name and the points
    // written above are replaced.
    if (const auto& promotion = player.p_upgradeLeagueInfo)
    {
        SetShown(leaguePromotionRP, true);
        SetText(leagueLabel, LocalizationDB::Dynamic("Promotion_System_01"));
        SetText(leagueRP, engine::Format("RP : {0}", promotion->getTotalGainPoint));
        // The top league has no next one to look up, so a fixed text stands in for the
        // requirement.
        if (league == M::League::DRAGON1)
        {
            SetText(leaguePromotionRP, "MAX");
        }
        else
        {
            const LeagueData* reached = table.Find(M::LeagueExtension::NextPromotionLeague(league));
            SetText(leaguePromotionRP,
                    engine::Format("{0} : {1}RP", LocalizationDB::Dynamic("Promotion_Carnovire_Quest_RP"),
                                   reached != nullptr ? reached->p_needUpgradePoint() : 0));
        }
    }
    // Runs after the texts and the promotion label's visibility are settled, so the table is laid
    // out for what is now shown.
    if (engine::ui::UITable* layout = tableRP.Get())
        layout->Reposition();
}

/*
 * Turns a cached season record and per-character list into the four strings of a summary cell, and
 * applies a part's title settings to the profile screen. A showing starts in _ChangePart, which
 * sets the shared title row and no-data label before the part's own SetData runs. RenderRecordItem
 * picks a static builder by kind, hands it the cached record or list and passes the resulting
 * tuple to the cell, which writes it to its widgets. The builders choose the texts for missing
 * data themselves, so the cell only has to show or hide what it is given.
 */
#include "lobby/social/profile/QeUIL_ProfilePart.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/LeagueDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/social/profile/ProfileWidgets.h"
#include "lobby/social/profile/QeUIL_Profile.h"
#include "model/records/LeagueExtension.h"
#include "model/state/QePlayerInfo.h"

namespace M = Varnholt::Model;

namespace
{

using profile_widgets::Named;

// 64-bit totals, so that a long list can add up past the 32-bit range; an empty list leaves them
// all at 0.
struct Sums
{
    int64_t plays = 0;
    int64_t wins = 0;
    int64_t kills = 0;
    int64_t assists = 0;
    int64_t deaths = 0;
};

// Takes every entry as it comes: a part that wants only some of them has to filter the list before
// caching it.
Sums Sum(const std::vector<BattleRecordDetail>& list)
{
    Sums sums;
    for (const BattleRecordDetail& entry : list)
    {
        sums.plays += entry.playCount;
        sums.wins += entry.winCount;
        sums.kills += entry.playerKillCount;
        sums.assists += entry.assistCount;
        sums.deaths += entry.deadCount;
    }
    return sums;
}

} // namespace

// ---- The cell ----

void QeUIL_ProfileRecordItem::Init()
{
    engine::SceneObject* root = Owner();
    _rankIcon = Named<engine::ui::UISprite>(root, "Sprite_RankIcon");
    _rankNumber = Named<engine::ui::UISprite>(root, "Sprite_Number");
    _count = Named<engine::ui::UILabel>(root, "Label_Count");
    _title = Named<engine::ui::UILabel>(root, "Label_Title");
}

// Only the icon is deactivated; the two labels stay active and go blank. A widget that was not
// found is skipped.
void QeUIL_ProfileRecordItem::Clear()
{
    if (engine::ui::UISprite* icon = _rankIcon.Get())
    {
        icon->SetSpriteName("");
        icon->Owner()->SetActive(false);
    }
    if (engine::ui::UILabel* count = _count.Get())
        count->SetText("");
    if (engine::ui::UILabel* title = _title.Get())
        title->SetText("");
}

void QeUIL_ProfileRecordItem::SetData(const Data& data)
{
    Clear();
    // All four fields are strings, so only their position tells them apart; this order has to
    // match the one the builders fill in.
    const auto& [icon, number, value, caption] = data;
    // An empty sprite name would draw as a missing picture; the sprite is hidden instead.
    if (engine::ui::UISprite* sprite = _rankIcon.Get())
    {
        sprite->SetSpriteName(icon);
        sprite->Owner()->SetActive(!icon.empty());
    }
    // Clear leaves this sprite alone, so it is this step that hides a number left from an earlier
    // tuple.
    if (engine::ui::UISprite* sprite = _rankNumber.Get())
    {
        sprite->SetSpriteName(number);
        sprite->Owner()->SetActive(!number.empty());
    }
    if (engine::ui::UILabel* label = _count.Get())
        label->SetText(value);
    if (engine::ui::UILabel* label = _title.Get())
        label->SetText(caption);
}

// ---- The part base ----

void QeUIL_ProfilePart::_ChangePart()
{
    if (QeUIL_Profile* screen = p_profile())
    {
        // Has to come before SetTitle: SetNoData hides the title row in either case and would undo
        // it.
        screen->SetNoData(false, "");
        screen->SetTitle(_isActiveTitle, _isActiveTip, _titleText);
    }
    // Runs last, and also without a profile screen, so a part's SetData can still change the title
    // or raise the no-data label.
    SetData();
}

// Only stores the settings; they reach the screen at the next _ChangePart.
void QeUIL_ProfilePart::Init(bool isActiveTitle, bool isActiveTip, std::string titleText)
{
    _isActiveTitle = isActiveTitle;
    _isActiveTip = isActiveTip;
    _titleText = std::move(titleText);
}

QeUIL_Profile* QeUIL_ProfilePart::p_profile() const
{
    return dynamic_cast<QeUIL_Profile*>(p_scene());
}

void QeUIL_ProfilePart::RenderRecordItem(QeUIL_ProfileRecordItem* item,
                                         QeE_PROFILE_RECORD_ITEM_TYPE recordItemType) const
{
    if (item == nullptr || item->Owner() == nullptr)
        return;
    QeUIL_ProfileRecordItem::Data data;
    // The rank kinds and the total kills read the season record; the other kinds sum the
    // per-character list.
    switch (recordItemType)
    {
    case QeE_PROFILE_RECORD_ITEM_TYPE::TOP_RANK:
        data = RenderTopRank(_cachingBattleRecord);
        break;
    case QeE_PROFILE_RECORD_ITEM_TYPE::PLAY:
        data = RenderPlay(_cachingRecordDetailList);
        break;
    case QeE_PROFILE_RECORD_ITEM_TYPE::WIN:
        data = RenderWin(_cachingRecordDetailList);
        break;
    case QeE_PROFILE_RECORD_ITEM_TYPE::AVERAGE_KILL:
        data = RenderAverageKill(_cachingRecordDetailList);
        break;
    case QeE_PROFILE_RECORD_ITEM_TYPE::KDA:
        data = RenderKDA(_cachingRecordDetailList);
        break;
    case QeE_PROFILE_RECORD_ITEM_TYPE::AVERAGE_RANK:
        data = RenderAverageRank(_cachingBattleRecord);
        break;
    case QeE_PROFILE_RECORD_ITEM_TYPE::TOTAL_KILL:
        data = RenderTotalKill(_cachingBattleRecord);
        break;
    default:
        item->Owner()->SetActive(false);
        return;
    }
    // An earlier call with an unlisted kind may have hidden this cell, so it is switched on again.
    item->Owner()->SetActive(true);
    item->SetData(data);
}

// Tries three sources in order: placement, the record's best points, then the player's current
// league. The value text stays empty, as icon and number carry the standing.
QeUIL_ProfileRecordItem::Data
QeUIL_ProfilePart::RenderTopRank(const std::optional<Varnholt::Model::BattleRecord>& record)
{
    const std::string caption = LocalizationDB::Dynamic("Rank_Record_Top_Tier_1");
    const QePlayerInfo& player = QePlayerInfo::Instance();
    // A player still in placement has no standing yet, whatever an earlier season left on record.
    if (player.IsAssigningLeague())
        return {M::LeagueExtension::GetIconName(M::League::NONE), "", "", caption};
    const LeagueDB* leagues = GameDB::league.get();
    if (record && record->bestLeaguePoint > 0)
    {
        const M::League league =
            leagues != nullptr ? leagues->GetLeagueByPoint(record->bestLeaguePoint) : M::League::NONE;
        return {M::LeagueExtension::GetIconName(league),
                leagues != nullptr ? leagues->GetLevelMarkSprite(league) : std::string(), "", caption};
    }
    // Reached with no record or with best points of 0. Without a user the league is NONE, and
    // without the league table the number sprite is hidden.
    const M::League league = player.p_user() != nullptr ? player.p_user()->league : M::League::NONE;
    return {M::LeagueExtension::GetIconName(league),
            leagues != nullptr ? leagues->GetLevelMarkSprite(league) : std::string(), "", caption};
}

QeUIL_ProfileRecordItem::Data QeUIL_ProfilePart::RenderPlay(const std::vector<BattleRecordDetail>& list)
{
    const std::string caption = LocalizationDB::Dynamic("Rank_Record_Character_Total");
    if (list.empty())
        return {"", "", "0", caption};
    return {"", "", engine::Format("{0:N0}", Sum(list).plays), caption};
}

// With 3 wins in 8 plays the rate is 37.5, so the value reads "3", then "(37.50%)" on a second
// line.
QeUIL_ProfileRecordItem::Data QeUIL_ProfilePart::RenderWin(const std::vector<BattleRecordDetail>& list)
{
    const std::string caption =
        LocalizationDB::Dynamic("우승") + "(" + LocalizationDB::Dynamic("Season_Review_Win_Rate") + ")";
    if (list.empty())
        return {"", "", "0\n(0.00%)", caption};
    const Sums sums = Sum(list);
    // Entries whose plays sum to 0 have no rate: it reads 0 rather than a number that is not finite.
    const double rate =
        sums.plays > 0 ? static_cast<double>(sums.wins) / static_cast<double>(sums.plays) * 100.0 : 0.0;
    return {"", "", engine::Format("{0:N0}\n({1:F2}%)", sums.wins, rate), caption};
}

QeUIL_ProfileRecordItem::Data
QeUIL_ProfilePart::RenderAverageKill(const std::vector<BattleRecordDetail>& list)
{
    const std::string caption = LocalizationDB::Dynamic("RANKING_INFO_01");
    if (list.empty())
        return {"", "", "0.0", caption};
    const Sums sums = Sum(list);
    // 10 kills in 4 plays give "2.5"; a sum of 0 plays gives 0 instead of a division by zero.
    const double average =
        sums.plays > 0 ? static_cast<double>(sums.kills) / static_cast<double>(sums.plays) : 0.0;
    return {"", "", engine::Format("{0:F1}", average), caption};
}

// Kills and assists count alike: 7 kills, 5 assists and 4 deaths give (7 + 5) / 4, shown as "3.0".
QeUIL_ProfileRecordItem::Data QeUIL_ProfilePart::RenderKDA(const std::vector<BattleRecordDetail>& list)
{
    if (list.empty())
        return {"", "", "0.0", "KDA"};
    const Sums sums = Sum(list);
    // A player never killed divides by one, so a flawless record shows its kills and assists.
    const double kda = static_cast<double>(sums.kills + sums.assists) /
                       static_cast<double>(std::max<int64_t>(1, sums.deaths));
    return {"", "", engine::Format("{0:F1}", kda), "KDA"};
}

QeUIL_ProfileRecordItem::Data
QeUIL_ProfilePart::RenderAverageRank(const std::optional<Varnholt::Model::BattleRecord>& record)
{
    const std::string caption = LocalizationDB::Dynamic("Rank_Record_Total_Play_3");
    if (!record)
        return {"", "", "0.0", caption};
    // The average is printed without decimals, then placed in the localized rank text; the no-data
    // value above carries no such suffix.
    const std::string rank = engine::Format("{0:N0}", static_cast<double>(record->averageRank));
    return {"", "", LocalizationDB::StringFormat("{0}위", rank), caption};
}

QeUIL_ProfileRecordItem::Data
QeUIL_ProfilePart::RenderTotalKill(const std::optional<Varnholt::Model::BattleRecord>& record)
{
    const std::string caption = LocalizationDB::Dynamic("Rank_Record_Player_Kill_1");
    if (!record)
        return {"", "", "0", caption};
    return {"", "", engine::Format("{0:N0}", record->characterKill), caption};
}

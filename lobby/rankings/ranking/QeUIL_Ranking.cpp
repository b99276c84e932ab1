/*
 * Draws a ranked list of players for one chosen season, with the player's own row beside it in the
 * running season. SetSeason is the hub: it stores the choice, then fetches the list from the
 * ranking request, the honor request or the localized text table. The three sources meet in
 * BindList, which numbers the places, trims the list and hands it to the scroll view, whose rows
 * draw themselves from an ItemInfo. Server answers come back through callbacks, so each is checked
 * against the season still selected. _Start has to set the running season before _ChangeScene uses
 * it.
 */
#include "lobby/rankings/ranking/QeUIL_Ranking.h"

#include "core/QeLogger.h"
#include "core/VhConstants.h"
#include "data/text/LocalizationControl.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/rankings/RankingWidgets.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/RankingApi.h"
#include "net/api/UserApi.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

#include <charconv>

namespace
{
namespace M = Varnholt::Model;
using namespace ranking_widgets;

// Gives a row access to the screen, since its ItemInfo doesn't say which season is selected. The
// result can be null, so UpdateRank tests it.
QeUIL_Ranking* Screen()
{
    return QeUIManager::Instance().p_ranking();
}

// A whole decimal number, all of the text; none for anything else.
std::optional<int32_t> ParseDecimal(std::string_view text)
{
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "12a" is caught by at != end, and a
    // number too large for int32_t by the error code. A leading minus is accepted; a leading plus
    // or space is not.
    if (text.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}
} // namespace

// ---- Row ----

void QeUIL_Ranking_Item::_Init()
{
    engine::SceneObject* root = Owner();
    _pivotTr = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "Pivot"));
    // Cleared first so that a repeated _Init doesn't list the same sprites twice. A background
    // missing from the layout is skipped, so the list holds only sprites that were found.
    _bgSpriteList.clear();
    for (const char* name : {"Sprite_Bg_01", "Sprite_Bg_02"})
        if (auto sprite = Named<engine::ui::UISprite>(root, name); sprite.Get() != nullptr)
            _bgSpriteList.push_back(sprite);
    _nicknameLabel = Named<engine::ui::UILabel>(root, "Label_Nickname");
    _tournamentTitleSprite = Named<engine::ui::UISprite>(root, "Sprite_TournamentTitle");
    _pointLabel = Named<engine::ui::UILabel>(root, "Label_Point");
    _rankBgSprite = Named<engine::ui::UISprite>(root, "Sprite_RankBg");
    _rankIconSprite = Named<engine::ui::UISprite>(root, "Sprite_Rank");
    _rankLabel = Named<engine::ui::UILabel>(root, "Label_Rank");
}

// Data of another type leaves the row as it was.
void QeUIL_Ranking_Item::SetData(const std::any& data)
{
    if (const ItemInfo* info = DataAs<ItemInfo>(data))
        SetInfo(*info);
}

// _info is stored first because the update steps take no arguments and read the row's data from
// it.
void QeUIL_Ranking_Item::SetInfo(const ItemInfo& info)
{
    _info = info;
    UpdateBg();
    UpdateScale();
    UpdateRank();
    UpdateTournamentTitle();
    UpdateNickname();
    UpdatePoint();
}

void QeUIL_Ranking_Item::UpdateBg()
{
    engine::Color top;
    engine::Color bottom;
    RankGradient(_info->ranking.rank, top, bottom);
    for (const auto& sprite : _bgSpriteList)
        SetGradient(sprite, top, bottom);
}

void QeUIL_Ranking_Item::UpdateScale()
{
    // The own row keeps 0.85 even when the player is in the first three; in the list, places 1, 2
    // and 3 get 1.0, 0.95 and 0.9, and the rest 0.85.
    float scale = 0.85f;
    if (!_info->isMyRanking)
    {
        switch (_info->ranking.rank)
        {
        case 1:
            scale = 1.0f;
            break;
        case 2:
            scale = 0.95f;
            break;
        case 3:
            scale = 0.9f;
            break;
        default:
            break;
        }
    }
    if (engine::SceneObject* pivot = _pivotTr.Get())
        pivot->SetLocalScale({scale, scale, scale});
}

void QeUIL_Ranking_Item::UpdateRank()
{
    const QePlayerInfo& player = QePlayerInfo::Instance();
    const int32_t rank = _info->ranking.rank;
    // Medal icon and number exclude each other. Each path sets the visibility of both, because a
    // row that showed a medal can later be given data for a lower place, and the reverse.
    const auto numberOnly = [this](const std::string& text)
    {
        SetSprite(_rankBgSprite, "Lobby_League_Mark_0");
        SetShown(_rankIconSprite, false);
        SetShown(_rankLabel, true);
        SetText(_rankLabel, text);
    };
    // Tested before the medals, so an own row without a regular league shows "-" whatever place
    // came with it.
    if (_info->isMyRanking && (player.IsAssigningLeague() || player.IsHerbivoreLeague()))
    {
        numberOnly("-");
        return;
    }
    // Ties share a place, so more than three rows can carry a medal. This returns before the
    // league test below, so the first three are shown in the running season too.
    if (rank >= 1 && rank <= 3)
    {
        SetSprite(_rankBgSprite, "Lobby_League_Mark_" + std::to_string(rank));
        SetSprite(_rankIconSprite, "Lobby_League_Rank_" + std::to_string(rank));
        SetShown(_rankIconSprite, true);
        SetShown(_rankLabel, false);
        return;
    }
    // Place 0 stands for no place and must not be printed as a number.
    if (rank == 0)
    {
        numberOnly("-");
        return;
    }
    // In the running season only the top leagues' places are told; past lists tell every place.
    const QeUIL_Ranking* screen = Screen();
    const bool runningSeason = screen != nullptr && screen->p_isSetCurSeason();
    if (runningSeason && _info->ranking.league <= M::League::WOLF1)
        numberOnly("-");
    else
        numberOnly(std::to_string(rank));
}

void QeUIL_Ranking_Item::UpdateTournamentTitle()
{
    if (engine::ui::UISprite* sprite = _tournamentTitleSprite.Get())
        sprite->SetEnabled(false);
}

void QeUIL_Ranking_Item::UpdateNickname()
{
    SetText(_nicknameLabel, _info->ranking.nickname);
}

// Points are replaced by a league notice only on the own row, for the same two states in which
// UpdateRank shows "-".
void QeUIL_Ranking_Item::UpdatePoint()
{
    const std::string points = "RP : " + std::to_string(_info->ranking.rankPoint);
    if (!_info->isMyRanking)
    {
        SetText(_pointLabel, points);
        return;
    }
    const QePlayerInfo& player = QePlayerInfo::Instance();
    if (player.IsAssigningLeague())
        SetText(_pointLabel, LocalizationDB::Dynamic("배치중입니다"));
    else if (player.IsHerbivoreLeague())
        SetText(_pointLabel, LocalizationDB::Dynamic("초식 리그"));
    else
        SetText(_pointLabel, points);
}

// ---- Screen ----

void QeUIL_Ranking::_Awake()
{
    engine::SceneObject* root = Owner();
    SetText(Named<engine::ui::UILabel>(root, "Label_Title"), LocalizationDB::Dynamic("TOP 100"));
    // The click handlers hold a Ref instead of a bare this and test it on each click, as they are
    // kept by the buttons and not by the screen.
    const engine::Ref<QeUIL_Ranking> self(this);
    _prevSeasonBtnObj =
        engine::Ref<engine::SceneObject>(QeUIButton::EventClick(root, "Btn_Prev",
                                                                [self]
                                                                {
                                                                    if (QeUIL_Ranking* screen = self.Get())
                                                                        screen->OnClick_Btn_PrevSeason();
                                                                }));
    _nextSeasonBtnObj =
        engine::Ref<engine::SceneObject>(QeUIButton::EventClick(root, "Btn_Next",
                                                                [self]
                                                                {
                                                                    if (QeUIL_Ranking* screen = self.Get())
                                                                        screen->OnClick_Btn_NextSeason();
                                                                }));
    _seasonLabel = Named<engine::ui::UILabel>(root, "Label_Season");
    if (engine::SceneObject* own = QeObjectFinder::FindChild(root, "UIL_Ranking_Item"))
    {
        // A row component already in the layout is reused and one is added only when there is
        // none, so the object doesn't end up with two.
        auto* item = own->GetComponent<QeUIL_Ranking_Item>();
        if (item == nullptr)
            item = own->AddComponent<QeUIL_Ranking_Item>();
        item->Init();
        _myRankingItem = engine::Ref<QeUIL_Ranking_Item>(item);
    }
    else
    {
        QeLogger::LogError("[QeUIL_Ranking] the layout lacks the own row UIL_Ranking_Item");
    }
    _scrollView = Named<QeUIScrollView>(root, "ScrollView");
}

void QeUIL_Ranking::_Start()
{
    if (QeUIScrollView* view = _scrollView.Get())
    {
        // The scroll view builds its rows from this template, so it is set here, ahead of the
        // first BindList that _ChangeScene leads to. Without the template the screen carries on
        // and only logs the error.
        if (auto row = QeResourceManager::Instance().LoadPrefab("UIL_Ranking_Item", QeE_PRELOAD_TYPE::None))
            view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(row)));
        else
            QeLogger::LogError("[QeUIL_Ranking] the row template UIL_Ranking_Item is missing");
    }
    _curSeason = CurrentSeason();
}

void QeUIL_Ranking::_ChangeScene(QeE_UI_PART partType)
{
    (void)partType;
    // Entering the screen selects the running season again and requests its list anew, whatever
    // season was viewed before.
    SetSeason(_curSeason);
}

int32_t QeUIL_Ranking::CurrentSeason()
{
    return VhConstants::SeasonOf(ApiConstants::AppClientVersion());
}

// Steps back through the order 4, 3, 2.5, 2, 1, 0. Both neighbours of the half season need their
// own case, since its number is not between 2 and 3. There is no lower limit here; SetSeason hides
// the button at season 0.
int32_t QeUIL_Ranking::PrevSeason(int32_t season)
{
    if (season == kMidSeason)
        return 2;
    if (season == 3)
        return kMidSeason;
    return season - 1;
}

// Mirror of PrevSeason: 2 leads to the half season and that leads to 3. A change to one has to be
// made in the other, or the two buttons no longer undo each other.
int32_t QeUIL_Ranking::NextSeason(int32_t season)
{
    if (season == kMidSeason)
        return 3;
    if (season == 2)
        return kMidSeason;
    return season + 1;
}

void QeUIL_Ranking::SetSeason(int32_t season)
{
    // Set before any request goes out, because the requests compare this value with the season
    // they asked for when the answer arrives.
    _selectedSeason = season;
    if (season == 0)
        SetText(_seasonLabel, LocalizationDB::Dynamic("베타"));
    else if (season == kMidSeason)
        SetText(_seasonLabel, LocalizationDB::Dynamic("시즌2.5"));
    else
        SetText(_seasonLabel, LocalizationDB::StringFormat("시즌{0}", season));
    SetShown(_prevSeasonBtnObj.Get(), _selectedSeason > 0);
    // Season 2.5 lies between 2 and 3 and is numbered 25, so it is never "below" a running 3.
    SetShown(_nextSeasonBtnObj.Get(), _selectedSeason == kMidSeason || _selectedSeason < _curSeason);
    // The running season comes from the live ranking and the others from stored results. Only the
    // live answer carries the player's own ranking, so the own row is hidden for the rest.
    if (season == _curSeason)
    {
        RequestCurrentRanking();
        return;
    }
    ShowMyRanking(false);
    if (season < 1)
        SetBetaRank();
    else
        RequestHonorList(season);
}

void QeUIL_Ranking::OnClick_Btn_PrevSeason()
{
    SetSeason(PrevSeason(_selectedSeason));
}

void QeUIL_Ranking::OnClick_Btn_NextSeason()
{
    SetSeason(NextSeason(_selectedSeason));
}

// Assigns places without reordering: the list must already run from most to fewest points, with
// equal points adjacent. Equal points share a place and the next one skips ahead, so 500, 400,
// 400, 300 become 1, 2, 2, 4. Places already in the entries are overwritten.
std::vector<M::Ranking>& QeUIL_Ranking::SortRank(std::vector<M::Ranking>& list)
{
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (i > 0 && list[i].rankPoint == list[i - 1].rankPoint)
            list[i].rank = list[i - 1].rank;
        else
            list[i].rank = static_cast<int32_t>(i) + 1;
    }
    return list;
}

// Takes the place of the first listed entry with the same points, so the own row agrees with a
// tied row in the list. With no such entry, as when the player is below the listed places, the
// place passed in stays.
M::Ranking QeUIL_Ranking::SortMyRank(const std::vector<M::Ranking>& rankingList, M::Ranking myRanking)
{
    for (const M::Ranking& listed : rankingList)
    {
        if (listed.rankPoint == myRanking.rankPoint)
        {
            myRanking.rank = listed.rank;
            break;
        }
    }
    return myRanking;
}

void QeUIL_Ranking::BindList(std::vector<M::Ranking> rankings)
{
    SortRank(rankings);
    if (rankings.size() > static_cast<size_t>(_MAX_RANK))
        rankings.resize(static_cast<size_t>(_MAX_RANK));
    // A new list is built for each bind instead of changing the old one, because the scroll view
    // shares ownership of what it was given. The screen keeps its own share for p_boundList.
    auto list = std::make_shared<std::vector<QeUIL_Ranking_Item::ItemInfo>>();
    list->reserve(rankings.size());
    for (M::Ranking& ranking : rankings)
        list->push_back({std::move(ranking), false});
    _boundList = list;
    QeLogger::Log("[QeUIL_Ranking] season " + std::to_string(_selectedSeason) + " lists " +
                  std::to_string(list->size()) + " rows");
    if (QeUIScrollView* view = _scrollView.Get())
        view->SetData(std::shared_ptr<const std::vector<QeUIL_Ranking_Item::ItemInfo>>(list), true);
}

// Before the first bind there is no list, so a static empty one backs the returned reference.
// Don't hold the reference across a BindList, which replaces the list.
const std::vector<QeUIL_Ranking_Item::ItemInfo>& QeUIL_Ranking::p_boundList() const
{
    static const std::vector<QeUIL_Ranking_Item::ItemInfo> kNone;
    return _boundList ? *_boundList : kNone;
}

void QeUIL_Ranking::ShowMyRanking(bool shown)
{
    if (QeUIL_Ranking_Item* own = _myRankingItem.Get())
        SetShown(own->Owner(), shown);
}

void QeUIL_Ranking::RequestCurrentRanking()
{
    const engine::Ref<QeUIL_Ranking> self(this);
    // Captured by value, so the answer is measured against the season at the time of asking, not
    // the one selected later.
    const int32_t asked = _selectedSeason;
    RankingApi::RequestTopRankings(
        [self, asked](std::shared_ptr<RankingApi::RankingResult> result)
        {
            QeUIL_Ranking* screen = self.Get();
            // An answer that arrives after the player moved to another season is dropped.
            if (screen == nullptr || !result || screen->_selectedSeason != asked)
                return;
            // Must come before p_boundList is read below, since it is BindList that recomputes the
            // places and cuts the list.
            screen->BindList(result->rankings);
            if (!result->myRanking)
                return;
            // The own place follows the trimmed list's ties, not the server's count.
            std::vector<M::Ranking> listed;
            listed.reserve(screen->p_boundList().size());
            for (const QeUIL_Ranking_Item::ItemInfo& info : screen->p_boundList())
                listed.push_back(info.ranking);
            screen->ShowMyRanking(true);
            if (QeUIL_Ranking_Item* own = screen->_myRankingItem.Get())
                own->SetInfo({SortMyRank(listed, *result->myRanking), true});
        });
}

void QeUIL_Ranking::RequestHonorList(int32_t season)
{
    const engine::Ref<QeUIL_Ranking> self(this);
    UserApi::RequestHonorList(season,
                              [self, season](std::shared_ptr<UserApi::HonorResult> result)
                              {
                                  QeUIL_Ranking* screen = self.Get();
                                  if (screen == nullptr || !result || screen->_selectedSeason != season)
                                      return;
                                  // Honor entries are turned into rankings so that BindList can
                                  // serve them like the other sources. Only nickname, points and
                                  // place are filled, and BindList then recomputes the place from
                                  // the points.
                                  std::vector<M::Ranking> rankings;
                                  rankings.reserve(result->honor.size());
                                  for (const M::Honor& honor : result->honor)
                                  {
                                      M::Ranking ranking;
                                      ranking.nickname = honor.nickname;
                                      ranking.rankPoint = honor.rankPoint;
                                      ranking.rank = honor.rank;
                                      rankings.push_back(std::move(ranking));
                                  }
                                  screen->BindList(std::move(rankings));
                              });
}

// Builds the beta season's list from localized text, one "nickname_points" row for each place from
// 1 to _MAX_RANK, without a server request.
void QeUIL_Ranking::SetBetaRank()
{
    std::vector<M::Ranking> rankings;
    rankings.reserve(static_cast<size_t>(_MAX_RANK));
    for (int32_t n = 1; n <= _MAX_RANK; ++n)
    {
        const std::string key = std::to_string(n);
        const std::string text =
            LocalizationControl::GetTextData(eTextPath_01::Hall_Of_Fame, eTextPath_02::Nick_Point, key);
        const size_t split = text.find('_');
        const size_t next = split == std::string::npos ? std::string::npos : text.find('_', split + 1);
        // Takes the field between the first and second underscore, or up to the end if there is no
        // second. For "abc_1200_x", split is 3 and next is 8, so 8 - 3 - 1 = 4 characters give
        // 1200. A nickname therefore can't contain an underscore itself.
        const std::optional<int32_t> points =
            split == std::string::npos
                ? std::nullopt
                : ParseDecimal(std::string_view(text).substr(
                      split + 1, next == std::string::npos ? std::string::npos : next - split - 1));
        // A missing row comes back as its own key ("Hall_Of_Fame/Nick_Point/n"), which has no
        // decimal second field either.
        if (!points)
        {
            QeLogger::LogError("[LeagueView.Top100.GetBetaRank] GetTextData is not found");
            return;
        }
        M::Ranking ranking;
        ranking.nickname = text.substr(0, split);
        ranking.rankPoint = *points;
        ranking.rank = n;
        rankings.push_back(std::move(ranking));
    }
    BindList(std::move(rankings));
}

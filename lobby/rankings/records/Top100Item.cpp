/*
 * Fills one row of a top-100 list from a ranking record and colours it by place. Awake finds the
 * widgets under the row's object and builds the colour sets, and the other methods draw on both,
 * so it has to run first. SetMyRankInfo writes the row itself for a player still being assigned or
 * in the herbivore league, and otherwise hands over to SetLeagueTop100Info, which chooses between
 * a medal sprite and a number. Both take their colours through TryParseColor.
 */
#include "lobby/rankings/records/Top100Item.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/ColorText.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/rankings/RankingWidgets.h"
#include "model/state/QePlayerInfo.h"

namespace M = Varnholt::Model;
using namespace ranking_widgets;

namespace
{
engine::Color Parsed(const std::string& text)
{
    const std::optional<engine::Rgba32> colour = engine::ParseHtmlColor(text);
    return colour ? engine::Color::FromRgba32(*colour) : engine::Color::Clear();
}
} // namespace

Top100ItemColor Top100ItemColor::Create(int index, std::string color, std::string gradient,
                                        std::string bgColor, std::string frameColor)
{
    return {index, std::move(color), std::move(gradient), std::move(bgColor), std::move(frameColor)};
}

void Top100Item::Awake()
{
    engine::SceneObject* root = Owner();
    nickname = At<engine::ui::UILabel>(root, "NickNameLabel");
    point = At<engine::ui::UILabel>(root, "PointLabel");
    rankNumber = At<engine::ui::UILabel>(root, "RankIcon/RankNumLabel");
    spriteRankNumber = At<engine::ui::UISprite>(root, "RankIcon/RankNumSprite");
    spriteRank = At<engine::ui::UISprite>(root, "RankIcon");
    spriteFrame = At<engine::ui::UISprite>(root, "Frame");
    // The background sprite sits on the row's own object, so it is fetched directly and not by a
    // child path.
    spriteItem = engine::Ref<engine::ui::UISprite>(root->GetComponent<engine::ui::UISprite>());
    // TryParseColor matches the first argument, not the position in the list: 0 is the ordinary
    // set, 1 to 3 belong to the medal places.
    colorList = {Top100ItemColor::Create(0, "#FFFFFFFF", "#8C929BFF", "#151921FF", "#8C929BFF"),
                 Top100ItemColor::Create(1, "#E8DFA4FF", "#A7661FFF", "#2D2426FF", "#ECB64AFF"),
                 Top100ItemColor::Create(2, "#E1E8FBFF", "#66697DFF", "#2C2C35FF", "#979394FF"),
                 Top100ItemColor::Create(3, "#ECA088FF", "#A3554BFF", "#28292BFF", "#807D80FF")};
}

void Top100Item::SetColor(const engine::Color& colorDefault, const engine::Color& colorGradient,
                          const engine::Color& bgColor, const engine::Color& frameColor)
{
    // A widget that was not found is skipped here and below, so a layout lacking one still gets
    // the other colours.
    for (const auto* label : {&nickname, &point})
        if (engine::ui::UILabel* found = label->Get())
        {
            found->SetColor(colorDefault);
            found->SetGradient(engine::Color::White(), colorGradient);
        }
    if (engine::ui::UISprite* frame = spriteFrame.Get())
        frame->SetColor(frameColor);
    if (engine::ui::UISprite* item = spriteItem.Get())
        item->SetColor(bgColor);
}

void Top100Item::TryParseColor(int number)
{
    if (colorList.empty())
    {
        QeLogger::LogError("[Top100Item.TryParseColor] colorList is null");
        return;
    }
    // Rank 2 picks set 2, while 0, 4 and 57 all fall back to set 0.
    const int index = number >= 1 && number <= 3 ? number : 0;
    for (const Top100ItemColor& set : colorList)
        if (set.Index == index)
        {
            SetColor(Parsed(set.HighRankerColor), Parsed(set.HighRankerGradient),
                     Parsed(set.HighRankerBgColor), Parsed(set.HighRankerFrameColor));
            return;
        }
    // Reached only when the list has sets but none with the wanted index.
    SetColor(engine::Color::Clear(), engine::Color::Clear(), engine::Color::Clear(), engine::Color::Clear());
}

void Top100Item::SetLeagueTop100Info(const M::Ranking* ranking, bool isCurrentRanking)
{
    // Without a record the row keeps what it showed before.
    if (ranking == nullptr)
        return;
    const int32_t rank = ranking->rank;
    TryParseColor(rank);
    // With the limit at 4, ranks 1 to 3 count as medals; rank 4 is the first shown as a number.
    const bool medal = rank >= 1 && rank < standardNormalRank;
    if (rank == 0)
    {
        SetSprite(spriteRank, "Lobby_League_Mark_0");
        SetText(rankNumber, "??");
    }
    else if (medal)
    {
        SetSprite(spriteRankNumber, "Lobby_League_Rank_" + std::to_string(rank));
        SetSprite(spriteRank, "Lobby_League_Mark_" + std::to_string(rank));
    }
    else
    {
        SetSprite(spriteRank, "Lobby_League_Mark_0");
        // The running season tells only the top leagues' places.
        SetText(rankNumber,
                !isCurrentRanking || ranking->league > M::League::WOLF1 ? std::to_string(rank) : "??");
    }
    // The number sprite and the number label exclude each other. Both are set on each fill, so a
    // row going from rank 2 to rank 57 does not keep its medal number.
    if (engine::ui::UISprite* sprite = spriteRankNumber.Get())
        sprite->SetEnabled(medal);
    if (engine::ui::UILabel* label = rankNumber.Get())
        label->SetEnabled(!medal);
    SetText(nickname, ranking->nickname);
    SetText(point, std::to_string(ranking->rankPoint));
}

void Top100Item::SetMyRankInfo(const M::Ranking& ranking)
{
    const QePlayerInfo& player = QePlayerInfo::Instance();
    TryParseColor(0);
    if (player.IsAssigningLeague() || player.IsHerbivoreLeague())
    {
        SetSprite(spriteRank, "Lobby_League_Mark_0");
        SetText(nickname, ranking.nickname);
        // An earlier fill with a medal rank may have switched the label off.
        if (engine::ui::UILabel* label = rankNumber.Get())
            label->SetEnabled(true);
        SetText(rankNumber, "??");
        SetText(point, LocalizationDB::Dynamic(player.IsAssigningLeague() ? "배치중입니다" : "초식 리그"));
        if (engine::ui::UISprite* sprite = spriteRankNumber.Get())
            sprite->SetEnabled(false);
        return;
    }
    SetLeagueTop100Info(&ranking, true);
}

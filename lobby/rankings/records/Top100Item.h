#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "model/records/Ranking.h"

#include <string>
#include <vector>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// One colour set of a top-100 row, as HTML colour texts ("#RRGGBBAA").
struct Top100ItemColor
{
    int Index = 0;
    std::string HighRankerColor;
    std::string HighRankerGradient;
    std::string HighRankerBgColor;
    std::string HighRankerFrameColor;

    static Top100ItemColor Create(int index, std::string color, std::string gradient, std::string bgColor,
                                  std::string frameColor);
};

// One row of an older top-100 list: the place (medals for the best three), nickname and points in
// the colours of the place. Whatever layout holds it drives it. Main thread only.
class Top100Item : public engine::Component
{
public:
    // Ranks below it are medal ranks.
    static constexpr int standardNormalRank = 4;

    void SetLeagueTop100Info(const Varnholt::Model::Ranking* ranking, bool isCurrentRanking);
    void SetMyRankInfo(const Varnholt::Model::Ranking& ranking);
    // Colours the row with the set of that index (1 to 3, else 0); a text that does not parse
    // colours transparent.
    void TryParseColor(int number);
    void SetColor(const engine::Color& colorDefault, const engine::Color& colorGradient,
                  const engine::Color& bgColor, const engine::Color& frameColor);

    // Empties the colour sets (as a layout without them would be).
    void ClearColorsForTests() { colorList.clear(); }
    std::vector<Top100ItemColor>& p_colorList() { return colorList; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UILabel> nickname;
    engine::Ref<engine::ui::UILabel> point;
    engine::Ref<engine::ui::UILabel> rankNumber;
    engine::Ref<engine::ui::UISprite> spriteRankNumber;
    engine::Ref<engine::ui::UISprite> spriteRank;
    engine::Ref<engine::ui::UISprite> spriteFrame;
    engine::Ref<engine::ui::UISprite> spriteItem;
    std::vector<Top100ItemColor> colorList;
};

#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/MatchEnums.h"

#include <memory>
#include <string>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// A stance choice: the stance's icon and name, and one coloured line per modifier it changes,
// stacked from the top in a fixed order. The layout binds its controls to SetDesc, Select and
// Cancel. The children: "Spr_Icon", "Button", "Label_Name", "Label_OffenceRate",
// "Label_DefenceRate", "Label_FindEnemyRate", "Label_BeFindRate", "Label_BasicRate" and
// "Selected". Main thread only.
class CharacterStanceButton : public engine::Component
{
public:
    static constexpr int baseHeight = 30;
    static constexpr int plusHeight = 20;
    static constexpr int hightGap = 40;

    static constexpr const char* kGoodColor = "[69E291]";
    static constexpr const char* kBadColor = "[DE6B5B]";
    static constexpr const char* kNeutralColor = "[C3BEACFF]";

    CharacterStance stance = CharacterStance::NONE;
    engine::Ref<engine::ui::UISprite> iconStance;
    engine::Ref<engine::ui::UISprite> buttonStance;
    engine::Ref<engine::ui::UILabel> labelName;
    engine::Ref<engine::ui::UILabel> labelOffenceRate;
    engine::Ref<engine::ui::UILabel> labelDeffenceRete;
    engine::Ref<engine::ui::UILabel> labelFindEnemyRate;
    engine::Ref<engine::ui::UILabel> labelBeFindRate;
    engine::Ref<engine::ui::UILabel> labelBasicRate;
    engine::Ref<engine::ui::UISprite> selectedBackground;

    // Rates are fractions (-0.1 is -10 %); a rate of 0 shows no line.
    void SetDesc(float offenceRate, float deffenceRate, float findEnemyRate, float beFindRate, float itemFindRate);
    // Green for a gain, red for a loss (swapped with isReverse), grey for 0.
    [[nodiscard]] static std::string GetColor(float rate, bool isReverse);
    // "+10%" for a gain, "-10%" for a loss, "0%".
    [[nodiscard]] static std::string GetPercentText(float rate);
    void Select();
    void Cancel();
    void SetSelectedBackground(bool selected);

    // Reads "stance" (a member name or number).
    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;
};

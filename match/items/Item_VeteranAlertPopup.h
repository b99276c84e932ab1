#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "match/presentation/result/MasteryInformation.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ItemData;
namespace engine::ui
{
class UILabel;
} // namespace engine::ui

// The warning before equipping a weapon of a low-mastery type: what the penalty is and which
// weapon types suit the character, from the highest mastery down. Binds "TopLabel",
// "BottomLabel", the background "Alert_BG_Panel/Alert_BG" and the buttons "Btn_Apply" and
// "Btn_Cancel" below its object. It hides itself when created and keeps its confirm action until
// the next SetupPopup. Main thread only.
class Item_VeteranAlertPopup : public engine::Component
{
public:
    static constexpr int32_t LOW_MASTERY = 55;
    static constexpr std::string_view TOP_KEY =
        R"(인게임안내문구1_"[B70000]{0}[-] 계열의 숙련도가 낮아 장착 시 공격력에 패널티를 받습니다\n\n그래도 장착하시겠습니까?")";
    static constexpr std::string_view BOTTOM_KEY = R"(인게임안내문구2_"현재 캐릭터에 적합한 숙련도는 [D8B31E]{0}[-] 입니다.")";

    Item_VeteranAlertPopup();

    // Takes the player's masteries afresh, fills both texts for the item's weapon type and shows
    // the warning; `applyCallback` runs when the player confirms.
    void SetupPopup(std::function<void()> applyCallback, const ItemData& selectItemData);
    // Runs the confirm action, closes, then in the tutorial mode runs the tutorial's action.
    void OnClickApply();
    void OnClickCancle();
    // Hides the warning and its background.
    void ClosedPopup();
    // Kept only in the tutorial play mode.
    void SetBattlePracticeWarningMasteryCallback(std::function<void()> cb);

    // The weapon types the bottom text lists: every type whose mastery, cut to a whole number, is
    // not 55, from the highest mastery down; equal masteries keep the records' order.
    [[nodiscard]] std::vector<QeE_WEAPON_TYPE> SuitableWeaponTypes() const;

    [[nodiscard]] const std::vector<MasteryInformation>& p_masteryInfo() const { return MasteryInfo; }
    [[nodiscard]] std::string p_topText() const;
    [[nodiscard]] std::string p_bottomText() const;
    [[nodiscard]] bool p_hasTutorialCallback() const { return static_cast<bool>(battlePractice_warningMastery_cb); }

protected:
    void Awake() override;

private:
    void Bind();

    engine::Ref<engine::ui::UILabel> _topLabel;
    engine::Ref<engine::ui::UILabel> _bottomLabel;
    engine::Ref<engine::SceneObject> _background;
    std::function<void()> ApplyCallBack;
    std::function<void()> battlePractice_warningMastery_cb;
    std::vector<MasteryInformation> MasteryInfo;
    bool _bound = false;
    // Shown by SetupPopup and not closed since: the first activation's hiding spares it (the
    // warning may be set up while its panel is still waking).
    bool _showing = false;
};

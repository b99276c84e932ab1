/*
 * Lets the player choose a number of boosts for one character, previews the outcome and sends the
 * choice to the server. _SetData takes the character and the owned boosts and resets the count; a
 * plus press must pass IsUsable, a minus press only stops at zero, and both then redraw cost and
 * projection through SetUseButton and SetSlider. Everything that reads the character is gated by
 * _hasCharacter. The request's reply updates the player's data first and only then swaps the
 * choice view for the result view.
 */
#include "lobby/characters/QeUIL_CharacterDetail_Promotion_Popup.h"

#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Tween.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "lobby/characters/PromotionRules.h"
#include "lobby/characters/QeUIL_CharacterDetail.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "model/records/Goods.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/CharacterApi.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUISlider.h"

#include <cmath>

namespace M = Varnholt::Model;
using GoodsType = QeUIL_LobbyGlobalUI_NaviBar::GoodsType;

namespace
{

// One key serves two lookups: the owned boosts are TICKET goods under this name, and the boost on
// sale is an INSTANT product with the same sub-type. Changing it for one lookup changes it for the
// other.
constexpr const char* kBoost = "CHARACTER_EXP_25";

void SetLabel(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* shown = label.Get())
        shown->SetText(text);
}

QeUIL_LobbyGlobalUI_NaviBar* NaviBar()
{
    QeUIL_LobbyGlobalUI* overlay = QeUIManager::Instance().p_lobbyGlobalUI();
    return overlay != nullptr ? overlay->p_lobbyNaviBar() : nullptr;
}

const CharacterGradeData* GradeOf(const M::Character& character)
{
    return GameDB::TableOf(GameDB::character).GetCharacterGradeData(character.characterGrade);
}

} // namespace

// The callbacks hold a Ref to the popup and look it up when they run, so an event that arrives
// after the popup is gone does nothing. Widgets missing from the layout leave their refs empty,
// and later uses skip them.
void QeUIL_CharacterDetail_Promotion_Popup::_Awake()
{
    engine::SceneObject* root = Owner();
    const engine::Ref<QeUIL_CharacterDetail_Promotion_Popup> self(this);
    _use = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Use"));
    _result = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Result"));
    if (engine::SceneObject* use = _use.Get())
    {
        _tooltip =
            engine::Ref<engine::SceneObject>(QeUIButton::EventClick(use, "Button_Tooltip",
                                                                    [self]
                                                                    {
                                                                        if (auto* popup = self.Get())
                                                                            popup->OnClick_Btn_Tooltip();
                                                                    }));
        (void)QeUIButton::EventPress(use, "Button_Minus",
                                     [self](bool pressed)
                                     {
                                         if (auto* popup = self.Get())
                                             popup->OnPress_Btn_Minus(pressed);
                                     });
        // Kept because IsUsable has to release this button itself when the gold runs out during a
        // hold.
        _plus =
            engine::Ref<engine::SceneObject>(QeUIButton::EventPress(use, "Button_Plus",
                                                                    [self](bool pressed)
                                                                    {
                                                                        if (auto* popup = self.Get())
                                                                            popup->OnPress_Btn_Plus(pressed);
                                                                    }));
        (void)QeOverlayChildren::Find(use, "Label_Count", _count);
        (void)QeOverlayChildren::Find(use, "Slider_Min", _sliderMin);
        (void)QeOverlayChildren::Find(use, "Slider_Max", _sliderMax);
        (void)QeOverlayChildren::Find(use, "Label_State", _state);
        _useButton = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(use, "Button_Use",
                                                                             [self]
                                                                             {
                                                                                 if (auto* popup = self.Get())
                                                                                     popup->OnClick_Btn_Use();
                                                                             }));
    }
    if (engine::SceneObject* button = _useButton.Get())
    {
        (void)QeOverlayChildren::Find(button, "Label_Use", _useLabel);
        _useIcon = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(button, "Sprite_Icon"));
    }
    engine::Ref<engine::ui::UILabel> title;
    (void)QeOverlayChildren::Find(root, "Label_SliderTitle", title);
    SetLabel(title, LocalizationDB::Dynamic("적응도"));
    if (engine::SceneObject* result = _result.Get())
    {
        engine::Ref<engine::ui::UILabel> desc;
        (void)QeOverlayChildren::Find(result, "Label_Desc", desc);
        SetLabel(desc, LocalizationDB::Dynamic("적응도를 얻었습니다."));
        (void)QeOverlayChildren::Find(result, "Label_FromValue", _fromValue);
        (void)QeOverlayChildren::Find(result, "Label_ToValue", _toValue);
        engine::Ref<engine::ui::UILabel> confirm;
        (void)QeOverlayChildren::Find(result, "Label_Confirm", confirm);
        SetLabel(confirm, LocalizationDB::Dynamic("확인"));
        (void)QeUIButton::EventClick(result, "Button_Confirm",
                                     [self]
                                     {
                                         if (auto* popup = self.Get())
                                             popup->Close();
                                     });
    }
    if (QeUISlider* present = _sliderMin.Get())
        present->FlowGradientColorTopToBottomAccordingValue();
}

// Clears the previous opening's count and view before looking at the data. With data of another
// type the popup stays on the choice view with _hasCharacter false: the plus button then only
// shakes the count, and the use button closes the popup.
void QeUIL_CharacterDetail_Promotion_Popup::_SetData(const std::any& data)
{
    _usedItemCount = 0;
    _maxInvenItemCount = 0;
    _hasCharacter = false;
    QeOverlayChildren::SetActive(_use.Get(), true);
    SetLabel(_count, "0");
    QeOverlayChildren::SetActive(_result.Get(), false);
    const auto* character = std::any_cast<M::Character>(&data);
    if (character == nullptr)
        return;
    // A copy taken at opening: projections start from its enhanceExp until the next _SetData,
    // whatever happens to the player's own record.
    _character = *character;
    _hasCharacter = true;
    if (const auto& inven = QePlayerInfo::Instance().p_invenManager())
        if (const M::InvenGoods* boosts = inven->GetInvenGoods(M::GoodsType::TICKET, kBoost))
            _maxInvenItemCount = boosts->amount;
    SetSlider(0);
    SetUseButton(0);
}

// The bar's gold figure may still carry the preview from SetUseButton, so the bar is refreshed on
// closing, whether the boosts were sent or not.
void QeUIL_CharacterDetail_Promotion_Popup::_Close()
{
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = NaviBar())
        bar->GoodsListRefresh();
}

// Cuts toward zero, so a price of 99.9 counts as 99. Callers test for a negative result before
// multiplying by it; 0 passes as a valid price.
int QeUIL_CharacterDetail_Promotion_Popup::BoostPrice()
{
    // The instant goods' sub-type is the member name of InstantType::CHARACTER_EXP_25.
    const M::Product* product = GameDB::TableOf(GameDB::product).FindType(M::GoodsType::INSTANT, kBoost);
    if (product == nullptr)
        return -1;
    return static_cast<int>(std::trunc(product->price));
}

// Draws the outcome of giving count boosts without storing anything: _sliderMin shows the present
// adaptation, _sliderMax the projected one, and the label gives the projection in numbers. Without
// a character or a grade row the previous drawing stays.
void QeUIL_CharacterDetail_Promotion_Popup::SetSlider(int count)
{
    if (!_hasCharacter)
        return;
    const CharacterGradeData* grade = GradeOf(_character);
    if (grade == nullptr)
        return;
    const int max = grade->p_maxExp();
    const int exp = _character.enhanceExp;
    // A slider takes 0 to 1: 50 of 200 gives 0.25, and a value past the maximum is held at 1. A
    // maximum below 1 counts as full, which also avoids dividing by zero.
    const auto fraction = [max](int value)
    { return max >= 1 ? std::clamp(static_cast<float>(value) / static_cast<float>(max), 0.0f, 1.0f) : 1.0f; };
    if (QeUISlider* present = _sliderMin.Get())
        present->SetValue(fraction(exp));
    const int projected = PromotionRules::Projected(exp, max, count);
    if (QeUISlider* after = _sliderMax.Get())
        after->SetValue(fraction(projected));
    const float percent =
        max >= 1 ? static_cast<float>(projected) / static_cast<float>(max) * 100.0f : 100.0f;
    SetLabel(_state,
             engine::Format("{0} / {1} ({2}%)", projected, max, PromotionRules::PercentNumber(percent)));
}

// Must run before _usedItemCount takes the new value: the old one is read as the starting point of
// the gold preview, and storing first would make both ends equal. Without a price the button and
// the bar are left as they were.
void QeUIL_CharacterDetail_Promotion_Popup::SetUseButton(int count)
{
    const int price = BoostPrice();
    if (price < 0)
        return;
    const int before = _usedItemCount;
    // With 3 boosts owned, a count of 5 leaves 2 to buy; at a price of 100 the button then reads
    // 200 and shows its icon.
    const int toBuy = PromotionRules::ToBuy(count, _maxInvenItemCount);
    if (toBuy < 1)
    {
        SetLabel(_useLabel, LocalizationDB::Dynamic("투여하기"));
        QeOverlayChildren::SetActive(_useIcon.Get(), false);
    }
    else
    {
        SetLabel(_useLabel, std::to_string(toBuy * price));
        QeOverlayChildren::SetActive(_useIcon.Get(), true);
    }
    if (engine::SceneObject* button = _useButton.Get())
        if (auto* use = button->GetComponent<QeUIButton>())
            use->Enable(toBuy > 0 || count > 0);
    // The preview follows the change in what the boosts cost, so that it is right whichever
    // owned boosts the step crosses (one price per step would drift while owned boosts are chosen).
    const int change = PromotionRules::PreviewChange(before, count, _maxInvenItemCount, price);
    if (change != 0)
        if (QeUIL_LobbyGlobalUI_NaviBar* bar = NaviBar())
            bar->UpdateGoods(GoodsType::Gold, change);
}

// Decides whether the count may rise to this value. Gold is tested before the grade's limit, so
// when both fail the player gets the shop question as well as the shake; the limit alone refuses
// without a message. A missing price, character or grade row also refuses.
bool QeUIL_CharacterDetail_Promotion_Popup::IsUsable(int count)
{
    const int price = BoostPrice();
    if (price < 0 || !_hasCharacter)
        return false;
    const int toBuy = count - _maxInvenItemCount;
    const auto& user = QePlayerInfo::Instance().p_user();
    const int64_t gold = user != nullptr ? user->gold : 0;
    // The cost is worked out in 64 bits, as gold is: 3 to buy at 1000 needs 3000, so 2999 gold
    // opens the box. Having no user record counts as having no gold.
    if (toBuy > 0 && gold < static_cast<int64_t>(toBuy) * price)
    {
        // A held plus button would keep asking.
        if (engine::SceneObject* plus = _plus.Get())
            if (auto* button = plus->GetComponent<QeUIButton>())
                button->OnPress(false);
        const engine::Ref<QeUIL_CharacterDetail_Promotion_Popup> self(this);
        if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
            box->ShowCustomMessage(LocalizationDB::Dynamic("금화부족"), LocalizationDB::Dynamic("알림"),
                                   LocalizationDB::Dynamic("구매하기"), LocalizationDB::Dynamic("취소"),
                                   QeE_MESSAGE_BOX_TYPE::YES_NO,
                                   [self](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                                   {
                                       if (auto* popup = self.Get())
                                           popup->GoToShop_IAP(answer);
                                   });
        return false;
    }
    const CharacterGradeData* grade = GradeOf(_character);
    if (grade == nullptr)
        return false;
    return PromotionRules::WithinLimit(_character.enhanceExp, grade->p_maxExp(), count);
}

// OK closes this popup first and then changes the scene. Any other answer keeps it open with the
// chosen count and refreshes the bar.
void QeUIL_CharacterDetail_Promotion_Popup::GoToShop_IAP(QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
{
    if (answer == QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
    {
        Close();
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_IAP);
        return;
    }
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = NaviBar())
        bar->GoodsListRefresh();
}

void QeUIL_CharacterDetail_Promotion_Popup::ShakeCount()
{
    if (engine::ui::UILabel* count = _count.Get())
        Vibrate(count->Owner());
}

void QeUIL_CharacterDetail_Promotion_Popup::Vibrate(engine::SceneObject* target)
{
    if (target == nullptr)
        return;
    (void)engine::Tweens::Complete(target);
    (void)engine::Tweens::ShakePosition(target, 0.5, {3.0f, 3.0f, 0.0f}, 10, 90.0f, false, true);
}

// Called for press and release; only the press counts. The step is tested with the next count, and
// the field is raised only after SetUseButton has compared it with the new value. SetSlider gets
// the count as an argument, so it may come last.
void QeUIL_CharacterDetail_Promotion_Popup::OnPress_Btn_Plus(bool isPress)
{
    if (!isPress)
        return;
    if (!IsUsable(_usedItemCount + 1))
    {
        ShakeCount();
        return;
    }
    SetUseButton(_usedItemCount + 1);
    _usedItemCount += 1;
    SetLabel(_count, std::to_string(_usedItemCount));
    SetSlider(_usedItemCount);
}

// Going down needs no gold or limit test, only the floor of 0: from 1 the step gives 0, and from 0
// the count just shakes.
void QeUIL_CharacterDetail_Promotion_Popup::OnPress_Btn_Minus(bool isPress)
{
    if (!isPress)
        return;
    if (_usedItemCount - 1 < 0)
    {
        ShakeCount();
        return;
    }
    SetUseButton(_usedItemCount - 1);
    _usedItemCount -= 1;
    SetLabel(_count, std::to_string(_usedItemCount));
    SetSlider(_usedItemCount);
}

void QeUIL_CharacterDetail_Promotion_Popup::OnClick_Btn_Use()
{
    if (_usedItemCount == 0 || !_hasCharacter)
    {
        Close();
        return;
    }
    const engine::Ref<QeUIL_CharacterDetail_Promotion_Popup> self(this);
    // Captured by value for the result view, because the popup may have been given another
    // character by the time the reply arrives.
    const int before = _character.enhanceExp;
    CharacterApi::RequestCharacterEnhancePurchaseAmount(
        _character.characterClass, _usedItemCount,
        [self, before](std::shared_ptr<CharacterApi::EnhanceResult> result)
        {
            if (result == nullptr || !result->character)
                return;
            const M::Character& character = *result->character;
            if (QeUIL_CharacterDetail* detail = QeUIManager::Instance().p_characterDetailUI())
                detail->UpdateSelectedCharacter(character);
            else
                QePlayerInfo::Instance().ChangeCharacterData(character);
            if (result->invenGoods)
                if (const auto& inven = QePlayerInfo::Instance().p_invenManager())
                    inven->Update(*result->invenGoods, true);
            const auto& entry = QePlayerInfo::Instance().p_enterCharacter;
            if (entry && entry->characterClass == character.characterClass)
                QePlayerInfo::Instance().UpdateEnterCharacter(character);
            // Looked up only here, after the data is stored: the boosts have been given even if
            // the popup has gone, and only the display depends on it.
            QeUIL_CharacterDetail_Promotion_Popup* popup = self.Get();
            if (popup == nullptr)
                return;
            QeOverlayChildren::SetActive(popup->_use.Get(), false);
            QeOverlayChildren::SetActive(popup->_result.Get(), true);
            SetLabel(popup->_fromValue, std::to_string(before));
            SetLabel(popup->_toValue, std::to_string(character.enhanceExp));
        });
}

void QeUIL_CharacterDetail_Promotion_Popup::OnClick_Btn_Tooltip()
{
    if (QeUIG_ToolTipBox* box = QeUIManager::Instance().p_tooltipBox())
        box->ShowMessageFromGameText("CHARACTER_EXP_25_TOOLTIP", _tooltip.Get(), E_DIRECTION::BottomLeft);
}

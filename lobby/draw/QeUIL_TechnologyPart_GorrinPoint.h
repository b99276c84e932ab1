#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "lobby/draw/QeUIL_Technology.h"

#include <cstdint>
#include <memory>

namespace Varnholt::Model
{
struct Product;
}
namespace engine
{
struct Texture2D;
namespace ui
{
class UILabel;
class UITexture;
} // namespace ui
} // namespace engine

// The point-draw tab of the draw screen (L_Technology_GorrinPoint): the prices of the one- and
// six-card draws, the countdown to the next free card and the draw's promotion picture. A press
// asks for confirmation, checks the points of a paid draw and hands the draw to the reveal scene
// (L_TechnologyGorrinPoint), keeping this tab as the way back. The countdown is a routine of the
// tab's object, so it runs only while the tab is shown; every showing asks the server afresh.
// Main thread only.
class QeUIL_TechnologyPart_GorrinPoint final : public QeUIL_TechnologyPart
{
public:
    enum class QeE_GACHA_TYPE : int32_t
    {
        Free = 0,
        One = 1,
        Six = 6,
    };

    void _ChangePart() override;
    void _ClosePart() override;
    bool _OnBack() override { return false; }

    // The countdown stopped and the price shown again.
    void Clear();
    void SetPromotionTexture(std::shared_ptr<const engine::Texture2D> texture);
    // Writes the seconds left each second, from `remainSeconds` down to 1; then the draw is free.
    engine::Routine CheckTimeForFreeGacha(int32_t remainSeconds);
    void SetGachaOneBtnForFree(bool isFree);
    // True when the player's points do not cover the price; the shortage box is then showing.
    bool IsNeedGRP(const Varnholt::Model::Product& product);
    void ShowGachaMessageBox(QeE_GACHA_TYPE gachaType);
    void OnClick_Btn_GachaOne();
    void OnClick_Btn_GachaSix();

    // The draw product of a draw type: one card for the free and single draws, six for the six-card
    // one; null (logged by the table) when the table has none.
    static const Varnholt::Model::Product* FindProduct(QeE_GACHA_TYPE gachaType);
    // The countdown's text of a number of seconds: hours of the day, minutes and seconds.
    static std::string TimeText(int32_t remainSeconds);

    bool p_isFree() const { return _isFree; }

protected:
    void Awake() override;
    QeE_UI_PART PartNumber() const override { return QeE_UI_PART::L_Technology_GorrinPoint; }

private:
    void SetPrices();
    void LoadPromotion();

    engine::Ref<engine::ui::UITexture> _promotionTexture;
    engine::Ref<engine::SceneObject> _freeGachaInfoObj;
    engine::Ref<engine::ui::UILabel> _freeGachaInfoTimeLabel;
    engine::Ref<engine::SceneObject> _gachaOneBtnPriceObj;
    engine::Ref<engine::SceneObject> _gachaOneBtnFreeObj;
    engine::Ref<engine::ui::UILabel> _gachaOneMoneyLabel;
    engine::Ref<engine::ui::UILabel> _gachaSixMoneyLabel;
    bool _isFree = false;
    bool _awoken = false;
};

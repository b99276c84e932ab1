#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "lobby/draw/QeUIL_TechnologyPart_GorrinPoint.h"
#include "model/records/Product.h"
#include "model/state/QePurchaseManager.h"
#include "ui/screens/QeUIScene.h"

#include <cstdint>
#include <optional>
#include <vector>

class GorrinsPoint_Touch;
class QeUIButton;
namespace engine
{
class Animator;
namespace ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// One card of the point draw's reveal. It plays its start animation and then waits to be turned;
// turned, it shows the goods it was given, plays its opening (and, for a duplicate, its closing)
// animation and counts as shown once they are over. The lengths come from the card's animator:
// "GorrinsPoint_Start", "GorrinsPoint_Touch" and the state it moves on to, "GorrinsPoint_Skip" on
// layer 0, and the "Duplication" trigger's state on layer 1. Main thread only.
class QeUIL_TechnologyGorrinPoint_Item : public engine::Component
{
public:
    enum class QeE_STATE : int32_t
    {
        BlockTouch = 0,
        Ready = 1,
        Open = 2,
        ShowReward = 3,
    };

    // Emptied, untouchable while the start animation plays.
    void Init();
    void ChangeState_Ready();
    void SetData(const Varnholt::Model::ProvideResult& result, bool playSound, bool isSkip);
    engine::Routine CheckAnimState(bool isDuplicate, bool isSkip);
    engine::Routine PlaySounds(bool isSkip);
    void OnClick_Btn();

    QeE_STATE p_state() const { return _state; }
    engine::Animator* p_animator() const { return _animator.Get(); }
    GorrinsPoint_Touch* p_touch() const { return _touch.Get(); }

protected:
    void Awake() override;

private:
    engine::Routine WaitForStart();

    QeE_STATE _state = QeE_STATE::BlockTouch;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::UITexture> _goodsTexture;
    engine::Ref<engine::ui::UISprite> _goodsPotentialSprite;
    engine::Ref<engine::ui::UISprite> _goodsItemSprite;
    engine::Ref<engine::ui::UILabel> _goodsNameLabel;
    engine::Ref<engine::ui::UILabel> _refundLabel;
    engine::Ref<GorrinsPoint_Touch> _touch;
    bool _awoken = false;
};

// The point draw's reveal scene (L_TechnologyGorrinPoint): it sends the draw it is given (the free
// draw's own request, or a purchase), lets the player turn the cards one by one or all at once,
// shows the reward and leads back to the draw screen's point tab. The server decides every result;
// the cards show them in the reply's order.
//
// The back key: until a result has arrived it is not taken, so a refused or failed draw leads back
// to the tab kept as the way back; from the result on it is taken until the OK button shows. A
// reply that arrives after the scene was left still updates the account, but no longer the cards.
// Main thread only.
class QeUIL_TechnologyGorrinPoint : public QeUIScene
{
public:
    using QeE_GACHA_TYPE = QeUIL_TechnologyPart_GorrinPoint::QeE_GACHA_TYPE;

    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART part) override;
    void _CloseScene() override;
    bool _OnBack() override;

    void SetData(QeE_GACHA_TYPE gachaType, const Varnholt::Model::Product& product);
    void PurchaseGacha(QeE_GACHA_TYPE gachaType);
    void PurchaseRoulette(QePurchaseManager::PurchaseCallback callback);
    void SelectItem(QeUIL_TechnologyGorrinPoint_Item* card);
    void OnClick_Btn_Skip();
    void ShowOKButton();
    void OnClick_Btn_Close();
    void Clear();

    engine::Routine CheckItemStateForGachaOne();
    engine::Routine CheckAllItemForGachaSix();

    bool p_isAllShow() const { return _isAllShow; }
    QeE_GACHA_TYPE p_gachaType() const { return _gachaType; }
    bool p_isExistPotentialSkill() const { return _isExistPotentialSkill; }
    const std::vector<Varnholt::Model::ProvideResult>& p_results() const { return _roulletResultList; }
    std::vector<QeUIL_TechnologyGorrinPoint_Item*> p_items() const;
    engine::SceneObject* p_skipBtn() const { return _skipBtn.Get(); }

private:
    // The results of the draw `serial`; the account takes them whether or not that draw is still
    // the scene's.
    void TakeResults(uint64_t serial, std::vector<Varnholt::Model::ProvideResult> results, bool everyEntry,
                     const std::optional<Varnholt::Model::CharacterSkin>& topSkin);
    void SetSkipButton(bool shown, bool enabled, const char* labelKey, bool localised, bool closes);
    bool AllIn(QeUIL_TechnologyGorrinPoint_Item::QeE_STATE state) const;

    std::vector<engine::Ref<QeUIL_TechnologyGorrinPoint_Item>> _items;
    engine::Ref<engine::SceneObject> _skipBtn;
    engine::Ref<QeUIButton> _skipButton;
    engine::Ref<engine::ui::UILabel> _skipLabel;
    std::optional<Varnholt::Model::Product> _rouletteProduct;
    std::vector<Varnholt::Model::ProvideResult> _roulletResultList;
    bool _isAllShow = false;
    bool _isExistPotentialSkill = false;
    QeE_GACHA_TYPE _gachaType = QeE_GACHA_TYPE::Free;
    // Counts the draws the scene was given; a reply carries the count of its draw.
    uint64_t _drawSerial = 0;
    bool _started = false;
};

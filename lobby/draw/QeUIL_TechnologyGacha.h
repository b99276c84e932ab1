#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/Product.h"
#include "model/state/QePurchaseManager.h"
#include "ui/screens/QeUIScene.h"

#include <optional>

enum class QeE_ROULETTE_TYPE : int32_t;
class GachaOpenLock;
class GachaProductQueue;
class GachaResult;
namespace engine
{
class Animator;
}

// The reveal screen of the season and pass draws (L_TechnologyGacha): the player holds the lock
// until it opens, which buys the draw; the drawn goods are revealed one at a time and listed on
// the result panel, whose close returns to the draw screen. The skip button shows again each time
// the screen is entered, so that a purchase that never answers can still be left. Main thread only.
class QeUIL_TechnologyGacha : public QeUIScene
{
public:
    enum class QeE_GACHA_TYPE : int32_t
    {
        NONE = 0,
        ONCE = 1,
        ELEVEN = 11,
    };

    void _Awake() override;
    void _ChangeScene(QeE_UI_PART part) override;
    void _CloseScene() override;
    bool _OnBack() override { return true; }

    void SetData(QeE_GACHA_TYPE gachaType, QeE_ROULETTE_TYPE rouletteType);
    void PurchaseGacha();
    void ShowResult();
    // Calls of our reveal animation: the product panel comes up over the opened lock, and each
    // flip shows the picture afresh, which starts its reveal.
    void OpenProductPanel();
    void FlipPicture();
    const engine::NamedCallTable* NamedCalls() const override;

    GachaOpenLock* p_openLock() const { return _openLock.Get(); }
    GachaProductQueue* p_gachaQueue() const { return _gachaQueue.Get(); }
    GachaResult* p_gachaResult() const { return _gachaResult.Get(); }
    engine::Animator* p_animator() const { return _animator.Get(); }
    const std::optional<Varnholt::Model::Product>& p_gachaProduct() const { return _gachaProduct; }
    QeE_GACHA_TYPE p_gachaType() const { return _gachaType; }
    // The start trigger of a reveal: "gacha_ok", or for one with a legend goods "gacha_ok_gold"
    // when the draw of 0..9 is 5 or more.
    static const char* StartTrigger(bool gold);

private:
    engine::Routine StartGacha(bool gold);
    void OnPurchased(const QePurchaseManager::PurchaseResultPtr& result);

    engine::Ref<GachaOpenLock> _openLock;
    engine::Ref<GachaProductQueue> _gachaQueue;
    engine::Ref<GachaResult> _gachaResult;
    engine::Ref<engine::Animator> _animator;
    QeE_GACHA_TYPE _gachaType = QeE_GACHA_TYPE::NONE;
    std::optional<Varnholt::Model::Product> _gachaProduct;
    engine::Ref<engine::SceneObject> _skipBtnObj;
};

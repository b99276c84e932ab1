#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/Product.h"
#include "ui/screens/QeUIPopup.h"

#include <functional>
#include <vector>

namespace engine
{
class Animator;
}
namespace engine::ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace engine::ui

// One goods view of the pick-up result popup: the goods' picture and name.
class QeUIL_TechnologyConfirmedPickUp_Item : public engine::Component
{
public:
    void SetData(const Varnholt::Model::ProvideResult& won);

private:
    void Init();

    engine::Ref<engine::ui::UITexture> _goodsTexture;
    engine::Ref<engine::ui::UITexture> _skinTexture;
    engine::Ref<engine::ui::UISprite> _goodsSprite;
    engine::Ref<engine::ui::UILabel> _goodsNameLabel;
    bool _isInit = false;
};

// The result of one pick-up pull (popup ConfirmedPickUp): the grade's animation, the won goods,
// the refund notice for a goods already owned, then the confirm button. The back key is swallowed
// until the button shows; the action given runs once the popup has closed.
class QeUIL_TechnologyConfirmedPickUp : public QeUIPopup
{
public:
    struct PopupData
    {
        Varnholt::Model::ProvideResult result;
        std::function<void()> cb;
    };

    void _Awake() override;
    bool _OnBack() override;
    // Takes a PopupData; anything else is ignored.
    void _SetData(const std::any& data) override;
    void _Close() override;

    engine::Animator* p_animator() const { return _animator.Get(); }
    engine::SceneObject* p_confirmBtnObj() const { return _confirmBtnObj.Get(); }
    const std::vector<engine::Ref<QeUIL_TechnologyConfirmedPickUp_Item>>& p_items() const { return _items; }

private:
    engine::Routine PlayAnimation();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SceneObject> _confirmBtnObj;
    std::vector<engine::Ref<QeUIL_TechnologyConfirmedPickUp_Item>> _items;
    PopupData _popupData;
    engine::Routine _animation;
};

#pragma once

#include "engine/platform/Point2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/Product.h"

#include <any>
#include <functional>
#include <optional>
#include <string>

namespace engine
{
class Animator;
namespace ui
{
class UITexture;
}
} // namespace engine

// The tournament shop's featured skin: two picture slots filled in turn, so that the animator's
// slide (trigger "Move01" or "Move02") carries the old picture out and the new one in. The first
// product after a reset shows at once; later ones name themselves once the 1.5 s slide has
// played. A tap on the item opens the buy dialog, unless the press moved further than a tap may
// (it was a swipe) or the slide still plays. Disabling the item resets it. Main thread only.
//
// Layout: the object carries an Animator and its own button; children "Texture_Skin" and
// "Texture_Skin02".
class QeUIL_TournamentShop_Banner_Item : public engine::Component
{
public:
    static constexpr double NAME_DELAY_SECONDS = 1.5;

    void Init();
    void SetData(const std::any& data, std::function<void(const std::string&)> callback);
    void SetData(const Varnholt::Model::Product& product, std::function<void(const std::string&)> callback)
    {
        SetData(std::any(product), std::move(callback));
    }
    void OnClick_Btn();
    void Clear();

    [[nodiscard]] const std::optional<Varnholt::Model::Product>& p_product() const { return _product; }
    [[nodiscard]] int p_nextSetTextureNum() const { return _nextSetTextureNum; }
    [[nodiscard]] bool p_isCanOnClick() const { return _isCanOnClick; }
    [[nodiscard]] engine::ui::UITexture* p_texture(int slot) const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_TournamentShop_Banner_Item>();
    }

protected:
    void Awake() override { Init(); }
    void OnDisable() override { Clear(); }

private:
    engine::Routine WatchTap();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::UITexture> _texture;
    engine::Ref<engine::ui::UITexture> _texture2;
    std::optional<Varnholt::Model::Product> _product;
    int _nextSetTextureNum = 0;
    bool _isShouldBeSetTheFirstData = true;
    bool _isCanOnClick = false;
    std::function<void(const std::string&)> _cb;
    engine::Routine _tapWatch;
    engine::Point2 _pressPosition;
    bool _wired = false;
};

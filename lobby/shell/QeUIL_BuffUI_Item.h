#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/BonusRewardEvent.h"

#include <optional>

namespace engine::ui
{
class UISprite;
}

// One icon of the navigation bar's buff strip: the buff it shows, its icon ("Sprite_Icon"), and a
// tap on the icon that shows the buff's description in the tooltip below it. Main thread only.
class QeUIL_BuffUI_Item : public engine::Component
{
public:
    // Stores the buff and shows its icon; the strip decides whether the cell shows.
    void SetData(const Varnholt::Model::BonusRewardEvent& data);
    void SetActive(bool active);
    // True without a buff.
    [[nodiscard]] bool IsExpired() const;

    [[nodiscard]] const std::optional<Varnholt::Model::BonusRewardEvent>& p_data() const { return _data; }
    [[nodiscard]] engine::ui::UISprite* p_sprIcon() const { return _sprIcon.Get(); }
    void OnClickIcon();

protected:
    void Awake() override;

private:
    void FindChildren();

    bool _isFound = false;
    std::optional<Varnholt::Model::BonusRewardEvent> _data;
    engine::Ref<engine::ui::UISprite> _sprIcon;
};

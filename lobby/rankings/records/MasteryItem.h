#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/MatchEnums.h"

#include <memory>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
} // namespace ui
} // namespace engine

// A weapon-mastery badge: the weapon's icon and its mastery grade, and for a random mastery a
// button whose click explains it in a bubble. A plain object over the badge's widgets; the badge
// owns them. Main thread only.
class MasteryItem
{
public:
    // None when the badge has no sprite of its own or no "Label"; otherwise the badge, hidden.
    [[nodiscard]] static std::unique_ptr<MasteryItem> Create(engine::SceneObject* masteryTransform);

    void SetMasteryInfo(QeE_WEAPON_TYPE weaponType, float familiarity, float additionalFamiliarity);
    void SetMasterySprite(QeE_WEAPON_TYPE weaponType);
    void SetMasteryValue(QeE_WEAPON_TYPE weaponType, float baseFamiliarity, float maxFamiliarity);
    void SetMasteryTooltip(bool isRandomMastery, int characterNumber);
    void SetTooltipContents(int characterNumber);

    [[nodiscard]] engine::SceneObject* p_badge() const { return masteryTransform.Get(); }

private:
    engine::Ref<engine::SceneObject> masteryTransform;
    engine::Ref<engine::ui::UISprite> masterySprite;
    engine::Ref<engine::ui::UILabel> masteryLabel;
    engine::Ref<engine::ui::UILabel> masteryDescLabel;
    engine::Ref<engine::SceneObject> tooltipButton;
    engine::Ref<engine::SceneObject> tooltipContentsButton;
    engine::Ref<engine::SceneObject> tooltip;
    engine::Ref<engine::SceneObject> descContainer;
};

#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "resources/QeResourceEnums.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class SceneObject;
class TextureAsset;
class TweenScale;
namespace ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// One day of an attendance event (template "UIL_EventPopup_Attendance_Item", also the daily
// panel's large cell of the final day): its day number, title and amount texts, the reward's icon
// or picture, and the attended mark with its scale tween. Main thread only.
class QeUIL_EventPopup_Attendance_Item : public engine::Component
{
public:
    // Edge length of a skin picture in a cell, in pixels.
    static constexpr int MAX_SIZE = 522;

    void Init(int32_t count, const std::string& title, const std::string& bottomDesc);
    void SetSkinTexture(int32_t skinCode);
    void SetLastItemTexture(std::shared_ptr<const engine::TextureAsset> texture);
    void SetItemTexture(std::shared_ptr<const engine::TextureAsset> texture);
    void SetItemSprite(QeE_ATLAS_TYPE atlas, const std::string& spriteName);
    void SetComplete(bool isComplete);
    void PlayTweenScale();

    [[nodiscard]] int32_t p_Count() const { return _count; }
    [[nodiscard]] bool IsComplete() const;

protected:
    void Awake() override { Bind(); }

private:
    void Bind();

    bool _bound = false;
    int32_t _count = 0;
    engine::Ref<engine::ui::UILabel> _lblTitle;
    engine::Ref<engine::ui::UILabel> _lblBottomDesc;
    engine::Ref<engine::ui::UISprite> _sprItem;
    engine::Ref<engine::ui::UITexture> _texItem;
    engine::Ref<engine::TweenScale> _tw;
    engine::Ref<engine::SceneObject> _goComplete;
    engine::Ref<engine::SceneObject> _goBackMark;
    engine::Ref<engine::SceneObject> _goResource;
    engine::Ref<engine::SceneObject> _goFrame;
};

#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/runtime/Ref.h"

#include <memory>
#include <string>

namespace engine::ui
{
class UILabel;
}

// The two-line warning box of the match screen: while it is shown it pulses in size, shrinking to
// 0.8 quickly, then after a pause easing back to 0.86, over and over. Its two lines are the
// children "Label1" and "Label2"; the scene sets their texts. Main thread only.
class WarningNotiBoxEffect : public SceneObjectInstance<WarningNotiBoxEffect>
{
public:
    static constexpr float kSmallScale = 0.8f;
    static constexpr float kLargeScale = 0.86f;

    void SetNotiMapInfoLabel(const std::string& text);
    void SetNotiMapInfoLabel2(const std::string& text);

    engine::Ref<engine::ui::UILabel> lbNotiMapInfo1;
    engine::Ref<engine::ui::UILabel> lbNotiMapInfo2;
    // Which pulse comes next: false shrinks, true grows back.
    bool isNotiBox_Scale_Up = false;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<WarningNotiBoxEffect>(*this);
    }

protected:
    void _Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Pulse();
};

#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <vector>

class QeUIButton;
class QeUIL_ExpiredTimeLabel;

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISlider;
class UISprite;
} // namespace ui
} // namespace engine

// The season pass button of the lobby screen ("Btn_IPass"): while a pass episode runs, its block
// ("IPass_Activated") shows the episode's title, the time left and the progress within the current
// hundred points; the button opens the running episode's detail screen, or the archive when no
// episode runs. Everything is read from the pass manager at each SetData. Grey while match-making
// waits. Main thread only.
class QeUIL_LobbyIpassButton : public engine::Component
{
public:
    // Finds the children, sets the fixed label and wires the click; the lobby screen calls it on
    // its first frame. Runs once.
    void Init();
    // Shows the pass manager's running episode; the block hides once its end has come, and the
    // countdown calls this again at that end.
    void SetData();
    // Opens the episode (an episode whose end has passed too) or the archive; nothing while
    // match-making waits, which shows its notice.
    void OnClick();

    [[nodiscard]] engine::SceneObject* p_activeObject() const { return _activeObject.Get(); }

private:
    bool _isInit = false;
    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<engine::SceneObject> _activeObject;
    std::vector<engine::Ref<engine::ui::UISprite>> _grayUiSpriteList;
    engine::Ref<QeUIL_ExpiredTimeLabel> _expiredTimeLabel;
    engine::Ref<engine::ui::UISlider> _progressSlider;
    engine::Ref<engine::ui::UILabel> _progressCountLabel;
    engine::Ref<QeUIButton> _btn;
};

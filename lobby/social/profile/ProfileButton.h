#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// A badge of a nickname and a researcher level: the layout names its four widgets by their paths
// below the badge ("nickNameLabel", "level", "rightLevelIcon", "leftLevelIcon"); a widget the
// layout leaves out is skipped. Creating it shows nothing. Main thread only.
class ProfileButton : public engine::Component
{
public:
    void ReadProperties(const engine::PropertyReader& read) override;

    // The nickname, the level in decimal, and the level band's icon on both sides.
    void UpdateProfile(const std::string& nickName, int level);

    // For a badge made in code.
    void SetWidgets(engine::ui::UILabel* nickNameLabel, engine::ui::UILabel* level,
                    engine::ui::UISprite* rightLevelIcon, engine::ui::UISprite* leftLevelIcon);

    [[nodiscard]] engine::ui::UILabel* p_nickNameLabel() const { return nickNameLabel.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_level() const { return level.Get(); }
    [[nodiscard]] engine::ui::UISprite* p_rightLevelIcon() const { return rightLevelIcon.Get(); }
    [[nodiscard]] engine::ui::UISprite* p_leftLevelIcon() const { return leftLevelIcon.Get(); }

protected:
    void Awake() override;

private:
    // Finds the widgets the layout names that are not bound yet.
    void Bind();

    engine::Ref<engine::ui::UILabel> nickNameLabel;
    engine::Ref<engine::ui::UILabel> level;
    engine::Ref<engine::ui::UISprite> rightLevelIcon;
    engine::Ref<engine::ui::UISprite> leftLevelIcon;
    std::string _nickNamePath;
    std::string _levelPath;
    std::string _rightIconPath;
    std::string _leftIconPath;
};

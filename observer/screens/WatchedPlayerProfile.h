#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>

class MasteryBox;
namespace engine::ui
{
class UILabel;
class UIProgressBar;
class UISprite;
} // namespace engine::ui

// A bar of the watched player's panel (health or stamina): the progress bar on its object and its
// "x / y" label ("Label_Point").
class SpectatePlayerLifeBar : public engine::Component
{
public:
    // A maximum of 0 or less shows an empty bar (never NaN); the label shows both values as cut.
    void UpdateBar(float current, float max);

    [[nodiscard]] float p_value() const;
    [[nodiscard]] std::string p_point() const;

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UIProgressBar> bar;
    engine::Ref<engine::ui::UILabel> point;
};

// The watched player's profile: nickname ("Nickname"), stance ("Stance"), experience bar ("Exp"),
// level ("Level"), offence ("Offence"), defence ("Defence"), the health and stamina bars ("HP",
// "ST") and the weapon-mastery box ("MasteryBox"). Main thread only.
class SpectatePlayerProfile : public engine::Component
{
public:
    // From the session's watched player; nothing without a session or a watched player.
    void UpdateStat();

    [[nodiscard]] SpectatePlayerLifeBar* p_hpBar() const { return hpBar.Get(); }
    [[nodiscard]] SpectatePlayerLifeBar* p_stBar() const { return stBar.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UISprite> stanceMark;
    engine::Ref<engine::ui::UILabel> nicknameLabel;
    engine::Ref<engine::ui::UIProgressBar> expBar;
    engine::Ref<engine::ui::UILabel> levelLabel;
    engine::Ref<engine::ui::UILabel> offenceLabel;
    engine::Ref<engine::ui::UILabel> defenceLabel;
    engine::Ref<SpectatePlayerLifeBar> hpBar;
    engine::Ref<SpectatePlayerLifeBar> stBar;
    engine::Ref<MasteryBox> masteryBox;
};

#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <string>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UIScrollView;
class UISprite;
} // namespace ui
} // namespace engine
class PerkData;

// The perk-set block of the loadout panel: the main perk's icon and name, the special and two
// normal perk icons as tabs, and the chosen tab's title and description. It shows
// QePlayerInfo::p_selectPerkPreset; "Btn_Change" opens the perk-set popup. Main thread only.
class QeUIL_GameReady_Perk : public engine::Component
{
public:
    // Once, by the loadout panel.
    void Init();
    // Shows the chosen set with the special tab active. Without a chosen set the icons and texts
    // are empty.
    void UpdateData();
    void SetSelectedPerkName(const std::string& text);
    // Also scrolls the description back to its start.
    void SetSelectedPerkDesc(const std::string& text);

    void OnClick_Tab_Special();
    void OnClick_Tab_Normal(int index);
    void OnClick_Btn_Change();

protected:
    // Each time the block becomes visible the choice starts again from the server's activated
    // set; with none activated the previous choice stays.
    void OnEnable() override;

private:
    engine::Ref<engine::ui::UILabel> _selectedName;
    engine::Ref<engine::ui::UIScrollView> _descScroll;
    engine::Ref<engine::ui::UILabel> _selectedDesc;
    engine::Ref<engine::ui::UISprite> _mainIcon;
    engine::Ref<engine::ui::UILabel> _mainName;
    engine::Ref<engine::ui::UISprite> _specialIcon;
    engine::Ref<engine::ui::UISprite> _normalIcon1;
    engine::Ref<engine::ui::UISprite> _normalIcon2;
};

// The potential block of the loadout panel: icon, name and description of
// QePlayerInfo::p_selectPotentialSkillId; "Btn_Change" opens the potential popup.
class QeUIL_GameReady_Potential : public engine::Component
{
public:
    // The basic potential every player owns; it never expires.
    static constexpr int32_t kBasicPotentialSkillId = 6001;

    void Init();
    void UpdateData();
    void OnClick_Btn_Change();

    // The reset of every visit: the server's activated potential, or the basic one when that is a
    // team potential and the chosen mode is not a team mode.
    static void ResetSelection();

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::ui::UISprite> _icon;
    engine::Ref<engine::ui::UILabel> _name;
    engine::Ref<engine::ui::UIScrollView> _descScroll;
    engine::Ref<engine::ui::UILabel> _desc;
};

// The waiting room's tip on the activated potential: its name and description, each time it
// becomes visible.
class Lobby_WaitRoom_PotentialToolTip : public engine::Component
{
public:
    engine::Ref<engine::ui::UILabel> tipName;
    engine::Ref<engine::ui::UILabel> desc;

protected:
    void Awake() override;
    void OnEnable() override;
};

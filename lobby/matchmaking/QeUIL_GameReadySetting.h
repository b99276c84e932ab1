#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "ui/screens/QeE_UI_SCENE.h"

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
}
} // namespace engine
class QeUIL_GameReady_Booster;
class QeUIL_GameReady_SupplyBox;
class QeUIL_GameReady_Perk;
class QeUIL_GameReady_Potential;

// The loadout panel of the game-ready and tournament screens: the mode title with its help and tip
// buttons, and its blocks (perk set, potential skill, boosters, supply boxes). It sends nothing
// itself; the host reads the choices from the player state when it starts. Main thread only.
class QeUIL_GameReadySetting : public engine::Component
{
public:
    // Once, by the host, with its screen id (L_GameReady or L_Tournament): finds the title, its
    // buttons and the four blocks under "MatchingSetting" (a missing piece is logged and left out).
    void Init(QeE_UI_SCENE scene);
    // Each time the host refreshes the panel: the mode title, the help and tip buttons, the four
    // blocks, then the bar's currency counters from the account (which drops any gem preview).
    void UpdateData();
    void UpdateModeTitle();

    void OnClick_Btn_Help();
    void OnClick_Btn_Tip();
    // The tournament screen's close button.
    void OnClick_Btn_Close();

    [[nodiscard]] QeUIL_GameReady_Perk* p_perk() const { return _perk.Get(); }
    [[nodiscard]] QeUIL_GameReady_Potential* p_potential() const { return _potential.Get(); }
    [[nodiscard]] QeUIL_GameReady_Booster* p_booster() const { return _booster.Get(); }
    [[nodiscard]] QeUIL_GameReady_SupplyBox* p_supplyBox() const { return _supplyBox.Get(); }
    [[nodiscard]] QeE_UI_SCENE p_scene() const { return _scene; }
    [[nodiscard]] engine::SceneObject* p_helpBtnObj() const { return _helpBtnObj.Get(); }
    [[nodiscard]] engine::SceneObject* p_tipBtnObj() const { return _tipBtnObj.Get(); }

protected:
    // Hiding the panel drops the gem preview: the counters show the account again.
    void OnDisable() override;

private:
    QeE_UI_SCENE _scene = QeE_UI_SCENE::None;
    engine::Ref<engine::SceneObject> _titleObj;
    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<engine::SceneObject> _helpBtnObj;
    engine::Ref<engine::SceneObject> _tipBtnObj;
    engine::Ref<engine::SceneObject> _matchingSettingObj;
    engine::Ref<QeUIL_GameReady_Perk> _perk;
    engine::Ref<QeUIL_GameReady_Potential> _potential;
    engine::Ref<QeUIL_GameReady_Booster> _booster;
    engine::Ref<QeUIL_GameReady_SupplyBox> _supplyBox;
};

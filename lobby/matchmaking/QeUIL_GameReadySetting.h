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

// The booster picker of the loadout panel. Until the picker lists the owned boosters there is
// nothing ticked to register, so the player's booster list keeps what it holds.
class QeUIL_GameReady_Booster : public engine::Component
{
public:
    void Init();
    // Puts the product ids of the ticked boosters into QePlayerInfo::p_BoosterIdList.
    void RegisterBoosters();
};

// The supply-box picker; as the booster picker.
class QeUIL_GameReady_SupplyBox : public engine::Component
{
public:
    void Init();
    // Puts the product ids of the ticked supply boxes into QePlayerInfo::p_SupplyIdList.
    void RegisterSupplyBoxs();
};

// The loadout panel of the game-ready and tournament screens: the mode title and its blocks
// (perk set, potential skill, boosters, supply boxes). It sends nothing itself; the host reads
// the choices from the player state when it starts. Main thread only.
class QeUIL_GameReadySetting : public engine::Component
{
public:
    // Once, by the host, with its screen id: finds the title and the four blocks under
    // "MatchingSetting" (a missing piece is logged and left out).
    void Init(QeE_UI_SCENE scene);
    // Each time the host refreshes the panel.
    void UpdateData();

    [[nodiscard]] QeUIL_GameReady_Booster* p_booster() const { return _booster.Get(); }
    [[nodiscard]] QeUIL_GameReady_SupplyBox* p_supplyBox() const { return _supplyBox.Get(); }
    [[nodiscard]] QeE_UI_SCENE p_scene() const { return _scene; }

private:
    QeE_UI_SCENE _scene = QeE_UI_SCENE::None;
    engine::Ref<engine::SceneObject> _titleObj;
    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<engine::SceneObject> _perkObj;
    engine::Ref<engine::SceneObject> _potentialObj;
    engine::Ref<QeUIL_GameReady_Booster> _booster;
    engine::Ref<QeUIL_GameReady_SupplyBox> _supplyBox;
};

#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIScene.h"

class QeUIL_ExperimentPart_Perk;
class QeUIL_ExperimentPart_Potential;
class QeUIL_ExperimentPart_Preset;

// The experiment screen (L_Experiment): loadouts prepared outside a match, in three tabs that are
// parts of the screen: perk sets, the navigator's item presets and potential skills. The screen
// holds the tab strip only; each tab is its own part, made from its own layout where the screen's
// layout includes it (the presets tab). Main thread only.
class QeUIL_Experiment : public QeUIScene
{
public:
    static void Register();

    [[nodiscard]] QeUIL_ExperimentPart_Perk* p_partPerk() const { return _partPerk.Get(); }
    [[nodiscard]] QeUIL_ExperimentPart_Preset* p_partPreset() const { return _partPreset.Get(); }
    [[nodiscard]] QeUIL_ExperimentPart_Potential* p_partPotential() const { return _partPotential.Get(); }

    // A tab's click: the screen shows that tab's part.
    void OnClick_Tab(QeE_UI_PART part);

    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override {}
    bool _OnBack() override { return false; }

private:
    engine::Ref<QeUIL_ExperimentPart_Perk> _partPerk;
    engine::Ref<QeUIL_ExperimentPart_Preset> _partPreset;
    engine::Ref<QeUIL_ExperimentPart_Potential> _partPotential;
};

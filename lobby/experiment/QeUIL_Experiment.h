#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIScene.h"

class QeUIL_ExperimentPart_Perk;
class QeUIL_ExperimentPart_Potential;

// The experiment screen (L_Experiment): loadouts prepared outside a match, in three tabs that are
// parts of the screen: perk sets, the navigator's item presets and potential skills. The screen
// holds the tab strip only; each tab is its own part. The presets tab is found by its part id
// whatever its class, so the screen does not depend on it. Main thread only.
class QeUIL_Experiment : public QeUIScene
{
public:
    static void Register();

    [[nodiscard]] QeUIL_ExperimentPart_Perk* p_partPerk() const { return _partPerk.Get(); }
    // The presets tab, or null when the layout carries none.
    [[nodiscard]] QeUIPart* p_partPreset() const { return _partPreset.Get(); }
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
    engine::Ref<QeUIPart> _partPreset;
    engine::Ref<QeUIL_ExperimentPart_Potential> _partPotential;
};

/*
 * Runs the tab strip of a screen whose tabs are parts of it. A click doesn't light its button
 * here: OnClick_Tab asks the UI manager for the same scene with the tab's part, and _ChangeScene
 * lights the button that belongs to the part it is given.
 */
#include "lobby/experiment/QeUIL_Experiment.h"

#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/experiment/ExperimentWidgets.h"
#include "lobby/experiment/QeUIL_ExperimentPart_Perk.h"
#include "lobby/experiment/QeUIL_ExperimentPart_Potential.h"
#include "lobby/experiment/QeUIL_ExperimentPart_Preset.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUITabButton.h"

namespace ew = experiment_widgets;

namespace
{

// Ties a button's object name in the layout to the key of its caption and the part a click opens.
// _ChangeScene repeats the object names, so a renamed button has to change in both places.
struct Tab
{
    const char* object;
    const char* textKey;
    QeE_UI_PART part;
};

constexpr Tab kTabs[] = {
    {"UIL_Experiment_Tab_Perk", "HV_PERK_01", QeE_UI_PART::L_Experiment_Perk},
    {"UIL_Experiment_Tab_Preset", "즐겨찾기", QeE_UI_PART::L_Experiment_Preset},
    {"UIL_Experiment_Tab_Potential", "잠재력", QeE_UI_PART::L_Experiment_Potential},
};

} // namespace

void QeUIL_Experiment::Register()
{
    QeUIManager::Instance().RegisterSceneUI<QeUIL_Experiment>(QeE_UI_SCENE::L_Experiment, "UIL_Experiment");
}

void QeUIL_Experiment::_Awake()
{
    _partPerk = engine::Ref<QeUIL_ExperimentPart_Perk>(
        FindPart<QeUIL_ExperimentPart_Perk>(QeE_UI_PART::L_Experiment_Perk, "Part_Perk"));
    _partPreset = engine::Ref<QeUIL_ExperimentPart_Preset>(
        FindPart<QeUIL_ExperimentPart_Preset>(QeE_UI_PART::L_Experiment_Preset, "Part_Preset"));
    _partPotential = engine::Ref<QeUIL_ExperimentPart_Potential>(
        FindPart<QeUIL_ExperimentPart_Potential>(QeE_UI_PART::L_Experiment_Potential, "Part_Potential"));
}

void QeUIL_Experiment::_Start()
{
    engine::Ref<QeUIL_Experiment> self(this);
    for (const Tab& tab : kTabs)
    {
        // The handler runs long after the loop, so it captures its own copy of the part.
        const QeE_UI_PART part = tab.part;
        engine::SceneObject* button = QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Experiment, Owner(), tab.object,
                                                                [self, part]
                                                                {
                                                                    if (QeUIL_Experiment* screen = self.Get())
                                                                        screen->OnClick_Tab(part);
                                                                });
        // A button that isn't in the layout costs only its own captions; the remaining tabs are
        // still set up.
        if (button == nullptr)
            continue;
        const std::string text = LocalizationDB::Dynamic(tab.textKey);
        // The button has a separate label for each of its two states, so both get the same text.
        ew::SetText(ew::Label(button, "Label_Selected"), text);
        ew::SetText(ew::Label(button, "Label_UnSelected"), text);
    }
}

void QeUIL_Experiment::OnClick_Tab(QeE_UI_PART part)
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Experiment, part);
}

void QeUIL_Experiment::_ChangeScene(QeE_UI_PART partType)
{
    // The perk tab is the fallback: a part that is neither the presets nor the potentials lights
    // it.
    const char* tab = "UIL_Experiment_Tab_Perk";
    if (partType == QeE_UI_PART::L_Experiment_Preset)
        tab = "UIL_Experiment_Tab_Preset";
    else if (partType == QeE_UI_PART::L_Experiment_Potential)
        tab = "UIL_Experiment_Tab_Potential";
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Experiment, tab);
}

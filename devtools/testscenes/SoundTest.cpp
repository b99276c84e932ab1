/*
 * Fills a combo box with the sound effects and plays the picked one from a button. The two sides
 * meet in the button's optionNumber: a pick writes the effect's underlying number there, and a
 * click casts it back for the sound manager.
 */
#include "devtools/testscenes/SoundTest.h"

#include "devtools/testscenes/TestSceneParts.h"
#include "engine/reflect/Enum.h"
#include "engine/ui/UILabel.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/TessComboBox.h"

#include <algorithm>
#include <vector>

void SoundTest::Start()
{
    engine::SceneObject* root = Owner();
    comboBox = test_scene::ComponentOf<TessComboBox>(root, "ComboBox");
    property = test_scene::ComponentOf<ButtonProperty>(root, "PlayButton");
    // The handlers hold a Ref and test it on each call, since they may run after this component is
    // gone.
    const engine::Ref<SoundTest> self(this);
    test_scene::Bind(root, "PlayButton",
                     [self]
                     {
                         if (SoundTest* test = self.Get())
                             if (ButtonProperty* chosen = test->property.Get())
                                 test->OnClick(*chosen);
                     });
    TessComboBox* combo = comboBox.Get();
    // Without a combo box the play button stays bound and plays the number its property already
    // holds.
    if (combo == nullptr)
        return;
    combo->Init();
    combo->SetMaxRow(10);
    std::vector<QeE_SOUND_FX_TYPE> effects;
    for (const auto& entry : engine::Enum<QeE_SOUND_FX_TYPE>::Entries())
        effects.push_back(entry.value);
    // Sorting by enum value makes the list independent of the order in which Entries() yields.
    std::sort(effects.begin(), effects.end());
    for (QeE_SOUND_FX_TYPE fx : effects)
        combo->AddItem(
            std::string(engine::Enum<QeE_SOUND_FX_TYPE>::Name(fx)),
            [self, fx]
            {
                if (SoundTest* test = self.Get())
                    if (ButtonProperty* chosen = test->property.Get())
                        chosen->optionNumber = engine::Enum<QeE_SOUND_FX_TYPE>::ToUnderlying(fx);
            },
            engine::ui::TextAlignment::Left);
}

void SoundTest::OnClick(const ButtonProperty& chosen)
{
    QeSoundManager::Instance().PlayFx(static_cast<QeE_SOUND_FX_TYPE>(chosen.optionNumber));
}

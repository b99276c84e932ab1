/*
 * Switches a room scene between three views picked in a combo box, and shows a time of day in a
 * label. Each combo entry carries four visibility flags that end in Show, while the two time
 * buttons end in OnClickTime and change only the text. Start sets a first state before it fills
 * the combo box, so the scene is usable without one.
 */
#include "devtools/testscenes/TestZone_Switch.h"

#include "core/QeLogger.h"
#include "devtools/testscenes/TestSceneParts.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "ui/kit/TessComboBox.h"

void TestZone_Switch::Start()
{
    engine::SceneObject* root = Owner();
    _model = test_scene::Child(root, "ModelView");
    lamp = test_scene::Child(root, "Lamp");
    background = test_scene::Child(root, "Background");
    previewButton = test_scene::Child(root, "PreviewButton");
    comboBox = test_scene::ComponentOf<TessComboBox>(root, "ComboBox");
    time_label = test_scene::ComponentOf<engine::ui::UILabel>(root, "TimeLabel");

    const engine::Ref<TestZone_Switch> self(this);
    // The Korean words for day and night are the label text and also choose the button: 낮 binds
    // Btn_Time_Day, 밤 binds Btn_Time_Night. Wrapping in std::string compares the characters rather
    // than the pointers.
    for (const char* time : {"낮", "밤"})
        test_scene::Bind(root, std::string("Btn_Time_") + (time == std::string("낮") ? "Day" : "Night"),
                         [self, text = std::string(time)]
                         {
                             if (TestZone_Switch* zone = self.Get())
                                 zone->OnClickTime(text);
                         });
    test_scene::SetActive(lamp.Get(), false);
    test_scene::SetActive(_model.Get(), true);
    OnClickTime("낮");
    // With no combo box the model stays shown and the lamp hidden, while the background and the
    // preview button keep the scene's own state.
    TessComboBox* combo = comboBox.Get();
    if (combo == nullptr)
        return;
    combo->Init();
    combo->SetMaxRow(3);
    auto view = [self](bool model, bool lampShown, bool room, bool button)
    {
        // The flags are captured by value, since view's parameters are gone by the time an entry
        // is picked.
        return [self, model, lampShown, room, button]
        {
            if (TestZone_Switch* zone = self.Get())
                zone->Show(model, lampShown, room, button);
        };
    };
    // The flags stand for model, lamp, background and preview button, so the button accompanies
    // only the model view. The entries must exist before SelectItem looks for "Room".
    combo->AddItem(kModelEntry, view(true, false, false, true), engine::ui::TextAlignment::Center);
    combo->AddItem("Lamp", view(false, true, false, false), engine::ui::TextAlignment::Center);
    combo->AddItem("Room", view(false, false, true, false), engine::ui::TextAlignment::Center);
    // The first step showed the model view; the room's entry then takes over.
    combo->SelectItem("Room");
}

void TestZone_Switch::Show(bool model, bool lampShown, bool room, bool button)
{
    test_scene::SetActive(_model.Get(), model);
    test_scene::SetActive(lamp.Get(), lampShown);
    test_scene::SetActive(background.Get(), room);
    test_scene::SetActive(previewButton.Get(), button);
}

void TestZone_Switch::OnClickTime(const std::string& text)
{
    if (engine::ui::UILabel* label = time_label.Get())
        label->SetText(text);
}

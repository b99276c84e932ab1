#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>

class TessComboBox;
namespace engine::ui
{
class UILabel;
}

// The room preview's switch: a combo box of three views (the model, a lamp, the room) and a
// time-of-day label. Its scene holds "ModelView", "Lamp", "Background", "PreviewButton", the combo
// box "ComboBox" and the label "TimeLabel" under its object. It starts with the room shown.
class TestZone_Switch : public engine::Component
{
public:
    static constexpr const char* kModelEntry = "Model";

    void OnClickTime(const std::string& text);

protected:
    void Start() override;

private:
    void Show(bool model, bool lamp, bool background, bool previewButton);

    engine::Ref<engine::SceneObject> _model;
    engine::Ref<engine::SceneObject> lamp;
    engine::Ref<engine::SceneObject> background;
    engine::Ref<engine::SceneObject> previewButton;
    engine::Ref<TessComboBox> comboBox;
    engine::Ref<engine::ui::UILabel> time_label;
};

#include "tutorial/OverSpeech.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "tutorial/QeTutorialUI.h"

namespace
{
// Above the speech box's panels, which take the depths just above the overlay's top.
constexpr int kOverSpeech = 20;
} // namespace

void RaiseOverSpeech(QeTutorialUI& overlay, engine::SceneObject* copy)
{
    if (copy == nullptr)
        return;
    auto* panel = copy->GetComponent<engine::ui::UIPanel>();
    if (panel == nullptr)
        panel = copy->AddComponent<engine::ui::UIPanel>();
    panel->SetDepth(overlay.p_topPanelDepth() + kOverSpeech);
}

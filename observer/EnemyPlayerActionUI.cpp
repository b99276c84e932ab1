/*
 * Adds the opponent's name to the base action panel. Awake finds the name widget and its label,
 * Reset makes the widget transparent, and SetName makes it opaque and sets the text.
 */
#include "observer/EnemyPlayerActionUI.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

void EnemyPlayerActionUI::Awake()
{
    PlayerActionUI::Awake();
    if (engine::SceneObject* name = Owner()->Find("Name"))
        nameWidget = name->GetComponent<engine::ui::UIWidget>();
    if (engine::SceneObject* label = Owner()->Find("Name/Label"))
        nameLabel = label->GetComponent<engine::ui::UILabel>();
    // A missing part is reported once here; Reset and SetName then skip whatever was not found.
    if (!nameWidget || !nameLabel)
        QeLogger::LogWarning("[EnemyPlayerActionUI] no name widget \"Name\" with \"Label\" under " + Owner()->Name());
}

void EnemyPlayerActionUI::Reset()
{
    PlayerActionUI::Reset();
    if (engine::ui::UIWidget* widget = nameWidget.Get())
        widget->SetAlpha(0.0f);
}

void EnemyPlayerActionUI::SetName(const std::string& name)
{
    if (engine::ui::UIWidget* widget = nameWidget.Get())
        widget->SetAlpha(1.0f);
    if (engine::ui::UILabel* label = nameLabel.Get())
        label->SetText(name);
}

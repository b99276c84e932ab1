/*
 * Keeps a pool of wound icons under the grid's object and fits it to a status list. Init hands
 * over the template that SetStatus copies when icons run short; SetStatus then lays the grid out
 * again, while Reset only hides. The pool shrinks only by icons that no longer exist.
 */
#include "match/hud/EnemyStatusGrid.h"

#include "core/QeLogger.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "model/records/MatchEnumExtensions.h"

void EnemyStatusIcon::Awake()
{
    if (sprite.Get() == nullptr)
        sprite = engine::Ref<engine::ui::UISprite>(GetComponent<engine::ui::UISprite>());
}

engine::ui::UISprite* EnemyStatusIcon::Sprite() const
{
    return sprite.Get();
}

void EnemyStatusIcon::SetImage(const std::string& spriteName)
{
    if (engine::ui::UISprite* picture = sprite.Get())
    {
        picture->SetSpriteName(spriteName);
        // The size is set after each sprite change, so every picture ends as the same square.
        picture->SetDimensions(EnemyStatusGrid::kIconSize, EnemyStatusGrid::kIconSize);
    }
}

void EnemyStatusGrid::Init(std::shared_ptr<const engine::ObjectTemplate> statusTemplate)
{
    templateStatus = std::move(statusTemplate);
}

void EnemyStatusGrid::SetStatus(const std::vector<EnemyStatus>& statuses)
{
    // Dead references go first: they would count as icons in the next loop, and the pass after it
    // uses Get() without a null check.
    std::erase_if(icons, [](const engine::Ref<EnemyStatusIcon>& icon) { return icon.Get() == nullptr; });
    while (icons.size() < statuses.size())
    {
        if (templateStatus == nullptr || Owner() == nullptr)
        {
            // With 2 icons for 5 wounds this reports 3 of 5; the pass below still shows the first
            // 2.
            QeLogger::LogError("[EnemyStatusGrid] no icon template; {0} of {1} wounds are not shown",
                               statuses.size() - icons.size(), statuses.size());
            break;
        }
        engine::SceneObject* copy = templateStatus->Instantiate(Owner());
        if (copy == nullptr)
            break;
        EnemyStatusIcon* icon = copy->GetComponent<EnemyStatusIcon>();
        if (icon == nullptr)
            icon = copy->AddComponent<EnemyStatusIcon>();
        icons.emplace_back(icon);
    }
    for (size_t i = 0; i < icons.size(); ++i)
    {
        EnemyStatusIcon* icon = icons[i].Get();
        engine::SceneObject* object = icon->Owner();
        // With 3 icons and 1 status, icon 0 is shown and icons 1 and 2 are hidden.
        if (i >= statuses.size())
        {
            object->SetActive(false);
            continue;
        }
        object->SetActive(true);
        if (statuses[i].statusType == EnemyStatusType::Wound)
            icon->SetImage(WoundTypeExtension::GetIconSprite(statuses[i].GetWoundType()));
    }
    Reposition();
}

void EnemyStatusGrid::Reset()
{
    for (const engine::Ref<EnemyStatusIcon>& icon : icons)
    {
        // Dead references are not dropped here as they are in SetStatus, so each one is checked.
        if (EnemyStatusIcon* alive = icon.Get())
            alive->Owner()->SetActive(false);
    }
}

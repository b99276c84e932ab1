#include "match/presentation/DoorAnimationManager.h"

#include "core/QeLogger.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"
#include "services/QeGameManager.h"

namespace
{

bool InLobbyOrStart()
{
    const QeGameManager& game = QeGameManager::Instance();
    return game.IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene) ||
           game.IsLoadedScene(QeE_GAMESCENE_TYPE::StartScene);
}

template <class T> engine::Ref<T> Bind(engine::SceneObject* root, const char* path)
{
    engine::SceneObject* child = root->Find(path);
    T* component = child != nullptr ? child->GetComponent<T>() : nullptr;
    if (component == nullptr)
        QeLogger::LogWarning("[DoorAnimationManager] no {0} in the door", path);
    return engine::Ref<T>(component);
}

} // namespace

void DoorAnimationManager::Awake()
{
    engine::SceneObject* root = Owner();
    animator = Bind<engine::Animator>(root, "Door");
    doorLabel = Bind<engine::ui::UILabel>(root, "Door/Label_Door");
    doorEffectLabel = Bind<engine::ui::UILabel>(root, "Door/Label_DoorEffect");
    animPanel = engine::Ref<engine::ui::UIRect>(root->GetComponent<engine::ui::UIPanel>());
}

void DoorAnimationManager::OnDestroy()
{
    for (engine::ui::UITexture* texture : Owner()->GetComponentsInChildren<engine::ui::UITexture>(true))
        texture->SetMainTexture(nullptr);
    if (instance.Get() == this)
        instance = {};
}

void DoorAnimationManager::ChangeLabel(const std::string& text)
{
    if (engine::ui::UILabel* label = doorLabel.Get())
        label->SetText(text);
    if (engine::ui::UILabel* label = doorEffectLabel.Get())
        label->SetText(text);
}

void DoorAnimationManager::ShowPanel()
{
    if (engine::ui::UIRect* panel = animPanel.Get())
        panel->SetAlpha(1.0f);
}

void DoorAnimationManager::PlayIdle()
{
    if (engine::Animator* door = animator.Get())
        door->SetTrigger("Idle");
    ShowPanel();
}

void DoorAnimationManager::PlayEnd()
{
    if (InLobbyOrStart())
        return;
    engine::Animator* door = animator.Get();
    if (door == nullptr)
    {
        Delete();
        return;
    }
    door->Play("open");
}

void DoorAnimationManager::PlayStart()
{
    if (!QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
        return;
    engine::Animator* door = animator.Get();
    if (door == nullptr)
    {
        Delete();
        return;
    }
    door->SetTrigger("Close");
    ShowPanel();
}

void DoorAnimationManager::Delete()
{
    Owner()->SetActive(false);
}

void DoorAnimationManager::PlayAnimation(const std::string& key, float ms)
{
    (void)StartRoutine(DelayedAnimation(key, ms));
}

engine::Routine DoorAnimationManager::DelayedAnimation(std::string key, float ms)
{
    co_await engine::WaitForSeconds{static_cast<double>(ms) * 0.001};
    ShowPanel();
    if (engine::Animator* door = animator.Get())
        door->Play(key);
}

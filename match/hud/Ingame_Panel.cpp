#include "match/hud/Ingame_Panel.h"

#include "core/QeLogger.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "match/LobbySeams.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/Ingame_MainCollider.h"
#include "services/QeGameManager.h"
#include "ui/kit/TessUIRecyclePool.h"

#include <algorithm>
#include <vector>

namespace
{

// Walks the tree in place, without snapshots: a match only reads the component it is given, so
// nothing changes the tree during the walk. A panel that is missing (the scene has none) is looked
// for again on every call, up to every frame, so the walk allocates nothing.
engine::Component* FirstMatch(engine::SceneObject& object, bool includeHidden,
                              Ingame_PanelBase::PanelMatch matches)
{
    if (!includeHidden && !object.ActiveInHierarchy())
        return nullptr;
    for (size_t i = 0; i < object.ComponentCount(); ++i)
    {
        engine::Component* component = object.ComponentAt(i);
        if (component != nullptr && matches(*component))
            return component;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
    {
        engine::SceneObject* child = object.Child(i);
        if (child == nullptr)
            continue;
        if (engine::Component* found = FirstMatch(*child, includeHidden, matches))
            return found;
    }
    return nullptr;
}

} // namespace

engine::Component* Ingame_PanelBase::FindPanelInScene(PanelMatch matches)
{
    for (engine::SceneObject* root : engine::detail::LoadedRoots())
    {
        if (engine::Component* found = FirstMatch(*root, false, matches))
            return found;
    }
    // Hidden panels are looked for where the screens live: under the main camera, then under the
    // other cameras, since the screens' camera need not carry the main camera's tag (the client's
    // UI root has none).
    const std::vector<engine::Camera*> cameras = engine::Camera::AllCameras();
    const auto main =
        std::find_if(cameras.begin(), cameras.end(),
                     [](const engine::Camera* camera)
                     { return camera->Owner() != nullptr && camera->Owner()->CompareTag("MainCamera"); });
    if (main != cameras.end())
    {
        if (engine::Component* found = FirstMatch(*(*main)->Owner(), true, matches))
            return found;
    }
    for (auto camera = cameras.begin(); camera != cameras.end(); ++camera)
    {
        engine::SceneObject* owner = (*camera)->Owner();
        // Each holder once: the main camera's went first, and two cameras may share an object.
        const bool seen =
            owner == nullptr || (main != cameras.end() && (*main)->Owner() == owner) ||
            std::any_of(cameras.begin(), camera,
                        [owner](const engine::Camera* earlier) { return earlier->Owner() == owner; });
        if (seen)
            continue;
        if (engine::Component* found = FirstMatch(*owner, true, matches))
            return found;
    }
    return nullptr;
}

// ---- Creation, first frame, destruction ----

void Ingame_PanelBase::Awake()
{
    if (HasInstance() && !HoldsInstance())
    {
        // The newcomer takes the type over unregistered; the first object stays registered
        // until it is destroyed.
        QeLogger::LogError("[Ingame_Panel] a second " + TypeName() + " wakes while \"" + InstanceName() +
                           "\" is the instance");
        TakeInstance();
        return;
    }
    TakeInstance();
    IngamePanelManager::Instance().addPanel(this);
    options = PanelOptions::None;
    // The fades need a widget panel; a panel object made bare gets one.
    if (WidgetPanel() == nullptr && Owner() != nullptr)
        uiPanel = engine::Ref<engine::ui::UIPanel>(Owner()->AddComponent<engine::ui::UIPanel>());
    _awoken = true;
    _Awake();
}

void Ingame_PanelBase::OnEnable()
{
    if (isInitialized)
        OnOpen();
}

void Ingame_PanelBase::Start()
{
    if (isInitialized)
        return;
    isInitialized = true;
    OnInit();
    if (isOpened)
        OnOpen();
}

void Ingame_PanelBase::OnDestroy()
{
    // Every panel leaves the registry, the type's instance or not: a walk over it must never
    // reach a destroyed panel.
    IngamePanelManager::Instance().removePanel(this);
    if (HoldsInstance())
        DropInstance();
    if (_awoken)
    {
        _awoken = false;
        _OnDestroy();
    }
}

// ---- Opening and closing ----

void Ingame_PanelBase::open()
{
    if (isOpened)
        return;
    isOpened = true;
    if (engine::SceneObject* object = Owner())
        object->SetActive(true);
    // OnOpen (run by showing the object) may change the options: they apply to this opening.
    if (!IsFadeOff() && FADE_IN_DURATION > 0.0f)
        Fade(1.0f, FADE_IN_DURATION, true);
    else
    {
        setPanelAlpha(1.0f);
        OnOpened();
    }
}

void Ingame_PanelBase::openPopup()
{
    if (isOpened || !IsAvailable())
        return;
    open();
    if (IsClosable())
    {
        if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
            backdrop->SetActiveMainCollider(true);
    }
}

void Ingame_PanelBase::close()
{
    if (!isOpened)
        return;
    OnClose();
    ReturnRecycledWidgets();
    if (!IsFadeOff() && FADE_OUT_DURATION > 0.0f)
        Fade(0.0f, FADE_OUT_DURATION, false);
    else
    {
        setPanelAlpha(0.0f);
        onfinishedFadeOut();
    }
    // Hidden even when another popup is still open: the backdrop is one flag, not a count.
    if (IsClosable())
    {
        if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
            backdrop->SetActiveMainCollider(false);
    }
}

bool Ingame_PanelBase::IsAvailable() const
{
    if ((options & PanelOptions::OpenableAfterEndGame) != 0)
        return true;
    if (LobbySeams::Lobby().IsGameWon())
    {
        QeLogger::Log("[Ingame_Panel.IsAbailable] false = game win");
        return false;
    }
    if (QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND)
    {
        QeLogger::Log("[Ingame_Panel.IsAbailable] false = game end");
        return false;
    }
    return true;
}

// ---- Fades ----

Ingame_PanelBase* Ingame_PanelBase::Event_Target_Class_Fade_In() const
{
    Ingame_PanelBase* target = _fadeInTarget.Get();
    return target != nullptr ? target : const_cast<Ingame_PanelBase*>(this);
}

Ingame_PanelBase* Ingame_PanelBase::Event_Target_Class_Fade_Out() const
{
    Ingame_PanelBase* target = _fadeOutTarget.Get();
    return target != nullptr ? target : const_cast<Ingame_PanelBase*>(this);
}

void Ingame_PanelBase::Fade(float to, float duration, bool fadeIn)
{
    engine::SceneObject* object = Owner();
    if (object == nullptr || WidgetPanel() == nullptr)
    {
        // Nothing to fade: end as a panel without fades would.
        setPanelAlpha(to);
        if (fadeIn)
            OnOpened();
        else
            onfinishedFadeOut();
        return;
    }
    isFading = true;
    engine::TweenAlpha* tween = engine::TweenAlpha::Begin(*object, duration, to);
    // Exactly one finishing routine: a fade that replaces a running one drops the earlier end.
    engine::Ref<Ingame_PanelBase> target(fadeIn ? Event_Target_Class_Fade_In()
                                                : Event_Target_Class_Fade_Out());
    tween->SetOnFinished({engine::TweenFinish::Call(
        [target, fadeIn]
        {
            if (Ingame_PanelBase* panel = target.Get())
            {
                if (fadeIn)
                    panel->onfinishedFadeIn();
                else
                    panel->onfinishedFadeOut();
            }
        })});
}

void Ingame_PanelBase::onfinishedFadeIn()
{
    OnOpened();
    isFading = false;
}

void Ingame_PanelBase::onfinishedFadeOut()
{
    OnClosed();
    isFading = false;
    isOpened = false;
    setPanelAlpha(0.0f);
    if (engine::SceneObject* object = Owner())
    {
        if (auto* tween = object->GetComponent<engine::TweenAlpha>())
        {
            tween->ClearOnFinished();
            // A fade-in still running would raise the alpha of the hidden panel again.
            tween->SetEnabled(false);
        }
        object->SetActive(false);
    }
}

// ---- Alpha, name, recycling ----

engine::ui::UIPanel* Ingame_PanelBase::WidgetPanel() const
{
    if (!uiPanel && Owner() != nullptr)
        uiPanel = engine::Ref<engine::ui::UIPanel>(Owner()->GetComponent<engine::ui::UIPanel>());
    return uiPanel.Get();
}

float Ingame_PanelBase::getAlpha() const
{
    engine::ui::UIPanel* panel = WidgetPanel();
    return panel != nullptr ? panel->Alpha() : 0.0f;
}

void Ingame_PanelBase::setPanelAlpha(float alpha)
{
    if (engine::ui::UIPanel* panel = WidgetPanel())
        panel->SetAlpha(alpha);
}

std::string Ingame_PanelBase::Name() const
{
    return Owner() != nullptr ? Owner()->Name() : std::string();
}

void Ingame_PanelBase::ReturnRecycledWidgets()
{
    engine::SceneObject* object = Owner();
    if (object == nullptr)
        return;
    for (TessUIRecycle* widget : object->GetComponentsInChildren<TessUIRecycle>(true))
        widget->Return();
}

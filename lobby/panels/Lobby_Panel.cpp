#include "lobby/panels/Lobby_Panel.h"

#include "core/QeLogger.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "lobby/panels/LobbyPanelManager.h"

engine::SceneObject* Lobby_PanelBase::MainCameraObject()
{
    engine::Camera* camera = engine::Camera::Main();
    return camera != nullptr ? camera->Owner() : nullptr;
}

// ---- Creation, start, activation, destruction ----

void Lobby_PanelBase::Awake()
{
    CreationStep();
}

void Lobby_PanelBase::CreationStep()
{
    if (isEarlyAwake && isInitialized)
        return;
    if (!HasInstance())
        TakeInstance();
    else if (!HoldsInstance())
    {
        // The newcomer takes the type over but stays out of the registry and runs no hook; the
        // earlier panel stays listed until it is destroyed.
        QeLogger::LogError("[Lobby_Panel] " + TypeName() + " on '" + Name() +
                           "' could not make duplicated instance");
        TakeInstance();
        return;
    }
    LobbyPanelManager::Instance().addPanel(this);
    options = None;
    if (!uiPanel)
        uiPanel = engine::Ref<engine::ui::UIPanel>(GetComponent<engine::ui::UIPanel>());
    if (!_fadeInTarget)
        _fadeInTarget = this;
    if (!_fadeOutTarget)
        _fadeOutTarget = this;
    _Awake();
    if (IsStaticPanel())
        isOpened = true;
}

void Lobby_PanelBase::Start()
{
    StartStep();
}

void Lobby_PanelBase::StartStep()
{
    if (isInitialized)
        return;
    isInitialized = true;
    OnStart();
    if (isOpened)
        OnOpen();
}

void Lobby_PanelBase::OnEnable()
{
    // The first activation runs the creation step only; the start step opens it then.
    if (isInitialized)
        OnOpen();
}

void Lobby_PanelBase::OnDestroy()
{
    // Every panel leaves the registry, superseded or not, so the list never refers to a
    // destroyed panel; only the type's panel runs its hook.
    LobbyPanelManager::Instance().removePanel(this);
    if (HoldsInstance())
    {
        DropInstance();
        _OnDestroy();
    }
}

// ---- Opening and closing ----

void Lobby_PanelBase::open()
{
    if (isOpened)
        return;
    isOpened = true;
    activePanel();
    if (isEarlyAwake && !isInitialized)
    {
        // Creation runs again here when the activation already ran it: the registry logs the
        // second listing, the options are reset and _Awake sets them again.
        CreationStep();
        StartStep();
    }
    if (IsFadeOff())
    {
        setPanelAlpha(1.0f);
        OnOpened();
    }
    else
        FadeIn();
}

void Lobby_PanelBase::close()
{
    if (!isOpened)
        return;
    isOpened = false;
    OnClose();
    if (IsFadeOff())
    {
        setPanelAlpha(0.0f);
        onfinishedFadeOut();
    }
    else
        FadeOut();
}

bool Lobby_PanelBase::IsOpened(bool includeFading) const
{
    return includeFading ? isOpened && !isFading : isOpened;
}

void Lobby_PanelBase::ReturnBack()
{
    if (!isOpened || IsStaticPanel())
        return;
    LobbyPanelManager::Instance().openAllStaticPanel();
    close();
}

// ---- Fades ----

engine::Component* Lobby_PanelBase::Event_Target_Class_Fade_In() const
{
    engine::Component* target = _fadeInTarget.Get();
    return target != nullptr ? target : const_cast<Lobby_PanelBase*>(this);
}

engine::Component* Lobby_PanelBase::Event_Target_Class_Fade_Out() const
{
    engine::Component* target = _fadeOutTarget.Get();
    return target != nullptr ? target : const_cast<Lobby_PanelBase*>(this);
}

void Lobby_PanelBase::setFinishCallBack(engine::Component* target, const std::string& method)
{
    engine::SceneObject* object = Owner();
    if (object == nullptr)
        return;
    auto* tween = engine::GetOrAddTween<engine::TweenAlpha>(*object);
    if (!tween->OnFinished().empty())
        tween->ClearOnFinished();
    eventOnFinishedFade = engine::TweenFinish::Named(target, method);
    // The list holds at most the one delegate: pointing it elsewhere leaves a single entry.
    eventOnFinishedFadeList.assign(1, eventOnFinishedFade);
    tween->SetOnFinished(eventOnFinishedFadeList);
}

void Lobby_PanelBase::clearEventList()
{
    eventOnFinishedFadeList.clear();
    if (engine::SceneObject* object = Owner())
    {
        if (auto* tween = object->GetComponent<engine::TweenAlpha>())
            tween->ClearOnFinished();
    }
}

void Lobby_PanelBase::FadeIn()
{
    engine::SceneObject* object = Owner();
    if (object == nullptr)
        return;
    isFading = true;
    setFinishCallBack(Event_Target_Class_Fade_In(), callbackFinishedFadeIn);
    (void)engine::TweenAlpha::Begin(*object, FADE_IN_DURATION, 1.0f);
}

void Lobby_PanelBase::FadeOut()
{
    engine::SceneObject* object = Owner();
    if (object == nullptr)
        return;
    isFading = true;
    setFinishCallBack(Event_Target_Class_Fade_Out(), callbackFinishedFadeOut);
    (void)engine::TweenAlpha::Begin(*object, FADE_OUT_DURATION, 0.0f);
}

void Lobby_PanelBase::onfinishedFadeIn()
{
    OnOpened();
    isFading = false;
}

void Lobby_PanelBase::onfinishedFadeOut()
{
    OnClosed();
    isOpened = false;
    isFading = false;
    setPanelAlpha(0.0f);
    clearEventList();
    if (engine::SceneObject* object = Owner())
    {
        // A fade-in cut short by a close without fade must not raise the hidden panel's alpha.
        if (auto* tween = object->GetComponent<engine::TweenAlpha>())
            tween->SetEnabled(false);
    }
    deactivePanel();
}

// ---- Object, alpha, name ----

void Lobby_PanelBase::activePanel()
{
    if (engine::SceneObject* object = Owner())
        object->SetActive(true);
}

void Lobby_PanelBase::deactivePanel()
{
    if (engine::SceneObject* object = Owner())
        object->SetActive(false);
}

void Lobby_PanelBase::setPanelAlpha(float alpha)
{
    if (!uiPanel)
        uiPanel = engine::Ref<engine::ui::UIPanel>(GetComponent<engine::ui::UIPanel>());
    if (engine::ui::UIPanel* panel = uiPanel.Get())
        panel->SetAlpha(alpha);
}

std::string Lobby_PanelBase::Name() const
{
    return Owner() != nullptr ? Owner()->Name() : std::string();
}

// ---- Named calls, template settings ----

const engine::NamedCallTable* Lobby_PanelBase::NamedCalls() const
{
    static const engine::NamedCallTable table{
        {engine::NamedCall(callbackFinishedFadeIn, &Lobby_PanelBase::onfinishedFadeIn),
         engine::NamedCall(callbackFinishedFadeOut, &Lobby_PanelBase::onfinishedFadeOut)},
        engine::Component::NamedCalls()};
    return &table;
}

void Lobby_PanelBase::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    read.Bool("isEarlyAwake", isEarlyAwake);
    read.Bool("isEarlyBackkeyControl", isEarlyBackkeyControl);
    read.Float("FADE_IN_DURATION", FADE_IN_DURATION);
    read.Float("FADE_OUT_DURATION", FADE_OUT_DURATION);
}

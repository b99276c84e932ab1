#pragma once

#include "engine/anim/Tweener.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UIPanel;
}
} // namespace engine

// What LobbyPanelManager sees of a lobby panel.
class Lobby_Panel_Interface
{
public:
    virtual std::string Name() const = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    // With false: the panel is open (also while it fades in). With true: open and not fading.
    virtual bool IsOpened(bool includeFading) const = 0;
    virtual bool IsClosable() const = 0;
    virtual bool IsStaticPanel() const = 0;
    // The component behind the panel, so that the registry can tell a panel destroyed meanwhile.
    virtual engine::Component* AsComponent() = 0;

protected:
    ~Lobby_Panel_Interface() = default;
};

// The body of every older lobby panel: a scene object that exists once per panel type, is found
// rather than made, opens and closes with an alpha fade of its toolkit panel and lists itself
// in LobbyPanelManager. It has no stack and no depth of its own: the panel keeps the draw depth
// authored on its object.
//
//   closed (inactive, alpha 0) --open--> fading in  --fade end--> open   (OnOpened)
//   open                       --close--> fading out --fade end--> closed (OnClosed, inactive)
//
// A fade hands its end to the alpha tween's finish list as one named call on the fade target:
// "onfinishedFadeIn" or "onfinishedFadeOut", through the panel's declared named calls. Each
// fade replaces the pending entry, so a close during a fade-in never runs OnOpened for that
// opening. A derived panel that declares named calls of its own chains this class's table.
//
// Derived panels set their options in _Awake and override only the hooks; the engine's Awake,
// OnEnable, Start and OnDestroy belong to this class. Main thread only.
class Lobby_PanelBase : public engine::Component, public Lobby_Panel_Interface
{
public:
    // Bits of `options`.
    enum Options : int32_t
    {
        None = 0,
        // Read by no operation of the lobby framework.
        OpenableAfterEndGame = 1,
        // open and close set the alpha at once, without a fade.
        FadeOff = 2,
        // Open from creation, reopened by openAllStaticPanel, left alone by the pop-up
        // operations and by ReturnBack.
        Static = 4,
        // Closed by closeAllPopupPanel and counted by IsOpenedPopupPanel.
        Closable = 8,
        // IsBackkeyException: only when it is the whole value.
        UponPanel = 16,
        // IsBigPopup: only when it is the whole value.
        BigPopup = 32,
    };
    friend constexpr Options operator|(Options a, Options b)
    {
        return static_cast<Options>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
    }

    static constexpr const char* callbackFinishedFadeIn = "onfinishedFadeIn";
    static constexpr const char* callbackFinishedFadeOut = "onfinishedFadeOut";

    // Settings of the panel's object template ("isEarlyAwake", "isEarlyBackkeyControl",
    // "FADE_IN_DURATION", "FADE_OUT_DURATION"). With isEarlyAwake, a panel opened before it was
    // ever started runs its creation and start steps inside open. isEarlyBackkeyControl is
    // carried only.
    bool isEarlyAwake = false;
    bool isEarlyBackkeyControl = false;
    float FADE_IN_DURATION = 0.25f;
    float FADE_OUT_DURATION = 0.25f;

    // ---- Lobby_Panel_Interface ----
    std::string Name() const override;
    void open() override;
    void close() override;
    bool IsOpened(bool includeFading) const override;
    bool IsClosable() const override { return (options & Closable) != 0; }
    bool IsStaticPanel() const override { return (options & Static) != 0; }
    engine::Component* AsComponent() override { return this; }

    // ---- Options ----
    void SetOption(Options value) { options = value; }
    void AddOption(Options option) { options = options | option; }
    [[nodiscard]] Options p_options() const { return options; }
    bool IsFadeOff() const { return (options & FadeOff) != 0; }
    // These two compare the whole value: UponPanel with Closable (24) is no back-key exception.
    bool IsBackkeyException() const { return options == UponPanel; }
    bool IsBigPopup() const { return options == BigPopup; }

    // ---- State ----
    [[nodiscard]] bool p_isInitialized() const { return isInitialized; }
    [[nodiscard]] bool IsFading() const { return isFading; }
    // The toolkit panel whose alpha the fades drive; null when the object has none.
    [[nodiscard]] engine::ui::UIPanel* p_uiPanel() const { return uiPanel.Get(); }
    // The pending fade-finished notification: empty, or the one delegate.
    [[nodiscard]] const std::vector<engine::TweenFinish>& p_eventOnFinishedFadeList() const
    {
        return eventOnFinishedFadeList;
    }

    // The components the fade-finished calls go to; the panel itself unless set.
    [[nodiscard]] engine::Component* Event_Target_Class_Fade_In() const;
    void Event_Target_Class_Fade_In(engine::Component* target) { _fadeInTarget = target; }
    [[nodiscard]] engine::Component* Event_Target_Class_Fade_Out() const;
    void Event_Target_Class_Fade_Out(engine::Component* target) { _fadeOutTarget = target; }

    // ---- Object, alpha, fades ----
    void activePanel();
    void deactivePanel();
    void setPanelAlpha(float alpha);
    // Points the one delegate at (target, method) and makes the one-entry list the finish list
    // of the object's alpha tween, replacing whatever was pending there.
    void setFinishCallBack(engine::Component* target, const std::string& method);
    // Empties the finish list (the tween's with it: they stand for one list).
    void clearEventList();
    void FadeIn();
    void FadeOut();
    void onfinishedFadeIn();
    void onfinishedFadeOut();

    // The back or close control's action: when open and not Static, reopens every static panel
    // and closes this one.
    virtual void ReturnBack();

    // "onfinishedFadeIn" and "onfinishedFadeOut".
    const engine::NamedCallTable* NamedCalls() const override;
    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    Lobby_PanelBase() = default;

    // The derived panel's creation step: set the options here.
    virtual void _Awake() {}
    // Runs when the panel that holds its type is destroyed.
    virtual void _OnDestroy() {}
    // The start step, once, in the first frame after creation.
    virtual void OnStart() {}
    // Each time the object becomes active once started (and in the start step of a panel opened
    // before it).
    virtual void OnOpen() {}
    // After the fade-in.
    virtual void OnOpened() {}
    // At the start of a close.
    virtual void OnClose() {}
    // After the fade-out, before the object is deactivated.
    virtual void OnClosed() {}

    void Awake() final;
    void OnEnable() final;
    void Start() final;
    void OnDestroy() final;

    // The type's instance slot, kept by Lobby_Panel<T>.
    virtual bool HoldsInstance() const = 0;
    virtual bool HasInstance() const = 0;
    virtual void TakeInstance() = 0;
    virtual void DropInstance() = 0;

    // The main camera's object, where inst looks for a panel not yet held; null without one.
    static engine::SceneObject* MainCameraObject();

    bool isInitialized = false;
    bool isOpened = false;
    Options options = None;
    bool isFading = false;

private:
    void CreationStep();
    void StartStep();

    engine::Ref<engine::ui::UIPanel> uiPanel;
    std::vector<engine::TweenFinish> eventOnFinishedFadeList;
    engine::TweenFinish eventOnFinishedFade;
    engine::Ref<engine::Component> _fadeInTarget;
    engine::Ref<engine::Component> _fadeOutTarget;
};

// An older lobby panel type T (T derives from Lobby_Panel<T>): one panel of the type, held in a
// static slot.
//
//     class VoteAwardPanel : public Lobby_Panel<VoteAwardPanel> { void _Awake() override; ... };
//     if (VoteAwardPanel* panel = VoteAwardPanel::inst()) panel->open();
template <class T> class Lobby_Panel : public Lobby_PanelBase
{
public:
    // The held panel; when none is held, the first T on the main camera's object or below it,
    // inactive ones included, which is then held. Null when there is none: callers test it.
    [[nodiscard]] static T* inst()
    {
        if (!_instance)
        {
            if (engine::SceneObject* holder = MainCameraObject())
                _instance = engine::Ref<T>(holder->GetComponentInChildren<T>(true));
        }
        return _instance.Get();
    }
    static void inst(T* panel) { _instance = engine::Ref<T>(panel); }
    // The held panel, without the look-up.
    [[nodiscard]] static T* Instance() { return _instance.Get(); }

protected:
    bool HoldsInstance() const final { return _instance.Get() == static_cast<const T*>(this); }
    bool HasInstance() const final { return static_cast<bool>(_instance); }
    void TakeInstance() final { _instance = engine::Ref<T>(static_cast<T*>(this)); }
    void DropInstance() final { _instance = engine::Ref<T>(); }

private:
    static inline engine::Ref<T> _instance;
};

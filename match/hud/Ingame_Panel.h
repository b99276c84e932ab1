#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <string>

namespace engine::ui
{
class UIPanel;
}

// How a match panel opens and closes, as bit flags (only the low byte counts).
namespace PanelOptions
{
constexpr int32_t None = 0;
// openPopup is allowed after the game was won or has ended.
constexpr int32_t OpenableAfterEndGame = 1;
// Opens and closes without fades: the alpha jumps and the after-hooks run at once.
constexpr int32_t FadeOff = 2;
// A permanent panel, opened when play starts.
constexpr int32_t Static = 4;
// A popup: shows the backdrop when opened as a popup; the backdrop's tap and the bulk popup
// operations close it.
constexpr int32_t Closable = 8;
// While open (and Closable), a tap on the backdrop or the back key closes nothing.
constexpr int32_t BlockBackEvent = 16;
// Carried only; nothing reads it.
constexpr int32_t ForceOpen = 32;
} // namespace PanelOptions

// What the registry and the backdrop ask of any match panel.
class Ingame_Panel_Interface
{
public:
    virtual std::string Name() const = 0;
    virtual void openPopup() = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual float getAlpha() const = 0;
    virtual void onfinishedFadeOut() = 0;
    virtual bool IsOpened() const = 0;
    virtual bool IsFading() const = 0;
    virtual bool IsClosable() const = 0;
    virtual bool IsStaticPanel() const = 0;
    virtual bool IsBlockBackEvent() const = 0;
    // The component behind the panel, so that a walk over the registry can tell a panel
    // destroyed meanwhile.
    virtual engine::Component* AsComponent() = 0;

protected:
    ~Ingame_Panel_Interface() = default;
};

// The shared body of every match panel: one way to open and close it, a short alpha fade on the
// toolkit's alpha tween with the hooks around it, and its registration with IngamePanelManager.
//
//   Closed  --open-->  Opening (fade in 0.2 s)  --fade end-->  Open
//   Open    --close--> Closing (fade out 0.1 s) --fade end-->  Closed (object hidden)
//
// open and openPopup do nothing unless the panel is Closed; close during a fade-in fades out from
// the alpha reached. Subclasses set their options and bind their children in _Awake and override
// only the hooks; the engine's own Awake, OnEnable, Start and OnDestroy belong to this class.
// Main thread only.
class Ingame_PanelBase : public engine::Component, public Ingame_Panel_Interface
{
public:
    static constexpr float FADE_IN_DURATION = 0.2f;
    static constexpr float FADE_OUT_DURATION = 0.1f;
    // The names of the two finishing routines.
    static constexpr const char* callbackFinishedFadeIn = "onfinishedFadeIn";
    static constexpr const char* callbackFinishedFadeOut = "onfinishedFadeOut";

    std::string Name() const final;
    void openPopup() final;
    void open() final;
    void close() final;
    float getAlpha() const final;
    void setPanelAlpha(float alpha);
    void onfinishedFadeIn();
    void onfinishedFadeOut() final;
    bool IsOpened() const final { return isOpened; }
    bool IsFading() const final { return isFading; }
    bool IsClosable() const final { return (options & PanelOptions::Closable) != 0; }
    bool IsStaticPanel() const final { return (options & PanelOptions::Static) != 0; }
    bool IsBlockBackEvent() const final { return (options & PanelOptions::BlockBackEvent) != 0; }
    bool IsFadeOff() const { return (options & PanelOptions::FadeOff) != 0; }
    engine::Component* AsComponent() final { return this; }

    void SetOption(int32_t value) { options = value & 0xFF; }
    void AddOption(int32_t option) { options = (options | option) & 0xFF; }
    [[nodiscard]] int32_t p_options() const { return options; }
    [[nodiscard]] bool p_isInitialized() const { return isInitialized; }

    // The panels whose finishing routines a fade ends in; the panel itself unless set.
    [[nodiscard]] Ingame_PanelBase* Event_Target_Class_Fade_In() const;
    void Event_Target_Class_Fade_In(Ingame_PanelBase* target) { _fadeInTarget = target; }
    [[nodiscard]] Ingame_PanelBase* Event_Target_Class_Fade_Out() const;
    void Event_Target_Class_Fade_Out(Ingame_PanelBase* target) { _fadeOutTarget = target; }

    // May openPopup open the panel now: not after a win or the end of the game, unless the panel
    // is OpenableAfterEndGame.
    virtual bool IsAvailable() const;

    // The first shown component of the loaded scene that matches, else the first under the main
    // camera's object, then under the other cameras' (in camera order), hidden ones included; null
    // when none does. The client's screens hang under a camera that is not tagged as the main one.
    using PanelMatch = bool (*)(const engine::Component&);
    static engine::Component* FindPanelInScene(PanelMatch matches);

protected:
    // Set-up at creation (options, children). Runs only for the panel that holds its type.
    virtual void _Awake() {}
    // Tear-down: remove event handlers. Runs for every panel whose _Awake ran.
    virtual void _OnDestroy() {}
    // First-frame set-up.
    virtual void OnInit() {}
    // Each time the object is shown after OnInit (and once at the first frame when the panel was
    // opened before it).
    virtual void OnOpen() {}
    // After the fade-in.
    virtual void OnOpened() {}
    // At the start of close. Recycled widgets under the panel go back to their pool after it.
    virtual void OnClose() {}
    // After the fade-out, just before the object is hidden.
    virtual void OnClosed() {}

    void Awake() final;
    void OnEnable() final;
    void Start() final;
    void OnDestroy() final;

    // The type's instance slot, kept by Ingame_Panel<T>.
    virtual bool HoldsInstance() const = 0;
    virtual bool HasInstance() const = 0;
    virtual void TakeInstance() = 0;
    virtual void DropInstance() = 0;
    virtual std::string InstanceName() const = 0;

private:
    void Fade(float to, float duration, bool fadeIn);
    engine::ui::UIPanel* WidgetPanel() const;
    void ReturnRecycledWidgets();

    mutable engine::Ref<engine::ui::UIPanel> uiPanel;
    engine::Ref<Ingame_PanelBase> _fadeInTarget;
    engine::Ref<Ingame_PanelBase> _fadeOutTarget;
    int32_t options = PanelOptions::None;
    bool isInitialized = false;
    bool isFading = false;
    bool isOpened = false;
    bool _awoken = false; // _Awake ran: _OnDestroy is owed
};

// A match panel type T: one live instance, found in the scene when none is held.
//
//     class PanelTextAlert : public Ingame_Panel<PanelTextAlert> { void _Awake() override; ... };
//     if (PanelTextAlert* alert = PanelTextAlert::inst()) alert->ShowAlert(...);
template <class T> class Ingame_Panel : public Ingame_PanelBase
{
public:
    // The type's instance; when none is held, the first shown T of the scene, else the first T
    // under the main camera or another camera, hidden ones included. Null when there is none.
    [[nodiscard]] static T* inst()
    {
        if (!s_instance)
        {
            engine::Component* found = FindPanelInScene(
                [](const engine::Component& component) { return dynamic_cast<const T*>(&component) != nullptr; });
            s_instance = engine::Ref<T>(dynamic_cast<T*>(found));
        }
        return s_instance.Get();
    }
    [[nodiscard]] static T* Instance() { return inst(); }

protected:
    bool HoldsInstance() const final { return s_instance.Get() == static_cast<const T*>(this); }
    bool HasInstance() const final { return static_cast<bool>(s_instance); }
    void TakeInstance() final { s_instance = engine::Ref<T>(static_cast<T*>(this)); }
    void DropInstance() final { s_instance = engine::Ref<T>(); }
    std::string InstanceName() const final
    {
        return s_instance ? static_cast<const Ingame_PanelBase*>(s_instance.Get())->Name() : std::string();
    }

private:
    static inline engine::Ref<T> s_instance;
};

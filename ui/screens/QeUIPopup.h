#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIManager.h"

#include <any>
#include <string>

class QeFadeControl;

// A dialog over the current screen. Each popup kind derives from it and is made once per game
// scene by QeUIPopupManager. Subclasses override:
// - Close (call the base), _Awake (once, after creation), _OnBack (true when consumed),
// - _SetData(data): fill the popup from data, whose kind each popup defines,
// - _Close: the close fade has finished; the popup is about to be hidden.
// Open popups hold consecutive panel depths handed out by the manager. Main thread only.
class QeUIPopup : public engine::Component
{
public:
    // Once, right after the manager created the popup: fade control, the close buttons
    // "Sprite_Black" and "Button_Close", _Awake.
    void Initialize();
    // The dark backdrop of the popups' templates, a close button as well.
    static constexpr const char* kBackdrop = "Sprite_Black";

    // Opens the popup: depths, shown, its backdrop spread over the screen under it
    // (QeModalBackdrop), pushed on the open stack, open sound, _SetData, fade in. A popup already
    // open is pushed again and renumbered.
    void SetData(std::any data = {});
    // Off the open stack at once, close sound, fade out; then _Close, depths back, hidden.
    virtual void Close();
    // _OnBack; else false when hidden; else Close and true.
    bool OnBack();
    // Clicking the descendant named btnName calls Close (through the virtual slot), with the click
    // sound; a popup without such a descendant is left as it is.
    void SetCloseButton(const std::string& btnName);

    void SetPanelDepth();
    void RefreshPanelDepth();
    void ReturnPopupDepth();

    // A child from the named template, through the screen manager; its panels get depths too.
    template <class T>
    T* CreateUI(engine::SceneObject* parent, const std::string& name, bool addComponent = true)
    {
        T* created = QeUIManager::Instance().CreateUI<T>(parent, name, addComponent);
        RefreshPanelDepth();
        return created;
    }

    int DepthCount() const { return _depthCount; }
    int TopDepth() const { return _topDepth; }
    QeFadeControl* FadeControl() const { return _fade.Get(); }

    virtual void _Awake() {}
    virtual bool _OnBack() { return false; }
    virtual void _SetData(const std::any& data) = 0;
    virtual void _Close() = 0;

protected:
    void OnDestroy() override;

private:
    engine::Ref<QeFadeControl> _fade;
    int _depthCount = 0;
    int _topDepth = 0;
};

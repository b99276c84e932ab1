#pragma once

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"
#include "ui/screens/QeE_UI_SCENE.h"
#include "ui/screens/QeUIPart.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class QeFadeControl;
class QeNotchAnchor;

namespace engine
{
class ObjectTemplate;
}

// A full screen: the component on the root object of a screen template, registered with the
// screen manager under its QeE_UI_SCENE value. Subclasses override the underscore hooks:
// - _Awake, then _Start: once, when the screen's object is created (before SetData for a template
//   saved active, so neither may rely on sceneType);
// - _ChangeScene(part): each time the screen is entered from another screen, after its part shows;
// - _CloseScene: each time the screen is left or torn down, after its parts were hidden and closed;
// - _OnBack: the back key reached the screen; true when consumed.
// Subclasses must not override Awake: the base finds or adds its fade control and notch anchor
// there, makes the parts its layout names and then runs _Awake and _Start. Main thread only.
//
// A layout names part templates in "parts", each made a child of the screen and registered under
// its key before _Awake; the template's root carries the part's component (a QeUIPart):
//
//     { "type": "QeUIScene", "parts": [ { "part": "L_Shop_Item", "template": "UIL_Shop_Item" } ] }
class QeUIScene : public engine::Component
{
public:
    // The screen's parts by QeE_UI_PART value. Entries are weak: a destroyed part reads as null.
    std::map<int, engine::Ref<QeUIPart>> UIPartList;

    QeE_UI_PART p_curPart() const { return curPart; }
    QeE_UI_SCENE SceneType() const { return sceneType; }

    // Sets the screen's own type; the manager calls it right after loading.
    void SetData(QeE_UI_SCENE type);

    // Called by the manager with its part before the change and the part to show. Closes the old
    // part when it differs, shows the new one and, when the screen is being entered (its type is
    // not yet the manager's current screen), re-applies the notch, runs _ChangeScene and fades in.
    void ChangeScene(QeE_UI_PART iPrevPartType, QeE_UI_PART iPartType);
    // Hides and closes every part, clears the character-model and texture preloads, _CloseScene.
    void CloseScene();
    // _OnBack; when that is false, the current part's _OnBack (false with no such part).
    bool OnBack();

    // Creates the part from the named template as a child of the screen's object (adding the
    // component when the template lacks it), sets its screen and registers it under iPart. Null
    // (nothing registered) when the template is missing or the key is taken; a second part under
    // one key is refused with a logged error, as it would hide the first one for good.
    template <class T> T* AddPart(QeE_UI_PART iPart, const std::string& templateName);
    // Adopts the part already in the template: the descendant named strUIName, its T (added when
    // missing), registered under ePart. Null when the object is missing (logged) or the key taken.
    template <class T> T* FindPart(QeE_UI_PART ePart, std::string_view strUIName);
    template <class T> T* FindPart(QeE_UI_PART ePart, std::string_view strUIName, T*& uiPart)
    {
        uiPart = FindPart<T>(ePart, strUIName);
        return uiPart;
    }

    // Shows the registered part and runs its _ChangePart; nothing for an unregistered key.
    void ShowPart(QeE_UI_PART part);
    void AllHide();
    void AllClose();

    // The screen stops fading in / stops adjusting its edge anchors for the notch.
    void WillNotPlayFade();
    void WillNotPlayNotch();

    QeFadeControl* FadeControl() const { return _fade.Get(); }
    QeNotchAnchor* NotchAnchor() const { return _notch.Get(); }

    virtual void _Awake() {}
    virtual void _Start() {}

    // Reads "parts" (see above). A subclass that reads properties of its own calls this first.
    void ReadProperties(const engine::PropertyReader& read) override;
    virtual void _ChangeScene(QeE_UI_PART partType) { (void)partType; }
    virtual void _CloseScene() {}
    virtual bool _OnBack() { return false; }

protected:
    void Awake() override;

    QeE_UI_SCENE sceneType = QeE_UI_SCENE::None;
    QeE_UI_PART curPart = QeE_UI_PART::None;

private:
    QeUIPart* RegisteredPart(QeE_UI_PART part) const;
    // False, with a logged error, when a live part holds the key already.
    [[nodiscard]] bool IsPartKeyFree(QeE_UI_PART key) const;
    [[nodiscard]] bool RegisterPart(QeE_UI_PART key, QeUIPart* part);
    engine::SceneObject* InstantiatePart(engine::SceneObject* parent, const std::string& templateName);
    void AddLayoutParts();

    struct LayoutPart
    {
        QeE_UI_PART key = QeE_UI_PART::None;
        std::shared_ptr<const engine::ObjectTemplate> source;
    };
    // The parts the layout names, made when the screen wakes.
    std::vector<LayoutPart> _layoutParts;

    engine::Ref<QeFadeControl> _fade;
    engine::Ref<QeNotchAnchor> _notch;
};

template <class T> T* QeUIScene::AddPart(QeE_UI_PART iPart, const std::string& templateName)
{
    static_assert(std::is_base_of_v<QeUIPart, T>, "a screen's parts derive from QeUIPart");
    if (!IsPartKeyFree(iPart))
        return nullptr;
    engine::SceneObject* object = InstantiatePart(Owner(), templateName);
    if (object == nullptr)
        return nullptr;
    T* part = object->GetComponent<T>();
    if (part == nullptr)
        part = object->AddComponent<T>();
    return RegisterPart(iPart, part) ? part : nullptr;
}

template <class T> T* QeUIScene::FindPart(QeE_UI_PART ePart, std::string_view strUIName)
{
    static_assert(std::is_base_of_v<QeUIPart, T>, "a screen's parts derive from QeUIPart");
    if (!IsPartKeyFree(ePart))
        return nullptr;
    engine::SceneObject* object =
        Owner() != nullptr ? QeObjectFinder::FindChild(Owner(), strUIName) : nullptr;
    if (object == nullptr)
    {
        QeLogger::LogError("Not found child in " + Name() + " : " + std::string(strUIName));
        return nullptr;
    }
    T* part = object->GetComponent<T>();
    if (part == nullptr)
        part = object->AddComponent<T>();
    return RegisterPart(ePart, part) ? part : nullptr;
}

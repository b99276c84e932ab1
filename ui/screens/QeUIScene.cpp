/*
 * Runs a screen from creation to teardown and routes part changes and the back key to its parts.
 * ReadProperties collects the part list, and Awake then prepares the fade and notch helpers,
 * builds those parts and runs the subclass hooks. Parts made from the layout and parts added from
 * code both pass through RegisterPart, which allows one live part per key. ChangeScene, CloseScene
 * and OnBack find parts through the same weak entries, so a destroyed part is skipped like one
 * that was never registered.
 */
#include "ui/screens/QeUIScene.h"

#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeFadeControl.h"
#include "ui/screens/QeNotchAnchor.h"
#include "ui/screens/QeUIManager.h"

#include <vector>

void QeUIScene::Awake()
{
    _fade = GetComponent<QeFadeControl>();
    if (!_fade)
        _fade = Owner()->AddComponent<QeFadeControl>();
    _notch = GetComponent<QeNotchAnchor>();
    if (!_notch)
        _notch = Owner()->AddComponent<QeNotchAnchor>();
    // The layout parts come before the hooks, so _Awake can already use them; an AddPart made
    // there under a key the layout took is refused.
    AddLayoutParts();
    _Awake();
    _Start();
}

void QeUIScene::ReadProperties(const engine::PropertyReader& read)
{
    std::vector<engine::PropertyReader> entries;
    if (!read.Objects("parts", entries))
        return;
    // A later read replaces the list instead of adding to it. When "parts" could not be read, the
    // return above keeps the earlier list.
    _layoutParts.clear();
    for (const engine::PropertyReader& entry : entries)
    {
        LayoutPart part;
        // A faulty entry costs only itself: the chain stops at its first problem and the loop goes
        // on with the next entry.
        if (!entry.Has("part"))
            entry.Warn("part", "is needed (the part's QeE_UI_PART name); the part is left out");
        else if (!entry.Has("template"))
            entry.Warn("template", "is needed (the name of the part's template); the part is left out");
        else if (!entry.Enum("part", part.key))
            continue; // logged
        else if (part.key == QeE_UI_PART::None)
            entry.Warn("part", "must name a part, not None; the part is left out");
        else if (entry.Template("template", part.source))
            _layoutParts.push_back(std::move(part));
    }
}

void QeUIScene::AddLayoutParts()
{
    for (const LayoutPart& part : _layoutParts)
    {
        // Tested before anything is instantiated, so a repeated key leaves no unregistered object
        // under the screen. With two entries for one key, the first wins.
        if (!IsPartKeyFree(part.key))
            continue;
        engine::SceneObject* object = part.source->Instantiate(Owner());
        object->SetLocalPosition(engine::Vector3{});
        auto* component = object->GetComponent<QeUIPart>();
        if (component == nullptr)
        {
            QeLogger::LogError("[QeUIScene] " + Name() + ": the part template " + part.source->Name() +
                               " carries no part component (a QeUIPart) on its root; left out");
            // The copy already hangs under the screen, so it has to be destroyed, not just
            // skipped.
            engine::Destroy(object);
            continue;
        }
        (void)RegisterPart(part.key, component);
    }
}

void QeUIScene::SetData(QeE_UI_SCENE type)
{
    sceneType = type;
}

QeUIPart* QeUIScene::RegisteredPart(QeE_UI_PART part) const
{
    // An entry whose part was destroyed gives null just like a missing key, which makes the key
    // free for a new part.
    auto found = UIPartList.find(ToInt(part));
    return found == UIPartList.end() ? nullptr : found->second.Get();
}

bool QeUIScene::IsPartKeyFree(QeE_UI_PART key) const
{
    if (RegisteredPart(key) == nullptr)
        return true;
    QeLogger::LogError("[QeUIScene] " + Name() + " has a part under " +
                       std::string(engine::Enum<QeE_UI_PART>::Name(key)) + " already");
    return false;
}

bool QeUIScene::RegisterPart(QeE_UI_PART key, QeUIPart* part)
{
    if (part == nullptr || !IsPartKeyFree(key))
        return false;
    // The part knows its screen before it can be found in the map. The assignment below also
    // replaces a stale entry left by a destroyed part.
    part->p_scene(this);
    UIPartList[ToInt(key)] = engine::Ref<QeUIPart>(part);
    return true;
}

engine::SceneObject* QeUIScene::InstantiatePart(engine::SceneObject* parent, const std::string& templateName)
{
    return QeUIManager::Instance().CreateUI(parent, templateName);
}

void QeUIScene::ChangeScene(QeE_UI_PART iPrevPartType, QeE_UI_PART iPartType)
{
    // Showing the same part again does not run its _ClosePart, though it is still hidden and shown
    // and its _ChangePart runs again.
    if (iPrevPartType != iPartType)
        if (QeUIPart* previous = RegisteredPart(iPrevPartType))
            previous->_ClosePart();
    AllHide();
    // Set before ShowPart, so a _ChangePart hook that asks for the current part gets the new one.
    curPart = iPartType;
    ShowPart(iPartType);

    // Only the part changed: the manager makes this screen current after this call.
    if (sceneType == QeUIManager::Instance().p_curUIScene())
        return;

    if (QeNotchAnchor* notch = _notch.Get())
        notch->UpdateAnchor();
    _ChangeScene(curPart);
    if (QeFadeControl* fade = _fade.Get())
        fade->FadeIn({}, QeFadeControl::FADE_TIME);
}

void QeUIScene::CloseScene()
{
    // Parts are hidden before they are closed, and the subclass hook comes last, when the preloads
    // are gone. curPart keeps its value.
    AllHide();
    AllClose();
    QeResourceManager& resources = QeResourceManager::Instance();
    resources.ClearPreload(QeE_PRELOAD_TYPE::Live2D);
    resources.ClearPreload(QeE_PRELOAD_TYPE::Texture);
    _CloseScene();
}

bool QeUIScene::OnBack()
{
    if (_OnBack())
        return true;
    if (QeUIPart* part = RegisteredPart(curPart))
        return part->_OnBack();
    return false;
}

void QeUIScene::ShowPart(QeE_UI_PART part)
{
    if (QeUIPart* shown = RegisteredPart(part))
    {
        shown->Show(true);
        shown->_ChangePart();
    }
}

namespace
{
// A part's hook may add or drop parts; walk a copy of the weak entries.
std::vector<engine::Ref<QeUIPart>> Snapshot(const std::map<int, engine::Ref<QeUIPart>>& parts)
{
    std::vector<engine::Ref<QeUIPart>> snapshot;
    for (const auto& entry : parts)
        snapshot.push_back(entry.second);
    return snapshot;
}
} // namespace

void QeUIScene::AllHide()
{
    // The copied entries are still weak, so each is tested: a hook may have destroyed a part
    // further on. Parts added during the walk are not visited.
    for (const auto& part : Snapshot(UIPartList))
        if (part)
            part->Show(false);
}

void QeUIScene::AllClose()
{
    for (const auto& part : Snapshot(UIPartList))
        if (part)
            part->_ClosePart();
}

// Drops only the reference; the component stays on the object, and ChangeScene skips the fade
// because it finds null. Call it from _Awake or later, as Awake assigns the reference before the
// hooks run.
void QeUIScene::WillNotPlayFade()
{
    _fade.Reset();
}

void QeUIScene::WillNotPlayNotch()
{
    _notch.Reset();
}

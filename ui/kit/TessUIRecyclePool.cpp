/*
 * Keeps one template per concrete widget class and hands out copies of it, reusing those that were
 * given back. The pool object is built on first use from a built-in resource, unless one in the
 * scene wakes earlier. Init files the templates in cache_dic, GetUI takes a copy from pool_dic or
 * clones the template, and ReturnUI puts the copy back. Both maps are keyed by the dynamic type,
 * so a derived widget class needs its own template and has its own stack.
 */
#include "ui/kit/TessUIRecyclePool.h"

#include "core/QeLogger.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "resources/QeResourceManager.h"

#include <algorithm>

namespace
{
// The scene's UI root: the object "UI_Root" when it is there, else the first UI root enabled.
engine::SceneObject* SceneUIRoot()
{
    if (engine::SceneObject* root = engine::FindActiveObject("UI_Root"))
        return root;
    const std::vector<engine::ui::UIRoot*> roots = engine::ui::UIRoot::List();
    return roots.empty() ? nullptr : roots.front()->Owner();
}
} // namespace

// ---- TessUIRecycle ----

void TessUIRecycle::Return()
{
    // Only a widget that GetUI handed out goes back. A second call in a row finds the state
    // already at Refresh and does nothing.
    if (_curState != State::Work)
        return;
    // This may build a new pool when the old one is gone. That pool has no stack for the type
    // until its first GetUI, and until then ReturnUI leaves the widget as it is.
    if (TessUIRecyclePool* pool = TessUIRecyclePool::instance())
        pool->ReturnUI(this);
}

// ---- TessUIRecycle_NewIcon ----

void TessUIRecycle_NewIcon::Awake()
{
    _widget = GetComponent<engine::ui::UIWidget>();
}

void TessUIRecycle_NewIcon::SetLocalPos(const engine::Vector3& position)
{
    Owner()->SetLocalPosition(position);
}

void TessUIRecycle_NewIcon::SetWidgetDepth(const engine::ui::UIWidget* parent)
{
    engine::ui::UIWidget* widget = _widget.Get();
    // A parent at depth 5 puts the icon at 6. Before Awake has found the widget the call does
    // nothing.
    if (widget != nullptr && parent != nullptr)
        widget->SetDepth(parent->Depth() + 1);
}

// ---- TessUIRecyclePool ----

engine::Ref<TessUIRecyclePool>& TessUIRecyclePool::_instance()
{
    // A function-local static is built on first use, so callers do not depend on the
    // initialization order of other statics.
    static engine::Ref<TessUIRecyclePool> instance;
    return instance;
}

void TessUIRecyclePool::ResetInstanceForTests()
{
    _instance().Reset();
}

TessUIRecyclePool* TessUIRecyclePool::instance()
{
    engine::Ref<TessUIRecyclePool>& current = _instance();
    if (TessUIRecyclePool* pool = current.Get())
        return pool;
    // The cast gives null for a missing resource and for one of another type, so both end in the
    // error below.
    auto objectTemplate = std::dynamic_pointer_cast<engine::ObjectTemplate>(
        QeResourceManager::Instance().LoadBuiltIn(kResourcePath));
    if (objectTemplate == nullptr)
    {
        QeLogger::LogError("[TessUIRecyclePool] the built-in pool object {0} is missing", kResourcePath);
        return nullptr;
    }
    engine::SceneObject* root = SceneUIRoot();
    if (root == nullptr)
        QeLogger::LogWarning("[TessUIRecyclePool] no UI root in the scene: the pool stands on its own");
    engine::SceneObject* copy = objectTemplate->Instantiate(root);
    // An awake pool has made itself the instance; one under an inactive root wakes later.
    if (!current)
    {
        auto* pool = copy->GetComponent<TessUIRecyclePool>();
        if (pool == nullptr)
        {
            QeLogger::LogError("[TessUIRecyclePool] the built-in pool object {0} has no pool", kResourcePath);
            engine::Destroy(copy);
            return nullptr;
        }
        current = pool;
        // Needed here because Awake, when it runs later, finds the instance set and returns before
        // its own Init.
        pool->Init();
    }
    return current.Get();
}

void TessUIRecyclePool::Awake()
{
    engine::Ref<TessUIRecyclePool>& current = _instance();
    if (current)
        return;
    current = this;
    Init();
}

void TessUIRecyclePool::OnDestroy()
{
    // Only the pool in use: a second pool object going away leaves the first one working.
    engine::Ref<TessUIRecyclePool>& current = _instance();
    if (current.Get() == this)
        current.Reset();
}

void TessUIRecyclePool::Init()
{
    for (TessUIRecycle* widget : Owner()->GetComponentsInChildren<TessUIRecycle>(true))
    {
        const std::type_index type(typeid(*widget));
        // The first live template of a type wins. An entry whose widget has been destroyed counts
        // as free and is filled again.
        if (cache_dic.count(type) != 0 && cache_dic[type])
        {
            if (cache_dic[type].Get() != widget)
                QeLogger::LogWarning("[TessUIRecyclePool] a second template of {0} ({1}) is left unused",
                                     widget->TypeName(), widget->Name());
            continue;
        }
        cache_dic[type] = widget;
        // Templates stay switched off; GetUI only clones them and does not hand out the template
        // itself.
        widget->Owner()->SetActive(false);
    }
}

TessUIRecycle* TessUIRecyclePool::GetUI(std::type_index type, const std::string& typeName,
                                        engine::SceneObject* parent)
{
    auto found = cache_dic.find(type);
    TessUIRecycle* source = found != cache_dic.end() ? found->second.Get() : nullptr;
    if (source == nullptr)
    {
        // The class name without its namespaces, as the message names types.
        const size_t scope = typeName.rfind("::");
        // The 2 skips the "::" itself: "ui::Icon" becomes "Icon", and a name without a scope is
        // used whole.
        const std::string shortName = scope == std::string::npos ? typeName : typeName.substr(scope + 2);
        QeLogger::LogError(shortName + " 타입의 오브젝트가 캐싱되어 있지 않아 풀에서 가져올수 없습니다.");
        return nullptr;
    }
    // The first request for a type creates its stack here. ReturnUI accepts only types that have
    // one.
    std::vector<engine::Ref<TessUIRecycle>>& stack = pool_dic[type];
    TessUIRecycle* widget = nullptr;
    // Copies destroyed with a screen that never gave them back may have left dead handles.
    while (widget == nullptr && !stack.empty())
    {
        widget = stack.back().Get();
        stack.pop_back();
    }
    if (widget == nullptr)
    {
        engine::SceneObject* copy = source->Owner()->Clone(Owner(), {.name = source->Name()});
        widget = copy->GetComponent<TessUIRecycle>();
        // The class must match exactly. ReturnUI files a widget under its own type, so a copy of
        // another class, even a derived one, would end up in a different stack.
        if (widget == nullptr || std::type_index(typeid(*widget)) != type)
        {
            QeLogger::LogError("[TessUIRecyclePool] the copy of {0} lost its {1}", source->Name(), typeName);
            engine::Destroy(copy);
            return nullptr;
        }
    }
    // Placed before it wakes, so that its widgets enable under their new parent.
    engine::SceneObject* object = widget->Owner();
    object->SetParent(parent, false);
    // A reused copy may still carry the scale and position of its last use.
    object->SetLocalScale(engine::Vector3::One());
    object->SetLocalPosition(engine::Vector3{});
    object->SetActive(true);
    widget->SetState(TessUIRecycle::State::Work);
    return widget;
}

void TessUIRecyclePool::ReturnUI(TessUIRecycle* target)
{
    if (target == nullptr)
        return;
    auto found = pool_dic.find(std::type_index(typeid(*target)));
    if (found == pool_dic.end())
        return;
    std::vector<engine::Ref<TessUIRecycle>>& stack = found->second;
    // Pushed twice, one copy would go to two screens.
    if (std::any_of(stack.begin(), stack.end(), [target](const auto& held) { return held.Get() == target; }))
        return;
    // Leaving Work makes further Return calls stop early. The object is switched off before it
    // moves, so it does not become active under the pool.
    target->SetState(TessUIRecycle::State::Refresh);
    target->Owner()->SetActive(false);
    target->Owner()->SetParent(Owner(), false);
    stack.emplace_back(target);
}

size_t TessUIRecyclePool::PooledCount(std::type_index type) const
{
    auto found = pool_dic.find(type);
    if (found == pool_dic.end())
        return 0;
    // Handles of destroyed copies are not counted: a stack of three with one destroyed gives 2.
    return static_cast<size_t>(std::count_if(found->second.begin(), found->second.end(),
                                             [](const auto& held) { return held.Get() != nullptr; }));
}

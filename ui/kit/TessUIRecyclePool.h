#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine::ui
{
class UIWidget;
}

class TessUIRecyclePool;

// The base of every widget the recycle pool hands out.
class TessUIRecycle : public engine::Component
{
public:
    enum class State
    {
        Refresh = 0, // in the pool, or never taken from it
        Work = 1,    // handed out
    };

    TessUIRecycle() = default;
    TessUIRecycle(const TessUIRecycle& other) : engine::Component(other) {}

    State curState() const { return _curState; }
    void SetState(State state) { _curState = state; }
    // Gives the widget back to the pool when it was handed out; otherwise (never taken, or
    // returned already) nothing.
    void Return();

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<TessUIRecycle>(*this);
    }

private:
    State _curState = State::Refresh;
};

// The small "new" badge that screens put on their entries.
class TessUIRecycle_NewIcon : public TessUIRecycle
{
public:
    TessUIRecycle_NewIcon() = default;
    TessUIRecycle_NewIcon(const TessUIRecycle_NewIcon& other) : TessUIRecycle(other) {}

    void SetLocalPos(const engine::Vector3& position);
    // Draws the badge just above `parent` (its depth + 1).
    void SetWidgetDepth(const engine::ui::UIWidget* parent);
    engine::ui::UIWidget* Widget() const { return _widget.Get(); }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<TessUIRecycle_NewIcon>(*this);
    }

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UIWidget> _widget;
};

// One pool for the whole UI: per widget type, one template (found under the pool object) and a
// stack of returned copies. The pool object is a built-in resource; the first use in a scene
// puts a copy of it under the scene's UI root, and it goes with that root. Main thread only.
class TessUIRecyclePool : public engine::Component
{
public:
    // The built-in resource of the pool object.
    static constexpr const char* kResourcePath = "UI/TessUIRecyclePool";

    TessUIRecyclePool() = default;
    TessUIRecyclePool(const TessUIRecyclePool& other) : engine::Component(other) {}

    // The pool in use, made from the built-in resource under the scene's UI root when there is
    // none; null (logged) when the resource is missing or holds no pool.
    static TessUIRecyclePool* instance();
    // Forgets the pool in use (tests, between cases); the object itself is left alone.
    static void ResetInstanceForTests();

    // Makes every TessUIRecycle below the pool object (inactive ones too) the template of its
    // exact type, and deactivates it.
    void Init();

    // A widget of type T under `parent`, at local position 0 and scale 1, active and at work: a
    // returned one (the last returned first) or a new copy of T's template named like it. Null
    // (logged) when the pool holds no template of T.
    template <class T> T* GetUI(engine::SceneObject* parent)
    {
        static_assert(std::is_base_of_v<TessUIRecycle, T>, "the pool hands out TessUIRecycle widgets");
        return dynamic_cast<T*>(GetUI(std::type_index(typeid(T)), engine::TypeNameOf<T>(), parent));
    }
    // Takes a handed-out widget back: at rest, inactive, under the pool. A widget of a type the
    // pool never handed out, or one it holds already, is left alone.
    void ReturnUI(TessUIRecycle* target);

    // ---- For tests and diagnostics ----

    bool HasTemplate(std::type_index type) const { return cache_dic.count(type) != 0; }
    // Returned copies waiting for reuse, of one type.
    size_t PooledCount(std::type_index type) const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<TessUIRecyclePool>(*this);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    TessUIRecycle* GetUI(std::type_index type, const std::string& typeName, engine::SceneObject* parent);

    static engine::Ref<TessUIRecyclePool>& _instance();

    std::map<std::type_index, engine::Ref<TessUIRecycle>> cache_dic;
    std::map<std::type_index, std::vector<engine::Ref<TessUIRecycle>>> pool_dic;
};

#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"
#include "resources/QeResourceEnums.h"

#include <algorithm>
#include <concepts>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pool_detail
{
// The template of a file name, through the resource manager (LoadPrefab with no preload type).
std::shared_ptr<engine::ObjectTemplate> LoadTemplate(const std::string& fileName);
void ReportError(const std::string& text);
void ReportWarning(const std::string& text);
} // namespace pool_detail

// A pool of copies of object templates, by template file name. T is engine::SceneObject (the
// copies themselves) or a component type (the copies' root component of that type). Copies live
// as roots of the active scene, so they go with it; the pool holds them weakly and skips any that
// were destroyed behind its back. A file name has a template, an idle queue and an active list, or
// none of the three. Main thread only.
template <class T>
requires std::same_as<T, engine::SceneObject> || std::derived_from<T, engine::Component>
class QeObjectPool
{
public:
    using ActiveTable = std::map<std::string, std::vector<engine::Ref<T>>>;

    explicit QeObjectPool(QeE_RESOURCE_TYPE resourceType) : _resource_type(resourceType) {}
    ~QeObjectPool() = default;
    QeObjectPool(const QeObjectPool&) = delete;
    QeObjectPool& operator=(const QeObjectPool&) = delete;

    // Adds one idle copy of the file's template, loading the template on first use. False when the
    // template cannot be loaded, or (with the error fileName + "not found component") when the pool
    // cannot hold it: a pool of another kind than scene objects, or a copy without a T.
    bool push(const std::string& fileName)
    {
        auto known = _obj_resources.find(fileName);
        std::shared_ptr<engine::ObjectTemplate> objectTemplate;
        if (known != _obj_resources.end())
            objectTemplate = known->second;
        else
        {
            objectTemplate = pool_detail::LoadTemplate(fileName);
            if (objectTemplate == nullptr)
                return false;
            if (_resource_type != QeE_RESOURCE_TYPE::SceneObject)
            {
                pool_detail::ReportError(fileName + "not found component");
                return false;
            }
        }
        engine::SceneObject* copy = objectTemplate->Instantiate(
            nullptr, engine::InstantiateOptions{.name = objectTemplate->Root().name});
        T* item = ItemOf(copy);
        if (item == nullptr)
        {
            engine::Destroy(copy);
            pool_detail::ReportError(fileName + "not found component");
            return false;
        }
        if (known == _obj_resources.end())
        {
            _obj_resources.emplace(fileName, objectTemplate);
            _obj_pool[fileName];
            _obj_active[fileName];
        }
        _obj_pool[fileName].push_back(engine::Ref<T>(item));
        return true;
    }

    // Hands out the oldest idle copy of the file (making one when none waits) and records it as
    // handed out; null when no copy can be made. The copy's active state is left as it is.
    T* Load(const std::string& fileName)
    {
        T* item = TakeIdle(fileName);
        // One new copy at most per call: a copy that is gone at once (its own start-up destroyed
        // it) gives nothing rather than an endless series of copies.
        if (item == nullptr && push(fileName))
            item = TakeIdle(fileName);
        if (item != nullptr)
            _obj_active[fileName].push_back(engine::Ref<T>(item));
        return item;
    }

    // Gives a handed-out copy back: to the idle queue of its name, or, when it was renamed since,
    // to the queue of the name it was handed out under (taking that name back). A copy that is
    // idle already only gives the warning "잘못된 Restore 요청 입니다(중복)".
    void Restore(T* t)
    {
        if (t == nullptr)
            return;
        const std::string name = NameOf(t);
        if (auto active = _obj_active.find(name); active != _obj_active.end())
        {
            auto& queue = _obj_pool[name];
            if (Contains(queue, t))
            {
                pool_detail::ReportWarning("잘못된 Restore 요청 입니다(중복)");
                return;
            }
            queue.push_back(engine::Ref<T>(t));
            Remove(active->second, t);
            return;
        }
        for (auto& [activeName, list] : _obj_active)
        {
            if (!Contains(list, t))
                continue;
            SetNameOf(t, activeName);
            _obj_pool[activeName].push_back(engine::Ref<T>(t));
            Remove(list, t);
            return;
        }
    }

    // Forgets every template and destroys every copy, idle ones first (each queue front to back),
    // then the handed-out ones.
    void Clear()
    {
        _obj_resources.clear();
        for (auto& [name, queue] : _obj_pool)
        {
            for (auto& item : queue)
                DestroyCopy(item.Get());
            queue.clear();
        }
        _obj_pool.clear();
        for (auto& [name, list] : _obj_active)
        {
            for (auto& item : list)
                DestroyCopy(item.Get());
            list.clear();
        }
        _obj_active.clear();
    }

    // The handed-out copies by file name (handles of destroyed copies read as null).
    const ActiveTable& GetActiveList() const { return _obj_active; }
    // How many copies of the file wait idle (destroyed ones not counted).
    size_t IdleCount(const std::string& fileName) const
    {
        auto queue = _obj_pool.find(fileName);
        if (queue == _obj_pool.end())
            return 0;
        return static_cast<size_t>(std::count_if(queue->second.begin(), queue->second.end(),
                                                 [](const engine::Ref<T>& item) { return bool(item); }));
    }
    bool HasTemplate(const std::string& fileName) const { return _obj_resources.count(fileName) != 0; }

private:
    // The front of the file's idle queue, dropping copies destroyed meanwhile; null when none waits.
    T* TakeIdle(const std::string& fileName)
    {
        auto queue = _obj_pool.find(fileName);
        if (queue == _obj_pool.end())
            return nullptr;
        while (!queue->second.empty())
        {
            T* item = queue->second.front().Get();
            queue->second.pop_front();
            if (item != nullptr)
                return item;
        }
        return nullptr;
    }

    static T* ItemOf(engine::SceneObject* copy)
    {
        if constexpr (std::same_as<T, engine::SceneObject>)
            return copy;
        else
            return copy != nullptr ? copy->GetComponent<T>() : nullptr;
    }
    static engine::SceneObject* ObjectOf(T* item)
    {
        if constexpr (std::same_as<T, engine::SceneObject>)
            return item;
        else
            return item != nullptr ? item->Owner() : nullptr;
    }
    static std::string NameOf(T* item)
    {
        return ObjectOf(item) != nullptr ? ObjectOf(item)->Name() : std::string();
    }
    static void SetNameOf(T* item, const std::string& name)
    {
        if (engine::SceneObject* object = ObjectOf(item))
            object->SetName(name);
    }
    static void DestroyCopy(T* item)
    {
        if (engine::SceneObject* object = ObjectOf(item))
            engine::Destroy(object);
    }
    template <class Container> static bool Contains(const Container& items, T* t)
    {
        return std::any_of(items.begin(), items.end(),
                           [t](const engine::Ref<T>& item) { return item.Get() == t; });
    }
    static void Remove(std::vector<engine::Ref<T>>& list, T* t)
    {
        auto it = std::find_if(list.begin(), list.end(),
                               [t](const engine::Ref<T>& item) { return item.Get() == t; });
        if (it != list.end())
            list.erase(it);
    }

    std::map<std::string, std::shared_ptr<engine::ObjectTemplate>> _obj_resources;
    std::map<std::string, std::deque<engine::Ref<T>>> _obj_pool;
    ActiveTable _obj_active;
    QeE_RESOURCE_TYPE _resource_type;
};

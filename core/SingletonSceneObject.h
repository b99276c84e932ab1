#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"

#include <string>

namespace singleton_detail
{
// The class name without its namespaces ("Tessivar::Foo" gives "Foo"), as objects made for a
// type are named.
inline std::string UnqualifiedTypeName(std::string name)
{
    const size_t template_start = name.find('<');
    const size_t cut = name.rfind("::", template_start);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}
} // namespace singleton_detail

// A scene component of which there is one, reached from anywhere through Instance. It is found in
// the loaded scenes or, when there is none, created on first use on a new object named after T.
// The first instance to wake stays; a later copy destroys itself (the component only, not its
// object). The base does not keep its object across scene loads: a derived class that must
// outlive a scene marks its object itself.
//
//     class HttpRequestUpdater : public SingletonSceneObject<HttpRequestUpdater> { ... };
//
// Derived classes that override Awake or OnDestroy must call the base's; the usual hooks for
// them are OnAwakeSingleton and OnDestroySingleton, which run for the kept instance only.
template <typename T> class SingletonSceneObject : public engine::Component
{
public:
    static T* Instance()
    {
        if (!instance)
            instance = engine::FindObjectOfType<T>();
        if (!instance)
        {
            engine::SceneObject* object =
                engine::SceneObject::Create(singleton_detail::UnqualifiedTypeName(engine::TypeNameOf<T>()));
            // Adding wakes the component at once on an active object, and waking registers it.
            T* added = object->AddComponent<T>();
            if (!instance)
                instance = added;
        }
        return instance.Get();
    }

    // The kept instance, or null, without finding or creating one.
    static T* Existing() { return instance.Get(); }

protected:
    virtual void OnAwakeSingleton() {}
    virtual void OnDestroySingleton() {}

    void Awake() override
    {
        T* self = static_cast<T*>(this);
        if (!instance)
            instance = self;
        else if (instance.Get() != self)
        {
            engine::Destroy(this);
            return;
        }
        OnAwakeSingleton();
    }

    void OnDestroy() override
    {
        if (instance.Get() == static_cast<T*>(this))
        {
            instance.Reset();
            OnDestroySingleton();
        }
    }

private:
    static inline engine::Ref<T> instance;
};

// A scene component of which there is one per loaded scene, reached through Instance; it is only
// found, never created. A newcomer that wakes while another is registered takes its place
// without _Awake.
template <typename T> class SceneObjectInstance : public engine::Component
{
public:
    // The registered instance; when none is registered, the first active T of the loaded scenes,
    // which becomes the registered one; null when there is none.
    static T* Instance()
    {
        if (!_instance)
            _instance = engine::FindObjectOfType<T>();
        return _instance.Get();
    }
    static T* instance() { return Instance(); }
    static T* inst() { return Instance(); }

protected:
    virtual void _Awake() {}
    virtual void _OnDestroy() {}

    void Awake() override
    {
        T* self = static_cast<T*>(this);
        if (!_instance)
        {
            _instance = self;
            _Awake();
        }
        else if (_instance.Get() == self)
            _Awake();
        else
            _instance = self;
    }

    void OnDestroy() override
    {
        if (_instance.Get() == static_cast<T*>(this))
        {
            _instance.Reset();
            _OnDestroy();
        }
    }

private:
    static inline engine::Ref<T> _instance;
};

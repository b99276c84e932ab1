#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

// The base of the match panels: one static instance per panel type, absent until a panel of that
// type wakes and again once it is destroyed. Callers reach a panel only through Instance() and
// check it for null. Main thread only.
template <class T> class Ingame_Panel : public engine::Component
{
public:
    [[nodiscard]] static T* Instance() { return s_instance.Get(); }

    [[nodiscard]] bool IsOpened() const { return _isOpened; }
    virtual void openPopup() { _isOpened = true; }
    virtual void close() { _isOpened = false; }

protected:
    void Awake() override { s_instance = engine::Ref<T>(static_cast<T*>(this)); }
    void OnDestroy() override
    {
        if (s_instance.Get() == this)
            s_instance = engine::Ref<T>();
    }

private:
    static inline engine::Ref<T> s_instance;
    bool _isOpened = false;
};

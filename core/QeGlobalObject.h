#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"

#include <functional>

// The one scene object that lives for the whole run: it measures the real time between frames,
// drives the per-frame work of the managers that are not scene objects (through ordered frame
// hooks: the screen manager first, then the tutorial manager), and hosts the routines and child
// objects of plain singletons, which therefore run across scene loads.
//
// The first instance to start registers itself and is kept across loads; a copy placed in a
// later scene destroys itself when it starts. Instance is null before that first start.
class QeGlobalObject : public engine::Component
{
public:
    // Hook orders: lower runs first.
    static constexpr int kUIManagerOrder = 100;
    static constexpr int kTutorialManagerOrder = 200;

    static QeGlobalObject* Instance() { return _Instance.Get(); }
    // Real seconds between the last two frames (0 until the first frame is measured). Not
    // clamped: a stall shows in full.
    float p_deltaTime() const { return _deltaTime; }

    // Runs `hook` every frame on the registered instance, after the frame time is measured, in
    // ascending order (registration order within one order). The hook stays while the token lives.
    static engine::Subscription AddFrameHook(int order, std::function<void()> hook);
    static size_t FrameHookCount();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<QeGlobalObject> _Instance;
    float _startTime = 0.0f;
    float _deltaTime = 0.0f;
};

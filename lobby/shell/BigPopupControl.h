#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>

// The large lobby popup panel. This form counts the closes asked of it.
class BigPopupControl : public engine::Component
{
public:
    [[nodiscard]] static BigPopupControl* Instance() { return s_instance.Get(); }
    void close() { ++_closeCount; }
    [[nodiscard]] int32_t p_closeCount() const { return _closeCount; }

protected:
    void Awake() override { s_instance = engine::Ref<BigPopupControl>(this); }

private:
    static inline engine::Ref<BigPopupControl> s_instance;
    int32_t _closeCount = 0;
};

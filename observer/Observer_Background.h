#pragma once

#include "engine/runtime/Component.h"

#include <cstdint>

// The observer screen's background picture. This form keeps the tint it was last given; the
// newest one woken is the instance, none outside the observer screen. Main thread only.
class Observer_Background : public engine::Component
{
public:
    [[nodiscard]] static Observer_Background* Instance();

    // Tints the background grey (the end of the watched match).
    void SetColorDark() { ++_darkCount; }
    [[nodiscard]] int32_t p_darkCount() const { return _darkCount; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int32_t _darkCount = 0;
};

#include "engine/runtime/Time.h"
#include "match/hud/Ingame_Basic.h"

#include <algorithm>
#include <cmath>

namespace
{

// The share of the lag still to cover, 1 at the change and 0 once kHealthEffectSeconds passed.
float RemainingShare(double since)
{
    const double elapsed = engine::Time::GameTime() - since;
    if (elapsed >= Ingame_Basic::kHealthEffectSeconds)
        return 0.0f;
    return 1.0f - static_cast<float>(elapsed) / Ingame_Basic::kHealthEffectSeconds;
}

} // namespace

void Ingame_Basic::SetHealth(float current, float max)
{
    // The lagging bar goes on from where it is now, so a second change while it moves does not jump.
    const float lagNow = _healthFill + (_lagFrom - _healthFill) * RemainingShare(_lagStart);
    _lagFrom = lagNow;
    _healthFill = max > 0.0f ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f;
    _lagStart = engine::Time::GameTime();
}

float Ingame_Basic::GetHealthEffectProgress() const
{
    return std::fabs(_lagFrom - _healthFill) * RemainingShare(_lagStart);
}

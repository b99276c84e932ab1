#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/Color.h"
#include "engine/vn/Command.h"

#include <string>
#include <vector>

namespace engine::vn
{
class Actor;
}

namespace Quillmere::Commands
{

// The base of the game's commands that act on the stage's actors: a duration, a tint and a
// closing delay in whole seconds.
class QeActorCommand : public engine::vn::Command
{
public:
    engine::vn::NumberParameter time{this, "time", "time", false, 0.0};
    engine::vn::TextParameter tint{this, "tint", "tint", false};
    engine::vn::NumberParameter delay{this, "delay", "delay", false, 0.0};

    // Waits `delay` in whole seconds of real time.
    engine::Routine ExecuteAsync() override;

    // The tint as an HTML colour; grey when empty or unreadable (logged).
    engine::Color GetTintColor() const;
    int GetMilSecondsDelay() const;
    // The actors whose id matches one of the ids (ignoring letter case), in the actors' order.
    // Missing ids trace "searchList is Null" and give none.
    static std::vector<engine::vn::Actor*> GetActorList(const std::vector<engine::vn::Actor*>& actors,
                                                        const std::vector<std::string>* ids);
    // The actor's rotation (Euler degrees) plus (x, y, z).
    static engine::Vector3 GetAddRotation(float x, float y, float z, const engine::vn::Actor& from);
};

} // namespace Quillmere::Commands

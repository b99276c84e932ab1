/*
 * Supplies what the actor commands share: a closing wait, a tint read from text, picking actors by
 * id and adding to a rotation. Derived commands call these helpers from their own ExecuteAsync,
 * and the picking is static so that commands outside the family can use it.
 */
#include "story/commands/QeActorCommand.h"

#include "core/QeLogger.h"
#include "engine/text/AsciiText.h"
#include "engine/text/ColorText.h"
#include "engine/vn/Actor.h"
#include "story/commands/QeCommandWaits.h"

namespace Quillmere::Commands
{

engine::Routine QeActorCommand::ExecuteAsync()
{
    co_await WaitWholeSeconds(delay.Get());
}

engine::Color QeActorCommand::GetTintColor() const
{
    const std::string text = tint.Get();
    if (text.empty())
        return engine::Color::Grey();
    if (auto parsed = engine::ParseHtmlColor(text))
        return engine::Color::FromRgba32(*parsed);
    QeLogger::LogWarning("[QeIlvenneActorCommand.GetTintColor] Color Miss || RGBA = " + text);
    return engine::Color::Grey();
}

int QeActorCommand::GetMilSecondsDelay() const
{
    return Quillmere::Commands::GetMilSecondsDelay(delay.Get());
}

std::vector<engine::vn::Actor*> QeActorCommand::GetActorList(const std::vector<engine::vn::Actor*>& actors,
                                                             const std::vector<std::string>* ids)
{
    std::vector<engine::vn::Actor*> picked;
    // Null means the list was not given; an empty list also picks nothing, but without the trace.
    if (ids == nullptr)
    {
        QeLogger::SimpleTrace("searchList is Null");
        return picked;
    }
    for (engine::vn::Actor* actor : actors)
        for (const std::string& id : *ids)
            if (engine::EqualsIgnoreAsciiCase(actor->Id(), id))
            {
                picked.push_back(actor);
                // Stops at the first matching id, so an actor named twice is picked once.
                break;
            }
    return picked;
}

engine::Vector3 QeActorCommand::GetAddRotation(float x, float y, float z, const engine::vn::Actor& from)
{
    const engine::Vector3& r = from.Rotation();
    // The sums are not wrapped: 350 plus 20 gives 370, not 10.
    return {r.x + x, r.y + y, r.z + z};
}

} // namespace Quillmere::Commands

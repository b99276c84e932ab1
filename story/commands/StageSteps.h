#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Color.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::vn
{
class Actor;
class ActorManager;
} // namespace engine::vn

// What the stage commands of the story scripts share: picking actors, running changes together,
// reading colours and turning scene positions into world positions. Main thread only; the actor
// pointers handed out are valid within the frame they were taken in.
namespace Quillmere::Commands
{

// Actors kept across the waits of a command: an actor taken off the stage meanwhile reads as
// disposed, and its changes end at once.
using HeldActors = std::vector<std::shared_ptr<engine::vn::Actor>>;
HeldActors Hold(const std::vector<engine::vn::Actor*>& actors);

// Every actor of the manager, in its order; none for a missing manager.
std::vector<engine::vn::Actor*> ActorsOf(const engine::vn::ActorManager* manager);
// The actors of the manager that are visible now.
std::vector<engine::vn::Actor*> VisibleActorsOf(const engine::vn::ActorManager* manager);
// The actors of the manager whose id is `id`, ignoring letter case, visible or not.
std::vector<engine::vn::Actor*> ActorsWithId(const engine::vn::ActorManager* manager, std::string_view id);

// Starts every change at the same moment and ends when the slowest has ended.
engine::Routine RunTogether(std::vector<engine::Routine> changes);
// The same for a few groups of changes written out (a braced list does not survive in a
// coroutine frame with every compiler).
template <class... Routines> engine::Routine RunGroupsTogether(Routines... groups)
{
    std::vector<engine::Routine> changes;
    changes.reserve(sizeof...(groups));
    (changes.push_back(std::move(groups)), ...);
    return RunTogether(std::move(changes));
}

// A duration as the stage takes it: a negative one counts as none.
double NonNegative(double seconds);

// An HTML colour ("#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name); an empty text gives
// `whenEmpty`, an unreadable one logs `missLog` and gives `whenUnreadable`.
engine::Color ReadHtmlTint(const std::string& text, engine::Color whenEmpty, engine::Color whenUnreadable,
                           const std::string& missLog);

// The area the story camera shows, in world units.
engine::Vector2 StageReferenceSize();
// A point given as fractions of the shown area ((0, 0) bottom left, (1, 1) top right) in world
// units, whose origin is the centre.
engine::Vector2 SceneToWorldSpace(engine::Vector2 fraction);
// A world point as scene percent ((0, 0) bottom left, (100, 100) top right).
engine::Vector2 WorldSpaceToScene(engine::Vector2 world);
// One axis of a scene percent list: the world coordinate of item `axis` when the list gives it,
// else world 0 (the centre of the view).
float WorldAxisOf(const std::vector<std::optional<double>>& scenePercent, int axis);

} // namespace Quillmere::Commands

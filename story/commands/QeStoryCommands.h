#pragma once

namespace engine::vn
{
class CommandRegistry;
}

namespace Quillmere::Commands
{

// Registers the game's story commands with the engine: the actor commands ("rescaling",
// "rotationMove", "showCharacters"), the control commands ("endStory", "returnPass",
// "QeIlvenneEndScript", "activeAuto", "activeSkipButton", "eventLog", "showNickChange"), the
// actor-command base by its class name, and the sound and stage commands (StageCommands.h).
void RegisterStoryCommands(engine::vn::CommandRegistry& registry);

} // namespace Quillmere::Commands

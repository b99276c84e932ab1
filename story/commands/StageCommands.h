#pragma once

namespace engine::vn
{
class CommandRegistry;
}

// The registrations of the story scripts' sound and stage commands, each with its base classes
// under their class names.
namespace Quillmere::Commands
{

// "playBgmSound", "stopBgmSound", "playSound", "stopSound", "playVoiceSound" and their "_" twins.
void RegisterSoundCommands(engine::vn::CommandRegistry& registry);
// "focus", "focusNone" and their "_" twins.
void RegisterFocusCommands(engine::vn::CommandRegistry& registry);
// "monologue" and "_monologue".
void RegisterMonologueCommands(engine::vn::CommandRegistry& registry);
// "fadeEffect", "siren" and their "_" twins.
void RegisterFadeAndSirenCommands(engine::vn::CommandRegistry& registry);
// "cameraEffect", "cutsceneEffect", "activeBack", "eyeBlink" and the background-move base.
void RegisterCameraCommands(engine::vn::CommandRegistry& registry);
// "playCustomEffect", "prefabs" and "stopCustomEffect".
void RegisterPlacedPropCommands(engine::vn::CommandRegistry& registry);

} // namespace Quillmere::Commands

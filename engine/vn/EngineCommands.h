#pragma once

#include "engine/math/Vector3.h"
#include "engine/vn/Command.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::vn
{

struct EngineConfiguration;

// The engine's own commands, only what our scripts need:
//   @char Id.Appearance [visible:false] [pos:x,y] [look:left|right|center] [time:s]
//   @hideChar Id [time:s]
//   @back Appearance [id:MainBackground] [visible:false] [time:s]
//   @print "text" [author:Id] [printer:Id]     (what a text line "Id: text" or "text" runs)
//   @hidePrinter [printer:Id] [time:s]
// Positions are percent of the reference size, (0, 0) bottom left and (100, 100) top right.
void RegisterEngineCommands(CommandRegistry& registry);
// The engine's own actor implementations: "PlainTextPrinter" for printers.
void RegisterEngineActors(EngineConfiguration& configuration);
// The print command of a text line ("Id: text" names its author).
std::unique_ptr<Command> MakePrintCommand(std::string_view line, const std::string& scriptName,
                                          int lineNumber);

// Runs the routines at once on the engine host and waits for all of them.
Routine WaitForAll(std::vector<Routine> routines);

// A scene position from percent of the reference size.
Vector3 ScenePositionFromPercent(float x, float y);

class PrintText : public Command
{
public:
    TextParameter Text{this, "Text", "", true};
    TextParameter AuthorId{this, "AuthorId", "author", false};
    TextParameter PrinterId{this, "PrinterId", "printer", false};
    Routine ExecuteAsync() override;
};

} // namespace engine::vn

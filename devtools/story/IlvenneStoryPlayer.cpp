/*
 * Plays a visual-novel script for the episode tool and, apart from that, rebuilds a translated
 * script text from two sources. The play routine takes language and localisation from the tool,
 * may merge one downloaded text table, starts the engine and fetches its state manager and script
 * player. It then loads the script and hands it to that player at the end of a state reset. Each
 * stage uses what the stage before it stored in the members, so their order matters. The static
 * text helper shares none of this state.
 */
#include "devtools/story/IlvenneStoryPlayer.h"

#include "core/QeLogger.h"
#include "core/TessFileHandler.h"
#include "data/text/LocalizationDB.h"
#include "devtools/story/IlvenneStoryTool.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Files.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Script.h"
#include "engine/vn/Services.h"
#include "resources/QeResourceManager.h"

#include <sstream>
#include <vector>

namespace
{

// Splits at line feeds: "a\n\nb" gives three lines with an empty one in the middle, while the line
// feed at the end of "a\n" adds no further line. Empty text gives no lines at all.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        // Text with CR LF endings would otherwise keep the CR, and a blank line would not count as
        // empty.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Writes the queued command and comment lines in their order.
void AllFormDeququ(std::vector<std::string>& queue, std::vector<std::string>& writer)
{
    for (std::string& line : queue)
        writer.push_back(std::move(line));
    // The moved-from strings are still in the queue; without the clear, the next call would write
    // them again.
    queue.clear();
}

} // namespace

void IlvenneStoryPlayer::ReadProperties(const engine::PropertyReader& read)
{
    read.String("scriptAsset", _scriptAsset);
}

void IlvenneStoryPlayer::PlayScript()
{
    (void)StartRoutine(ScriptPlay());
}

engine::Routine IlvenneStoryPlayer::ScriptPlay()
{
    QeLogger::Log("[IlvenneStoryPlayer.PlayScript] QuilScript Play Start");
    IlvenneStoryTool* tool = IlvenneStoryTool::inst();
    LocalizationDB::SetLanguage(tool->Language);

    const std::string folder = engine::Services::Folders()->PersistentDataPath() + "/assetbundles";
    if (tool->useLocalization && engine::Files::IsDirectory(folder))
    {
        engine::Result<std::vector<std::string>> found = engine::Files::List(folder, "L10n_*");
        // Only a single downloaded table is merged: two would leave it open which one holds.
        if (found.HasValue() && found.Value().size() == 1)
        {
            // The listing gives bare names, so the folder is put in front of the name again.
            engine::Result<std::string> text =
                TessFileHandler::ReadFile(folder + "/" + found.Value().front());
            // A failed read is only logged and an empty file is passed over; in both cases the
            // script still plays, without the table.
            if (!text.HasValue())
                QeLogger::LogError("[IlvenneStoryPlayer] " + text.ErrorMessage());
            else if (!text.Value().empty())
            {
                LocalizationDB::Merge(text.Value());
                // Gives up one frame at a time until the merge has ended, so the engine does not
                // start on a half-merged table.
                while (LocalizationDB::isMerging)
                    co_await engine::NextFrame{};
            }
        }
    }

    InitQuilNovel();
    // Looked up after the initialisation call. Without a state manager StartIlvenneStory plays
    // nothing; a missing script player shows up as "null" in the log.
    stateManager = engine::vn::Engine::GetService<engine::vn::StateManager>();
    scriptPlayer = engine::vn::Engine::GetService<engine::vn::ScriptPlayer>();
    QeLogger::Log(std::string("[IlvenneStoryPlayer.PlayScript] QuilScript Engine Init : ") +
                  (scriptPlayer ? "ScriptPlayer" : "null"));
    co_await StartIlvenneStory();
}

void IlvenneStoryPlayer::InitQuilNovel()
{
    QeLogger::Log("[IlvenneStoryPlayer.InitQuilNovel] Init!!!");
    (void)engine::vn::Engine::InitializeAsync();
}

engine::Routine IlvenneStoryPlayer::StartIlvenneStory()
{
    if (auto* variables = engine::vn::Engine::GetService<engine::vn::CustomVariableManager>())
        variables->ResetLocalVariables();
    // A script that is already held is played again without loading. After a failed load it stays
    // null, so the next play tries again.
    if (!script && !_scriptAsset.empty())
    {
        const std::shared_ptr<engine::Asset> asset =
            QeResourceManager::Instance().Load(_scriptAsset, QeE_PRELOAD_TYPE::None, false);
        // The cast gives null both for a missing asset and for one that is not text, so both end
        // in the same log line.
        if (auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset))
            script = engine::vn::Script::FromText(_scriptAsset, text->Text());
        else
            QeLogger::LogError("[IlvenneStoryPlayer] no script " + _scriptAsset);
    }
    engine::vn::StateManager* state = stateManager.Get();
    if (!script || state == nullptr)
        co_return;
    // The callback gets its own share of the script and its own reference to the player, so it
    // reads no member of this object when the reset calls it.
    const std::shared_ptr<engine::vn::Script> played = script;
    const engine::Ref<engine::vn::ScriptPlayer> player = scriptPlayer;
    co_await state->ResetStateAsync(
        [played, player]
        {
            if (engine::vn::ScriptPlayer* target = player.Get())
                target->PreloadAndPlay(played, 0);
        });
}

std::optional<std::string> IlvenneStoryPlayer::ReformScriptLocalization(const std::string& origin,
                                                                        const std::string& form)
{
    const std::vector<std::string> originLines = Lines(origin);
    const std::vector<std::string> formLines = Lines(form);
    std::vector<std::string> queue;
    std::vector<std::string> result;
    size_t next = 0;
    // With the form "@bg", "Hi", ";note", "Bye" and the origin "A", "B", the result is "@bg", "A",
    // ";note", "B". With only "A" in the origin, the last line becomes empty.
    for (const std::string& line : formLines)
    {
        // The empty test guards front(). It also makes a blank form line count as text: it uses up
        // one origin line, so the origin needs its blank lines in the same places.
        if (!line.empty() && (line.front() == '@' || line.front() == ';'))
        {
            queue.push_back(line);
            continue;
        }
        // The waiting commands go out before the text line that follows them, which keeps the
        // form's order.
        AllFormDeququ(queue, result);
        result.push_back(next < originLines.size() ? originLines[next] : std::string());
        ++next;
    }
    // Commands after the last text line are still queued here and would be lost without this call.
    AllFormDeququ(queue, result);
    for (size_t i = 0; i < formLines.size(); ++i)
        if (i >= result.size() && !formLines[i].empty())
        {
            QeLogger::LogError(
                "[IlvenneStoryManager.ReformScriptLocalization] formScript and reformScript is Not "
                "Matched Line. Start Engine Destroy and Return Lobby Scene");
            return std::nullopt;
        }
    std::string text;
    for (size_t i = 0; i < result.size(); ++i)
    {
        // Line feeds go between lines only, so the result does not end with one added here.
        if (i > 0)
            text += "\n";
        text += result[i];
    }
    return text;
}

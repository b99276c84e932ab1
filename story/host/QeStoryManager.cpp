/*
 * Builds a playable script from two sources, the form with its commands and the localised body
 * with its spoken lines, and hands it to QeQuillmereManager. StartStory binds the descriptor and
 * the callback, LoadQuilScript merges the texts and StartScript passes the result on. The end
 * callback is reached from FinishStory and also from the failure path, ReturnPreviousTask.
 */
#include "story/host/QeStoryManager.h"

#include "core/QeLogger.h"
#include "engine/text/AsciiText.h"
#include "engine/vn/Script.h"
#include "resources/QeResourceManager.h"
#include "story/QeQuillmereManager.h"

#include <deque>

namespace
{

// The search goes on behind the inserted text, so a replacement is not itself replaced. The
// searched text must not be empty: it would match at every position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Writes the waiting lines in order and leaves the queue empty. The queue holds views, so the
// form's text must outlive it.
void AllFormDequeue(std::deque<std::string_view>& queue, std::string& writer)
{
    while (!queue.empty())
    {
        writer.append(queue.front());
        writer.push_back('\n');
        queue.pop_front();
    }
}

} // namespace

void QeStoryManagerBase::Init()
{
    _script.reset();
    _endStoryCallback = nullptr;
    _variables.clear();
    _isEndDestroy = true;
}

void QeStoryManagerBase::StartStory(std::shared_ptr<QeStoryInformationInterface> storyInfo,
                                    std::function<void()> endCallback, bool isEndDestroy,
                                    QeStoryVariables variables)
{
    // Reset first, then bind: Init would wipe the new callback and variables if it ran after them.
    Init();
    // The callback has to be in place before LoadQuilScript, whose failure path already calls it.
    _endStoryCallback = std::move(endCallback);
    _isEndDestroy = isEndDestroy;
    _variables = std::move(variables);
    _storyInfo = std::move(storyInfo);
    LoadQuilScript();
    // Even without a script: the host then brings the engine up and plays nothing.
    StartScript();
}

bool QeStoryManagerBase::LoadQuilScript()
{
    const std::string name = _storyInfo ? _storyInfo->GetScriptName() : std::string();
    std::shared_ptr<engine::TextAsset> form = QeResourceManager::Instance().LoadQuilScript(name);
    if (!form)
    {
        QeLogger::LogError("[QeStoryManager.LoadQuilScript] QuilScript is Null");
        ReturnPreviousTask();
        return false;
    }
    std::string body = GetBodyText();
    // The body carries line breaks as a backslash and a letter; they must become real ones before
    // the body is split into lines.
    ReplaceAll(body, "\\r", "\r");
    ReplaceAll(body, "\\n", "\n");
    if (body.empty())
    {
        QeLogger::LogError("[QeStoryManager.LoadQuilScript] the body of " + name + " is empty");
        ReturnPreviousTask();
        return false;
    }
    std::string merged = ReformScriptLocalization(body, form->Text());
    std::string scriptName = form->Name();
    // Cuts at the last dot only: "intro.quil" becomes "intro", while "a.b.quil" becomes "a.b".
    if (size_t dot = scriptName.rfind('.'); dot != std::string::npos)
        scriptName.resize(dot);
    _script = engine::vn::Script::FromText(scriptName, merged);
    return true;
}

std::string QeStoryManagerBase::ReformScriptLocalization(std::string_view body, std::string_view form)
{
    const std::vector<std::string_view> formLines = engine::SplitLines(form);
    const std::vector<std::string_view> bodyLines = engine::SplitLines(body);
    std::deque<std::string_view> queue;
    std::string writer;
    size_t nextBody = 0;
    for (std::string_view line : formLines)
    {
        // The emptiness test guards front(). A blank form line is therefore no command line and
        // uses up a body line.
        if (!line.empty() && (line.front() == '@' || line.front() == ';'))
        {
            queue.push_back(line);
            continue;
        }
        // For the form "@a", "x", ";b", "y" and the body "Hi", the result is "@a", "Hi", ";b" and
        // an empty line. Body lines beyond the form's text lines are dropped.
        AllFormDequeue(queue, writer);
        if (nextBody < bodyLines.size())
            writer.append(bodyLines[nextBody++]);
        writer.push_back('\n');
    }
    // Commands after the last text line are still queued here and would be lost without this call.
    AllFormDequeue(queue, writer);
    return writer;
}

void QeStoryManagerBase::StartScript()
{
    const QeE_StoryType type = _storyInfo ? _storyInfo->GetStoryType() : QeE_StoryType::NONE;
    QeQuillmereManager::Instance().StartStory(_script, type, Self(), _endStoryCallback, _isEndDestroy,
                                              _variables);
}

void QeStoryManagerBase::ReturnPreviousTask()
{
    QeLogger::Log("[QeStoryManager.ReturnPreviousTask] Tutorial Story start Failed. Skip Story and Next "
                  "Tutorial Step.");
    QeQuillmereManager::Instance().DestroyQuillmereEngine();
    CallEndStoryCallback();
}

void QeStoryManagerBase::FinishStory()
{
    CallEndStoryCallback();
}

void QeStoryManagerBase::CallEndStoryCallback()
{
    if (_endStoryCallback)
    {
        // The callback may start the next story on this manager, which replaces the callback.
        std::function<void()> callback = _endStoryCallback;
        // Running the copy matters because replacing the member during the call would otherwise
        // destroy the function being run.
        callback();
    }
}

std::string QeStoryManagerBase::GetScriptName() const
{
    return _storyInfo ? _storyInfo->GetScriptName() : std::string();
}

std::string QeStoryManagerBase::GetBodyText() const
{
    return _storyInfo ? _storyInfo->GetBodyText() : std::string();
}

/*
 * Runs the client from text commands and prints what its screen shows. BeginFrame is the hub: it
 * prints the picture when the UI's signature changes, checks the --until scene, finishes a press
 * begun earlier, tests the awaited condition and then runs at most one queued line. Commands do
 * not block; they leave a release, an awaited condition or a later command frame in the members,
 * and following frames act on it. A refused command prints an error and the run goes on, while a
 * timeout ends it through Finish. LineReader reads lines on its own thread and hands them to a
 * callback.
 */
#include "app/ClientFrontEnd.h"

#include "app/ObjectPaths.h"
#include "app/SceneNames.h"
#include "app/SettledWatch.h"
#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeLogger.h"
#include "core/SceneReadiness.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Files.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"
#include "engine/render/ImageEncoder.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasDump.h"
#include "engine/ui/canvas/CanvasPointer.h"
#include "engine/ui/canvas/InputField.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Services.h"
#include "engine/vn/StageDump.h"
#include "startup/steps/StartStepEvents.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUITabButton.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <poll.h>
#include <set>
#include <unistd.h>

namespace
{
// A negative index means that no scene is active. An index the enum has no name for still gives a
// usable text: 42 without a name reads "scene 42".
std::string SceneText(int index)
{
    if (index < 0)
        return "no scene";
    const auto name = engine::Enum<QeE_GAMESCENE_TYPE>::NameOf(static_cast<QeE_GAMESCENE_TYPE>(index));
    return name ? std::string(*name) : "scene " + std::to_string(index);
}

// %g drops trailing zeros, so 30.0 prints as "30" and 2.5 as "2.5". It keeps six significant
// digits at most, which fits the buffer for every double.
std::string FormatSeconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// The scenes "until" and --until know by their short names.
constexpr std::string_view kSceneNames = "start, lobby, ingame, observer, story, ilvenne, prologue";

// The first word of `rest` (split at spaces), removed from it.
std::string_view NextWord(std::string_view& rest)
{
    // Leading spaces are skipped, but after the word just one space is removed. From "type A/B
    // hi" the calls give "type", then "A/B", and leave " hi", so typed text keeps its own leading
    // spaces. The words are views into the caller's line, which must outlive them.
    const size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos)
    {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    const size_t end = rest.find(' ');
    const std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return word;
}

// The word of `line` at `index` (from 0), empty past its end.
std::string_view NthWord(std::string_view line, size_t index)
{
    // `line` is a copy of the caller's view, so cutting words off it leaves the caller's text
    // alone. For "until shown PATH", index 1 gives "shown", which is how Until finds the kinds in
    // the command table.
    std::string_view word = NextWord(line);
    for (size_t i = 0; i < index; ++i)
        word = NextWord(line);
    return word;
}

// A '#' starts a comment only as the first character after blanks; further along the line it
// belongs to the command, as in a path that contains one.
bool IsBlankOrComment(std::string_view line)
{
    const size_t start = line.find_first_not_of(" \t");
    return start == std::string_view::npos || line[start] == '#';
}

// The cast asks each component whether it implements the handler interface, so a new handler class
// counts without being listed here. Whether the component is enabled is not looked at.
bool HasEventHandler(const engine::SceneObject& object)
{
    for (engine::Component* component : object.GetComponents<engine::Component>())
    {
        if (dynamic_cast<engine::ui::IUIEventHandler*>(component) != nullptr)
            return true;
    }
    return false;
}

// The objects a tap at their collider's centre would reach, by path, each once.
std::vector<std::string> TappablePaths()
{
    // The set sorts the paths as well as dropping repeats. UiSignature compares this list from
    // frame to frame, so an order that depended on how the colliders were found would show up as a
    // changed screen.
    std::set<std::string> paths;
    for (engine::ui::UIBoxCollider* collider : engine::ui::UIBoxCollider::ActiveColliders())
    {
        engine::SceneObject* object = collider->Owner();
        if (!HasEventHandler(*object))
            continue;
        // The ray has to come back with this very object. One that lies under a dialog, or whose
        // centre no UI camera shows, is left out although its collider is active.
        const auto point = engine::ui::UICamera::ScreenPointOf(*object);
        if (point && engine::ui::UICamera::Raycast(*point) == object)
            paths.insert(engine::ui::ObjectPath(*object));
    }
    // The story screen's buttons and inputs stand on canvases.
    for (engine::SceneObject* object : engine::ui::canvas::CanvasPointer::ReachableHandlers())
        paths.insert(engine::ui::ObjectPath(*object));
    return {paths.begin(), paths.end()};
}

// Whether a tap at the object's collider centre would reach it (as TappablePaths lists it).
bool ReachedByTap(engine::SceneObject& object)
{
    // Canvas objects are answered first because they are reached through the canvases' pointer and
    // need no box collider, which the checks below insist on.
    if (engine::ui::canvas::CanvasPointer::IsReachable(object))
        return true;
    if (!object.ActiveInHierarchy() || !HasEventHandler(object))
        return false;
    auto* collider = object.GetComponent<engine::ui::UIBoxCollider>();
    if (collider == nullptr || !collider->IsActiveAndEnabled())
        return false;
    const auto point = engine::ui::UICamera::ScreenPointOf(object);
    if (!point || engine::ui::UICamera::Raycast(*point) != &object)
        return false;
    // The game's buttons drop a click that follows the last one too soon (a double tap): such a
    // tap would reach the object and do nothing.
    for (const QeUIButton* button : object.GetComponents<QeUIButton>())
        if (!button->TakesClickNow())
            return false;
    // These two loops make "until tappable" stricter than the picture's "tap" lines: just after a
    // click a button can still be listed there while this answers false, and the wait goes on
    // until the button takes clicks again.
    for (const QeUITabButton* tab : object.GetComponents<QeUITabButton>())
        if (!tab->TakesClickNow())
            return false;
    return true;
}
} // namespace

namespace
{
// The story printer whose object is `object` or holds it (its "Continue"), or null: a printer
// shows by its own visibility, not by its object's.
const engine::vn::TextPrinterActor* StoryPrinterAt(const engine::SceneObject& object)
{
    const auto* printers = engine::vn::Engine::GetService<engine::vn::TextPrinterManager>();
    if (printers == nullptr)
        return nullptr;
    // The match is the printer's own object or a direct child of it; an object two levels down
    // finds no printer. The null check on `own` also keeps a root object, whose parent is null,
    // from matching a printer that has no object.
    for (const engine::vn::Actor* actor : printers->GetAllActors())
    {
        const auto* printer = dynamic_cast<const engine::vn::TextPrinterActor*>(actor);
        const engine::SceneObject* own = printer != nullptr ? printer->GameObject() : nullptr;
        if (own != nullptr && (own == &object || own == object.Parent()))
            return printer;
    }
    return nullptr;
}

// Active in the hierarchy, and drawn when it is a widget: what the picture would show of it. A
// story printer and its continue object show while the printer does.
bool IsShown(const std::string& path)
{
    engine::SceneObject* object = FindObjectByPath(path);
    if (object == nullptr || !object->ActiveInHierarchy())
        return false;
    // The kinds are asked in turn: a story printer answers for itself, then a canvas element, and
    // an object that is neither goes on to the widget test. An active object without a widget,
    // such as a plain grouping node, counts as shown.
    if (const engine::vn::TextPrinterActor* printer = StoryPrinterAt(*object))
        return printer->IsVisible();
    if (const std::optional<bool> shown = engine::ui::canvas::IsCanvasElementShown(*object))
        return *shown;
    const auto* widget = object->GetComponent<engine::ui::UIWidget>();
    return widget == nullptr || widget->IsVisible();
}

// Looks the path up afresh on every call. A wait can therefore start before the object exists, and
// it keeps no pointer to one that is destroyed and built again meanwhile.
bool IsTappable(const std::string& path)
{
    engine::SceneObject* object = FindObjectByPath(path);
    return object != nullptr && ReachedByTap(*object);
}

// Whether a label at the path, or one below it, is shown and prints `text` (its line breaks read
// as spaces): a list's lines or a page's title can be waited for by their parent.
// What the shown labels at PATH and below it print, one line each (line breaks read as spaces),
// or none when nothing there is shown.
std::optional<std::vector<std::string>> ShownLines(const std::string& path)
{
    engine::SceneObject* object = FindObjectByPath(path);
    if (object == nullptr || !object->ActiveInHierarchy())
        return std::nullopt;
    std::vector<std::string> lines;
    // A story printer prints what it has revealed so far.
    if (const engine::vn::TextPrinterActor* printer = StoryPrinterAt(*object))
    {
        if (!printer->IsVisible())
            return std::nullopt;
        lines.push_back(printer->RevealedText());
        return lines;
    }
    // Canvas lines come first and the labels' lines are added after them, so an object with both
    // kinds below it gives one joined list.
    if (auto canvasLines = engine::ui::canvas::CanvasShownLines(*object))
        lines = std::move(*canvasLines);
    for (const engine::ui::UILabel* label : object->GetComponentsInChildren<engine::ui::UILabel>())
    {
        if (!label->IsVisible())
            continue;
        // A command is a single line and cannot contain a line break, so a label that wraps as
        // "Daily\nReward" could not be matched as "Daily Reward" without this replacement.
        std::string printed = label->PrintedText();
        std::replace(printed.begin(), printed.end(), '\n', ' ');
        lines.push_back(std::move(printed));
    }
    // An empty list is turned into "none", so callers have one case to test for nothing shown, and
    // a list that is returned has at least one line.
    if (lines.empty())
        return std::nullopt;
    return lines;
}

// A case-sensitive search for part of a line: "Lv. 1" is also found in "Lv. 12". The text has to
// stand within one label, since the lines are searched one by one and not joined.
bool ShowsText(const std::string& path, const std::string& text)
{
    const auto lines = ShownLines(path);
    return lines &&
           std::any_of(lines->begin(), lines->end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}
} // namespace

// The step handler captures `this`, so the front end has to stay at its address for as long as the
// subscription in `_steps` can call it. Step lines are printed when the event is raised, not in
// BeginFrame's turn, and may therefore appear between the lines of a command's output.
ClientFrontEnd::ClientFrontEnd(FrontEndOptions options, FrontEndOutput output)
    : _options(std::move(options)), _output(std::move(output))
{
    _steps = StartStepEvents::Subscribe(
        [this](const StartStepEvent& event)
        { Out("step " + event.step + (event.phase == StartStepPhase::Started ? " started" : " ended")); });
}

ClientFrontEnd::~ClientFrontEnd() = default;

// Lines are split at '\n' alone, so input with "\r\n" ends leaves a '\r' here; kept, it would
// become part of the last word, and "tap A/B\r" would look for an object of that name. The queue
// is used without a lock here and in BeginFrame, so both belong on the same thread, and lines read
// by a LineReader must be handed over to it first.
void ClientFrontEnd::PushLine(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    _lines.push_back(std::move(line));
}

// Only notes that no more lines will come. What is queued still runs, and BeginFrame ends an
// interactive run once the queue is empty.
void ClientFrontEnd::EndInput()
{
    _inputEnded = true;
}

// `line` carries no line end; the default output adds it. The flush matters when standard output
// is a pipe, where text would otherwise sit in the buffer while a script at the other end waits
// for it.
void ClientFrontEnd::Out(std::string_view line) const
{
    if (_output.out)
        _output.out(line);
    else
    {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

// Adds the "error: " prefix for both kinds of output, so callers pass the bare message. Printing
// an error does not end the run or change its exit code; Finish does that.
void ClientFrontEnd::Error(std::string_view line) const
{
    const std::string text = "error: " + std::string(line);
    if (_output.error)
        _output.error(text);
    else
    {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
}

// The first code stays: after a timeout, a later call cannot turn the result into a success. The
// quit is a request, so the current frame goes on, and callers in BeginFrame return right after
// this.
void ClientFrontEnd::Finish(int code)
{
    if (_exitCode)
        return;
    _exitCode = code;
    engine::Runtime::Instance().RequestQuit();
}

// Without a call to Finish the run was ended from outside, by a frame limit or a closed window for
// example. That is a success unless an --until scene was asked for and not reached.
int ClientFrontEnd::ExitCode() const
{
    if (_exitCode)
        return *_exitCode;
    return _options.untilScene && !_untilReached ? kExitQuitEarly : kExitOk;
}

// Covers the active panels and the tappable paths, and nothing else. A label that counts down or a
// sprite that changes does not alter it, which keeps BeginFrame from printing a picture every
// frame; "dump" shows such changes on request. Panels keep the order of ActivePanels, so a change
// in that order counts as a new screen too.
std::string ClientFrontEnd::UiSignature() const
{
    std::string signature;
    for (engine::ui::UIPanel* panel : engine::ui::UIPanel::ActivePanels())
        signature += "panel " + engine::ui::ObjectPath(*panel->Owner()) + "\n";
    for (const std::string& path : TappablePaths())
        signature += "tap " + path + "\n";
    return signature;
}

namespace
{
// Which state each animator of the UI plays ("animator PATH state NAME"), in path order: what a
// film or a door is showing has no widget of its own to tell it.
std::string AnimatorStates()
{
    // Sorted before joining, so that two pictures of the same screen compare equal whatever order
    // the search found the animators in. Animators outside a UI root, switched off or in no state
    // are left out.
    std::vector<std::string> lines;
    for (const engine::Animator* animator : engine::FindObjectsOfType<engine::Animator>())
    {
        engine::SceneObject* owner = animator->Owner();
        if (!animator->IsActiveAndEnabled() || engine::ui::UIRoot::Find(owner) == nullptr)
            continue;
        const std::string state = animator->CurrentState();
        if (!state.empty())
            lines.push_back("animator " + engine::ui::ObjectPath(*owner) + " state " + state + "\n");
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines)
        out += line;
    return out;
}
} // namespace

void ClientFrontEnd::Dump(bool withScreenRects)
{
    Out("screen at frame " + std::to_string(engine::Time::FrameCount()) + " in " +
        SceneText(engine::SceneManager::ActiveSceneIndex()));
    engine::ui::UIDumpOptions dump;
    dump.includeScreenRects = withScreenRects;
    std::string picture = engine::ui::DumpUI(dump);
    picture += engine::ui::canvas::DumpCanvases();
    // The story stage is no UI tree: its actors and printers are listed apart.
    picture += engine::vn::DumpStage();
    picture += AnimatorStates();
    for (const std::string& path : TappablePaths())
        picture += "tap " + path + "\n";
    // Out takes one line at a time, so the text is cut at its line breaks. A final break adds no
    // empty line because `start` then equals the size, and a last piece without a break is still
    // printed, since substr stops at the end.
    size_t start = 0;
    while (start < picture.size())
    {
        const size_t end = picture.find('\n', start);
        Out(std::string_view(picture).substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    ReportMissingPictures();
    if (!_options.shotsFolder)
        return;
    const long long frame = engine::Time::FrameCount();
    // Several pictures can be printed in one frame, for instance by a changed screen and then a
    // "dump". The first in frame 42 is named frame-000042.png, the second frame-000042-2.png, so
    // the later one does not overwrite the earlier. In a new frame the count starts again at 1.
    _shotsThisFrame = frame == _lastShotFrame ? _shotsThisFrame + 1 : 1;
    _lastShotFrame = frame;
    char name[64];
    std::snprintf(name, sizeof name, "frame-%06lld", frame);
    std::string file =
        std::string(name) + (_shotsThisFrame > 1 ? "-" + std::to_string(_shotsThisFrame) : "") + ".png";
    const std::string folder = *_options.shotsFolder;
    if (const engine::Result<void> made = engine::Files::CreateDirectories(folder); !made)
    {
        Error("--shots: the folder \"" + folder + "\" cannot be made: " + made.ErrorMessage());
        return;
    }
    if (const engine::Result<std::string> written = WriteShot(folder + "/" + file); !written)
        Error("--shots: " + written.ErrorMessage());
}

// Answers the picture's size as text, such as "1920x1080", which "shot" prints. Both ways to fail,
// encoding and writing, name the path, so callers only put the command or option in front.
engine::Result<std::string> ClientFrontEnd::WriteShot(const std::string& path) const
{
    const engine::Texture2D picture = engine::render::ScreenRenderer::Shared().Render();
    engine::Result<std::string> png = engine::render::ImageEncoder::EncodePng(picture);
    if (!png)
        return engine::Error("\"" + path + "\" cannot be written: " + png.ErrorMessage());
    if (const engine::Result<void> written = engine::Files::Write(path, png.Value()); !written)
        return engine::Error("\"" + path + "\" cannot be written: " + written.ErrorMessage());
    return std::to_string(picture.width) + "x" + std::to_string(picture.height);
}

void ClientFrontEnd::Shot(std::string_view path)
{
    // The whole rest of the line is the path, not just its next word, so a name with spaces works
    // without quotes: "shot my run/a.png" writes to "my run/a.png".
    const size_t first = path.find_first_not_of(' ');
    const size_t last = path.find_last_not_of(" \t");
    if (first == std::string_view::npos)
    {
        Error("shot needs the path of the PNG file to write");
        return;
    }
    const std::string file(path.substr(first, last - first + 1));
    if (const engine::Result<std::string> written = WriteShot(file); !written)
        Error("shot: " + written.ErrorMessage());
    else
        Out("shot " + file + " " + written.Value());
}

// Runs as part of Dump, so pictures are checked when the screen is printed and not in every frame.
// A sprite counts as missing when it names a picture but has no sprite data for it.
void ClientFrontEnd::ReportMissingPictures()
{
    for (engine::ui::UIPanel* panel : engine::ui::UIPanel::ActivePanels())
    {
        if (!panel->IsActiveAndEnabled())
            continue;
        for (engine::ui::UIWidget* widget : panel->Widgets())
        {
            auto* sprite = dynamic_cast<engine::ui::UISprite*>(widget);
            // A sprite without a name is one that code has not named yet: it is meant to be empty.
            if (sprite == nullptr || !sprite->IsActiveAndEnabled() || sprite->SpriteName().empty() ||
                sprite->GetSpriteData() != nullptr)
                continue;
            const std::string path = engine::ui::ObjectPath(*sprite->Owner());
            const std::string picture = sprite->AtlasName() + "/" + sprite->SpriteName();
            // The pair of path and picture is remembered for the life of the front end, so a gap
            // is logged once however often the screen is printed. The same picture missing at
            // another path is logged again.
            if (!_reportedPictures.insert(path + " " + picture).second)
                continue;
            QeLogger::LogWarning("[ClientFrontEnd] missing picture " + picture + " at " + path +
                                 (sprite->Atlas() == nullptr ? " (no such atlas)" : ""));
        }
    }
}

// The order of the steps is the contract. The picture comes first, so it shows what the last frame
// left; then the --until scene, an open press, the awaited condition and last a new command. A
// step that returns holds back those after it, which is how one command finishes before the next
// begins.
void ClientFrontEnd::BeginFrame()
{
    if (_exitCode)
        return;
    const double now = engine::Time::RealClockNow();
    // The --timeout for --until counts from the first frame seen here, on the real clock, so the
    // time spent on setting up before it is not included.
    if (!_started)
    {
        _started = true;
        _startTime = now;
    }
    const long long frame = engine::Time::FrameCount();
    const int scene = engine::SceneManager::ActiveSceneIndex();

    // What the previous frame left on the screen, before anything acts on it.
    std::string signature = UiSignature();
    // `_lastSignature` is unset at first, so the first frame prints a picture even when no panel
    // is active and the signature is empty.
    if (!_lastSignature || signature != *_lastSignature)
    {
        _lastSignature = std::move(signature);
        Dump();
    }

    if (_options.untilScene && !_untilReached)
    {
        // Reached is tested before the timeout, so a scene that becomes ready in the very frame
        // the limit passes still ends the run with success. Being active is not enough: the scene
        // must also report itself ready.
        if (scene == *_options.untilScene && SceneReadiness::IsReady(scene))
        {
            _untilReached = true;
            Out("reached " + SceneText(scene));
            Finish(kExitOk);
            return;
        }
        if (_options.timeoutSeconds && now - _startTime >= *_options.timeoutSeconds)
        {
            Error("timed out after " + FormatSeconds(*_options.timeoutSeconds) + " s waiting for " +
                  SceneText(*_options.untilScene));
            Finish(kExitTimeout);
            return;
        }
    }

    if (_release)
    {
        // A hold keeps its press down for its time on the run's clock, at least one frame.
        if (_holdUntil && (frame <= _holdFrame || engine::Time::GameTime() < *_holdUntil))
            return;
        // Cleared before the release runs, so that the next tap, whose release needs no waiting,
        // does not inherit the time of this hold.
        _holdUntil.reset();
        // The member is emptied before the call because a drag's step stores its successor in
        // `_release`; emptying it afterwards would drop the rest of the drag. Moving the function
        // into a local also keeps the running step alive while the member is assigned. A tap made
        // in frame 10 is released in frame 11, and the next command runs in frame 12.
        auto release = std::exchange(_release, nullptr);
        release();
        return;
    }
    if (_awaited)
    {
        // When the condition holds, control falls through, so the next command may run in this
        // same frame while the condition is still true. Otherwise the queue stands still.
        if (_awaited->met())
        {
            Out("reached " + _awaited->what);
            _awaited.reset();
        }
        else if (_options.timeoutSeconds && now - _awaited->start >= *_options.timeoutSeconds)
        {
            // `why` is optional; a "settled" wait supplies it to tell what was still unsettled,
            // and the other waits give their name alone.
            const std::string why = _awaited->why ? _awaited->why() : std::string();
            Error("timed out after " + FormatSeconds(*_options.timeoutSeconds) + " s waiting for " +
                  _awaited->what + (why.empty() ? "" : " (" + why + ")"));
            Finish(kExitTimeout);
            return;
        }
        else
            return;
    }
    if (frame < _nextCommandFrame)
        return;
    // Blank lines and comments take no turn.
    while (!_lines.empty() && IsBlankOrComment(_lines.front()))
        _lines.pop_front();
    if (!_lines.empty())
    {
        const std::string line = std::move(_lines.front());
        _lines.pop_front();
        // Set before the command runs, because Wait replaces it with a later frame. The other way
        // round, this line would cancel the wait.
        _nextCommandFrame = frame + 1;
        RunCommand(line);
        return;
    }
    // Gets here only with no press open, no condition awaited and no line left, so the last
    // command has had its full effect before the end of input ends the run. With an --until scene
    // still to come, the run goes on until it is reached or times out.
    if (_options.interactive && _inputEnded && !(_options.untilScene && !_untilReached))
        Finish(kExitOk);
}

// The one list of commands: RunCommand dispatches by it, the unknown command's error, the "help"
// command and varnholt --help list it, so that what the help says is what the front end takes.
const std::vector<ClientFrontEnd::CommandRow>& ClientFrontEnd::CommandTable()
{
    // A row with a null function is there for the help text and for Until, which takes the second
    // word of its usage as a kind to wait for. Such a row needs a branch in Until as well. The
    // table is built once, on the first call, and lives to the end of the program.
    static const std::vector<CommandRow> table = {
        {"tap", "tap PATH", "tap the object at PATH (as the screen picture lists it), released next frame",
         [](ClientFrontEnd& f, std::string_view rest) { f.Tap(NextWord(rest)); }},
        {"hold", "hold PATH SECONDS",
         "press as tap does, keep it down SECONDS of the run's clock, then release",
         [](ClientFrontEnd& f, std::string_view rest)
         {
             // Taken in a statement of its own: C++ leaves open which argument of a call is
             // evaluated first, so two NextWord calls in one argument list could swap the path and
             // the seconds. "drag" and "type" read their words in the same way.
             const std::string_view path = NextWord(rest);
             f.Hold(path, NextWord(rest));
         }},
        {"drag", "drag PATH DX DY",
         "press the object at PATH, move the finger DX, DY screen pixels over six frames, lift it",
         [](ClientFrontEnd& f, std::string_view rest)
         {
             const std::string_view path = NextWord(rest);
             const std::string_view dx = NextWord(rest);
             f.Drag(path, dx, NextWord(rest));
         }},
        {"key", "key NAME", "press a key (Escape, Return, F, ...), released next frame",
         [](ClientFrontEnd& f, std::string_view rest) { f.Key(NextWord(rest)); }},
        {"type", "type PATH TEXT", "type TEXT at the end of the text field at PATH",
         [](ClientFrontEnd& f, std::string_view rest)
         {
             const std::string_view path = NextWord(rest);
             f.Type(path, rest);
         }},
        {"clear", "clear PATH", "empty the text field at PATH",
         [](ClientFrontEnd& f, std::string_view rest) { f.Clear(NextWord(rest)); }},
        {"wait", "wait N", "let N frames pass (for what has no name to wait for)",
         [](ClientFrontEnd& f, std::string_view rest) { f.Wait(NextWord(rest)); }},
        {"until", "until SCENE",
         "wait until the scene is active and loaded (" + std::string(kSceneNames) + ")",
         [](ClientFrontEnd& f, std::string_view rest) { f.Until(rest); }},
        {"until", "until shown PATH", "wait until the object at PATH is shown", nullptr},
        {"until", "until gone PATH", "wait until the object at PATH is not shown, or there is none", nullptr},
        {"until", "until tappable PATH",
         "wait until a tap reaches the object at PATH and its button takes it", nullptr},
        {"until", "until settled PATH",
         "wait until the object at PATH is shown at full alpha and nothing moves or fades it", nullptr},
        {"until", "until text PATH TEXT", "wait until a label at or below PATH shows TEXT", nullptr},
        {"until", "until changed PATH", "wait until what the labels at or below PATH print changes", nullptr},
        {"dump", "dump [rects]", "print the screen picture now; with rects, where each widget lands on the screen",
         [](ClientFrontEnd& f, std::string_view rest)
         {
             const std::string_view what = NextWord(rest);
             if (what.empty() || what == "rects")
                 f.Dump(what == "rects");
             else
                 f.Error("dump takes nothing, or \"rects\" for where each widget lands on the screen, not \"" +
                         std::string(what) + "\"");
         }},
        {"shot", "shot FILE", "draw the screen and write it as a PNG file",
         [](ClientFrontEnd& f, std::string_view rest) { f.Shot(rest); }},
        {"help", "help", "list these commands", [](ClientFrontEnd& f, std::string_view) { f.Help(); }},
        {"quit", "quit", "end the run",
         [](ClientFrontEnd& f, std::string_view)
         {
             f.Out("quit");
             // The same rule as ExitCode uses, written down now: a "quit" before the --until scene
             // counts as quitting early.
             f.Finish(f._options.untilScene && !f._untilReached ? kExitQuitEarly : kExitOk);
         }},
    };
    return table;
}

std::vector<ClientFrontEnd::CommandHelp> ClientFrontEnd::Commands()
{
    std::vector<CommandHelp> commands;
    for (const CommandRow& row : CommandTable())
        commands.push_back({row.usage, row.help});
    return commands;
}

std::string ClientFrontEnd::CommandLines(std::string_view indent)
{
    // The help texts start in one column, two spaces past the longest usage. That is "until text
    // PATH TEXT" with 20 characters, so "quit" with 4 is followed by 18 spaces.
    size_t width = 0;
    for (const CommandRow& row : CommandTable())
        width = std::max(width, row.usage.size());
    std::string lines;
    for (const CommandRow& row : CommandTable())
        lines += std::string(indent) + row.usage + std::string(width + 2 - row.usage.size(), ' ') + row.help +
                 "\n";
    return lines;
}

void ClientFrontEnd::Help()
{
    // Kept in a local because `lines` is a view into it; a view of the returned temporary would
    // dangle.
    const std::string all = CommandLines("");
    std::string_view lines = all;
    while (!lines.empty())
    {
        const size_t end = lines.find('\n');
        Out(lines.substr(0, end));
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    }
}

void ClientFrontEnd::RunCommand(const std::string& line)
{
    std::string_view rest = line;
    const std::string_view command = NextWord(rest);
    for (const CommandRow& row : CommandTable())
    {
        // Rows without a function are passed over, so "until" is dispatched to the one row that
        // has one, whichever kind of wait follows.
        if (row.word == command && row.run)
        {
            row.run(*this, rest);
            return;
        }
    }
    std::string names;
    for (const CommandRow& row : CommandTable())
    {
        // Each name is stored as " name,", and the search includes both marks. "until", which has
        // several rows, is listed once, and a name that is part of another would not be taken for
        // a repeat. The last comma is removed below.
        if (names.find(" " + std::string(row.word) + ",") == std::string::npos)
            names += " " + std::string(row.word) + ",";
    }
    names.pop_back();
    Error("unknown command \"" + std::string(command) + "\" (commands:" + names +
          "; \"help\" tells what each does)");
}

void ClientFrontEnd::Hold(std::string_view path, std::string_view seconds)
{
    double held = 0.0;
    // The whole word must be a number: for "2s" the reading stops before the "s" and the command
    // is refused. Written as !(held > 0.0), the test refuses NaN along with zero and negatives,
    // and isfinite refuses "inf", which from_chars accepts.
    const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), held);
    if (seconds.empty() || error != std::errc() || end != seconds.data() + seconds.size() || !(held > 0.0) ||
        !std::isfinite(held))
    {
        Error("hold needs the path of an object and a positive number of seconds, not \"" +
              std::string(seconds) + "\"");
        return;
    }
    if (!Press("hold", path))
        return;
    // Set only when Press left a release to delay. A hold of 2 seconds begun at game time 10.0 is
    // lifted in the first later frame whose game time is 12.0 or more, and the frame number
    // guarantees one frame between even for a tiny duration.
    _holdUntil = engine::Time::GameTime() + held;
    _holdFrame = engine::Time::FrameCount();
}

void ClientFrontEnd::Tap(std::string_view path)
{
    (void)Press("tap", path);
}

// True means that the pointer is down and `_release` holds how to lift it. False covers the
// printed errors and also the story's continue object, which is complete in one step, so a hold on
// that object does not keep anything down.
bool ClientFrontEnd::Press(std::string_view command, std::string_view path)
{
    const std::string name(command);
    if (path.empty())
    {
        Error(name + " needs the path of an object");
        return false;
    }
    engine::SceneObject* object = FindObjectByPath(path);
    if (object == nullptr)
    {
        Error(name + ": no object at \"" + std::string(path) + "\"");
        return false;
    }
    if (!object->ActiveInHierarchy())
    {
        Error(name + ": \"" + std::string(path) + "\" is not shown");
        return false;
    }
    // The story printer's continue object takes the tap as the engine's continue input.
    if (engine::SceneObject* root = engine::vn::Engine::RootObject();
        root != nullptr && object->Name() == "Continue" && object->IsChildOf(root))
    {
        if (auto* input = engine::vn::Engine::GetService<engine::vn::InputManager>())
            input->Activate(engine::vn::InputManager::kContinue);
        return false;
    }
    // A canvas button or input takes the press at its centre, through the canvases' pointer.
    if (auto* rect = object->GetComponent<engine::ui::canvas::RectTransform>();
        rect != nullptr && engine::ui::canvas::CanvasPointer::IsReachable(*object))
    {
        // The point is copied into the release, so the finger comes up where it went down even if
        // the object has moved or been destroyed by the next frame.
        const engine::Vector3 at = rect->WorldCenter();
        engine::ui::canvas::CanvasPointer::Press(at);
        _release = [at] { engine::ui::canvas::CanvasPointer::Release(at); };
        return true;
    }
    if (auto* rect = object->GetComponent<engine::ui::canvas::RectTransform>(); rect != nullptr)
    {
        // An object on a canvas stops here and does not go on to the UI cameras. A hit on one of
        // its own children is not reported as a cover; the message then says that it takes no
        // taps.
        engine::SceneObject* over = engine::ui::canvas::Canvas::Raycast(rect->WorldCenter());
        Error(name + ": \"" + std::string(path) + "\" cannot be reached: " +
              (over != nullptr && !over->IsChildOf(object)
                   ? "\"" + engine::ui::ObjectPath(*over) + "\" is over it"
                   : std::string("it takes no taps now")));
        return false;
    }
    const auto point = engine::ui::UICamera::ScreenPointOf(*object);
    if (!point)
    {
        Error(name + ": no UI camera shows \"" + std::string(path) + "\"");
        return false;
    }
    engine::SceneObject* hit = engine::ui::UICamera::Raycast(*point);
    // The hit must be the object itself, not a child or a parent, so a tap does not quietly press
    // something other than what the command named. ReachedByTap uses the same comparison.
    if (hit != object)
    {
        Error(name + ": \"" + std::string(path) + "\" cannot be reached: " +
              (hit ? "\"" + engine::ui::ObjectPath(*hit) + "\" is over it"
                   : std::string("nothing there takes taps")));
        return false;
    }
    engine::ui::UICamera::InjectPress(*point);
    // Released where it went down, whatever has moved meanwhile, as a finger would be lifted.
    const engine::Vector2 at = *point;
    _release = [at] { engine::ui::UICamera::InjectRelease(at); };
    return true;
}

namespace
{
// How many frames a drag's finger takes to travel its distance (a short swipe on a phone).
constexpr int kDragFrames = 6;

std::optional<float> ReadDistance(std::string_view text)
{
    // Read as strictly as Hold reads its seconds, except that zero and negative distances are
    // allowed: "-120" moves left or down. from_chars knows no leading plus, so "+120" is refused.
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The rest of a drag from `step` on: each frame the finger moves a step further along the way
// from `start` by `delta`, and after the last step it is lifted there. Each step leaves the next
// in `next`, which the front end runs in the following frame.
std::function<void()> DragStep(engine::Vector2 start, engine::Vector2 delta, int step,
                               std::function<void()>& next)
{
    // `next` is the front end's `_release`, captured by reference, so it must outlive the whole
    // chain of steps. Each step is one call and leaves one successor at most, which spreads the
    // drag over frames without a loop.
    return [start, delta, step, &next]
    {
        // Worked out from the start each time, so rounding does not add up. With a start at x =
        // 100 and a distance of 60, steps 1 to 5 move to 110, 120, 130, 140 and 150, and step 6
        // lifts the finger at 160.
        const engine::Vector2 at = start + delta * (static_cast<float>(step) / kDragFrames);
        if (step < kDragFrames)
        {
            engine::ui::UICamera::InjectMove(at);
            next = DragStep(start, delta, step + 1, next);
        }
        else
            engine::ui::UICamera::InjectRelease(at);
    };
}
} // namespace

void ClientFrontEnd::Drag(std::string_view path, std::string_view dx, std::string_view dy)
{
    // Both distances are read before anything is pressed, so a mistyped number leaves no finger
    // down.
    const std::optional<float> x = ReadDistance(dx);
    const std::optional<float> y = ReadDistance(dy);
    if (path.empty() || !x || !y)
    {
        Error("drag needs the path of an object and two distances in screen pixels (x to the right, y "
              "upwards), not \"" +
              std::string(path) + " " + std::string(dx) + " " + std::string(dy) + "\"");
        return;
    }
    engine::SceneObject* object = FindObjectByPath(path);
    if (object == nullptr || !object->ActiveInHierarchy())
    {
        Error("drag: " + std::string(object == nullptr ? "no object at \"" : "\"") + std::string(path) +
              (object == nullptr ? "\"" : "\" is not shown"));
        return;
    }
    const auto point = engine::ui::UICamera::ScreenPointOf(*object);
    if (!point)
    {
        Error("drag: no UI camera shows \"" + std::string(path) + "\"");
        return;
    }
    engine::SceneObject* hit = engine::ui::UICamera::Raycast(*point);
    if (hit != object)
    {
        Error("drag: \"" + std::string(path) + "\" cannot be reached: " +
              (hit ? "\"" + engine::ui::ObjectPath(*hit) + "\" is over it" : std::string("nothing there takes taps")));
        return;
    }
    // Pressed where a tap would press, then moved frame by frame and lifted at the end, through
    // the same pointer as taps, so that the drag handlers and scroll views see a finger's drag.
    engine::ui::UICamera::InjectPress(*point);
    // Step 1 is stored, not run: the press belongs to this frame, and BeginFrame runs the first
    // move in the next one. Commands wait until step 6 has lifted the finger.
    _release = DragStep(*point, engine::Vector2{*x, *y}, 1, _release);
}

void ClientFrontEnd::Key(std::string_view name)
{
    const std::optional<engine::KeyCode> key = engine::KeyCodeFromName(name);
    if (!key || *key == engine::KeyCode::None)
    {
        Error("key: no key named \"" + std::string(name) +
              "\" (names as in key bindings: Escape, Return, A, ...)");
        return;
    }
    engine::Services::Input()->PressKey(*key);
    // Copied because the release runs in a later frame, when `key` is gone. The key is down for
    // the frame between, as with a tap.
    const engine::KeyCode code = *key;
    _release = [code] { engine::Services::Input()->ReleaseKey(code); };
}

void ClientFrontEnd::Type(std::string_view path, std::string_view text)
{
    // `text` is a view into the command line. Capturing it is fine because EditField calls the
    // edit before it returns and does not keep it. There is one edit per kind of field, as canvas
    // fields and UIInput share no interface here.
    EditField(
        "type", path, [text](engine::ui::canvas::InputField& field) { field.Insert(text); },
        [text](engine::ui::UIInput& input) { input.Insert(text); });
}

void ClientFrontEnd::Clear(std::string_view path)
{
    // As a player empties a field a screen filled in (a proposed name, say) before typing their own.
    EditField(
        "clear", path, [](engine::ui::canvas::InputField& field) { field.SetText(""); },
        [](engine::ui::UIInput& input) { input.SetValue(""); });
}

void ClientFrontEnd::EditField(std::string_view command, std::string_view path,
                               const std::function<void(engine::ui::canvas::InputField&)>& canvasEdit,
                               const std::function<void(engine::ui::UIInput&)>& edit)
{
    const std::string name(command);
    if (path.empty())
    {
        Error(name + " needs the path of a text field");
        return;
    }
    engine::SceneObject* object = FindObjectByPath(path);
    if (object == nullptr)
    {
        Error(name + ": no object at \"" + std::string(path) + "\"");
        return;
    }
    if (auto* field = object->GetComponent<engine::ui::canvas::InputField>())
    {
        // Edited as a player would: the field takes the focus first.
        if (!field->IsInteractable())
        {
            Error(name + ": \"" + std::string(path) + "\" is not a shown text field");
            return;
        }
        field->ActivateInputField();
        canvasEdit(*field);
        return;
    }
    auto* input = object->GetComponent<engine::ui::UIInput>();
    if (input == nullptr || !object->ActiveInHierarchy() || !input->Enabled())
    {
        Error(name + ": \"" + std::string(path) + "\" is not a shown text field");
        return;
    }
    // Selected before the edit, in the same order as for a canvas field. Nothing takes the focus
    // away afterwards, so a "key" command that follows meets a field that is still selected.
    input->SetSelected(true);
    edit(*input);
}

void ClientFrontEnd::Wait(std::string_view frames)
{
    long long count = -1;
    const auto [end, error] = std::from_chars(frames.data(), frames.data() + frames.size(), count);
    if (frames.empty() || error != std::errc() || end != frames.data() + frames.size() || count < 0)
    {
        Error("wait needs a whole number of frames, not \"" + std::string(frames) + "\"");
        return;
    }
    // Counted so that N whole frames pass between: "wait 3" in frame 10 gives 14, and frames 11,
    // 12 and 13 run no command. "wait 0" gives 11, the same as after any other command.
    _nextCommandFrame = engine::Time::FrameCount() + 1 + count;
}

void ClientFrontEnd::Until(std::string_view rest)
{
    const std::string_view word = NextWord(rest);
    // Taken per command, so each "until" has the full timeout to itself, however long the ones
    // before it took.
    const double start = engine::Time::RealClockNow();
    const auto& table = CommandTable();
    // The kinds are read from the help rows of the table, and a kind is tried before a scene name.
    // An empty word is kept out and ends in the scene error below, which lists both scenes and
    // kinds.
    if (!word.empty() &&
        std::any_of(table.begin(), table.end(),
                    [&](const CommandRow& row)
                    { return row.word == "until" && !row.run && NthWord(row.usage, 1) == word; }))
    {
        const std::string kind(word);
        const std::string path(NextWord(rest));
        if (path.empty())
        {
            Error("until " + kind + " needs the path of an object" + (kind == "text" ? " and the text" : ""));
            return;
        }
        // The conditions hold the path, not the object, and look it up in each frame. "gone" is
        // the plain opposite of "shown", so it is met at once when nothing exists at the path.
        if (kind == "shown")
            _awaited = Awaited{"shown " + path, [path] { return IsShown(path); }, start};
        else if (kind == "gone")
            _awaited = Awaited{"gone " + path, [path] { return !IsShown(path); }, start};
        else if (kind == "tappable")
            _awaited = Awaited{"tappable " + path, [path] { return IsTappable(path); }, start};
        else if (kind == "settled")
        {
            // A fade or a tween that brings the object in is over: shown (or, a hit area that
            // draws nothing itself, reached by a tap), at full alpha, still.
            auto watch = std::make_shared<SettledWatch>(
                path, [](const std::string& at) { return IsShown(at) || IsTappable(at); });
            // The watch remembers what it saw from one frame to the next, so both functions must
            // share one object: Look is called each frame, and Unsettled explains a timeout from
            // that same state.
            _awaited = Awaited{"settled " + path, [watch] { return watch->Look(); }, start,
                               [watch] { return watch->Unsettled(); }};
        }
        else if (kind == "changed")
        {
            // A clock that ticks on the game's time may skip a second on a slow machine: waiting
            // for it to read anything else than now holds where waiting for one reading would not.
            _awaited = Awaited{"changed " + path,
                               [path, before = ShownLines(path)]
                               {
                                   // `before` was read when the command ran. Text that disappears
                                   // is not a change, since `now` must hold something; if nothing
                                   // was shown before, the first text to appear is one.
                                   const auto now = ShownLines(path);
                                   return now && now != before;
                               },
                               start};
        }
        else
        {
            // The last branch takes what the others left over, so a new kind in the table needs
            // its own branch above. The text is the whole rest of the line, spaces included. An
            // empty one is refused because it would be found in every line.
            const std::string text(rest);
            if (text.empty())
            {
                Error("until text needs the path of a label and the text it should read");
                return;
            }
            _awaited = Awaited{"text " + path + " \"" + text + "\"",
                               [path, text] { return ShowsText(path, text); }, start};
        }
        return;
    }
    const std::optional<int> scene = SceneByName(word);
    if (!scene)
    {
        std::string kinds;
        for (const CommandRow& row : CommandTable())
        {
            if (row.word == "until" && !row.run)
                kinds += (kinds.empty() ? "" : ", ") + std::string(NthWord(row.usage, 1));
        }
        Error("until: no scene named \"" + std::string(word) + "\" (" + std::string(kSceneNames) + "), nor " +
              kinds);
        return;
    }
    const int index = *scene;
    _awaited = Awaited{SceneText(index),
                       [index] {
                           // The same two tests as for --until in BeginFrame, so the command and
                           // the option agree on when a scene is reached.
                           return engine::SceneManager::ActiveSceneIndex() == index &&
                                  SceneReadiness::IsReady(index);
                       },
                       start};
}

LineReader::LineReader(int fd, Deliver deliver) : _deliver(std::move(deliver))
{
    // Started in the body, once `_deliver` is set, because the thread may call it at once. The
    // callback therefore runs on the reader's thread, not the caller's. The descriptor is not
    // closed here and stays the caller's to manage.
    _thread = std::thread([this, fd] { Run(fd); });
}

// Joining means that no line is delivered after the destructor returns. It may wait for the
// current poll, up to 100 ms, and for a callback in progress. The callback must not destroy the
// reader, as the thread would then join itself.
LineReader::~LineReader()
{
    _stop.store(true);
    if (_thread.joinable())
        _thread.join();
}

void LineReader::Run(int fd)
{
    std::string pending;
    char buffer[4096];
    while (!_stop.load())
    {
        pollfd watch{fd, POLLIN, 0};
        // The time limit lets the loop look at `_stop` ten times a second; a plain read would
        // block until input came and hold up the destructor.
        const int ready = ::poll(&watch, 1, 100);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            continue;
        // A poll error other than an interruption is treated like a failed read, so it ends the
        // input below instead of spinning in the loop.
        const ssize_t got = ready < 0 ? -1 : ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            // The last line may lack its line end.
            if (!pending.empty())
                _deliver(std::move(pending));
            // The empty value marks the end of input and is the last delivery. It follows the
            // unfinished last line, so that line is still queued before the end is known.
            _deliver(std::nullopt);
            return;
        }
        pending.append(buffer, static_cast<size_t>(got));
        size_t start = 0;
        // A read can stop in the middle of a line. After "tap A\nwa" and then "it 3\n", the first
        // pass delivers "tap A" and keeps "wa", and the second delivers "wait 3". Delivered text
        // is erased once after the loop, not per line.
        for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
            _deliver(pending.substr(start, end - start));
        pending.erase(0, start);
    }
}

#pragma once

#include "engine/core/Result.h"
#include "engine/runtime/Subscription.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UIInput;
namespace canvas
{
class InputField;
}
} // namespace ui
} // namespace engine

// Where the front end writes: `out` gets the step lines, screen pictures and answers, `error`
// the complaints about commands. Each call is one whole line without its '\n'. Unset members
// write to standard output and standard error.
struct FrontEndOutput
{
    std::function<void(std::string_view)> out;
    std::function<void(std::string_view)> error;
};

struct FrontEndOptions
{
    // The scene (build index) whose arrival ends the run with success: active, and done loading
    // what it shows (SceneReadiness; the lobby once its data has loaded).
    std::optional<int> untilScene{};
    // Bounds the wait for untilScene (from the start of the run) and each "until" command (from
    // the command's start), in seconds of the real clock (engine::Time::RealClockNow): an unpaced
    // run's frames race ahead of it, and the time-out still bounds how long a person or a script
    // waits. Unbounded when unset.
    std::optional<double> timeoutSeconds{};
    // Commands arrive (PushLine); without it the front end only watches.
    bool interactive = false;
    // Each printed picture is also drawn (engine::render::ScreenRenderer) and written there as a
    // PNG named by its frame ("frame-000123.png"; a second picture of one frame "-2" after it).
    // The folder is made when missing. Unset: nothing is drawn.
    std::optional<std::string> shotsFolder{};
};

// The command-line front end: lets a person (or a script) follow and drive the client without
// graphics. It prints "step <name> started" / "step <name> ended" as the start screen's steps
// run, and a picture of the UI (engine::ui::DumpUI followed by one "tap <path>" line per object
// a tap would reach) whenever the shown screen, popup or box changes: that is, whenever the
// active panels or the set of reachable tappable objects change.
//
// Commands, one per line, each run at the start of a frame, one frame after the previous one:
//   tap PATH         a press at the centre of the object's collider, released in the next frame,
//                    through the UI camera, so the object under the point gets the real events
//   hold PATH SECONDS  a press as tap makes, kept down until SECONDS (above 0) of the run's
//                    clock have passed, at least one frame, then released where it went down
//   drag PATH DX DY  a finger pressed where a tap on the object would press, moved by DX, DY
//                    screen pixels (x to the right, y upwards) in even steps over the next six
//                    frames and lifted at the end, through the UI camera as taps are: a list
//                    scrolls as a player's swipe scrolls it (drag a row up to see the rows below)
//   key NAME         the key (engine::KeyCodeFromName) pressed, released in the next frame
//   type PATH TEXT   selects the text field at PATH and types TEXT at its end
//   wait N           lets N whole frames pass before the next command
//   until SCENE      holds the next command until that scene is active and loaded (within the
//                    timeout)
//   until shown PATH     ... until the object at PATH is active in the hierarchy and, when it is
//                        a widget, drawn (as the picture lists it)
//   until gone PATH      ... until the object at PATH is not shown (or there is none)
//   until tappable PATH  ... until a tap would reach the object at PATH (a "tap PATH" line of
//                        the picture) and be taken: no game button there still spaces it from
//                        its last click
//   until settled PATH   ... until the object at PATH is shown, its panel and those above it at
//                        full alpha, no tween on it, above it or below it is still to run, and
//                        the last frame moved, scaled or faded nothing of it (SettledWatch): a
//                        popup that fades in has settled once the fade is over
//   until text PATH TEXT ... until a label at PATH, or one below it, is shown and what it
//                        prints holds TEXT (line breaks read as spaces, markup left out)
//                    Each prints "reached ..." when it holds; a wait that outlasts the timeout
//                    prints what it waited for and ends the run with kExitTimeout
//   dump             prints the picture now
//   dump rects       ... with where each widget lands on the screen's picture ("screen X,Y WxH",
//                    UI units from the top-left) and what each clipped panel shows ("clipped ...")
//   shot FILE        draws the screen and writes it as a PNG file at FILE (the rest of the line),
//                    then prints "shot FILE WxH"
//   help             prints one line for each command
//   quit             ends the run
// The commands are one table (Commands lists it), which the help and the errors print.
// Blank lines and lines starting with '#' are skipped. A bad command, key or path prints an
// error and the run goes on. At the end of input (once every command has run) the run ends,
// unless untilScene is still awaited.
//
// The run ends through engine::Runtime::RequestQuit; ExitCode tells how it went. Main thread
// only; BeginFrame runs in the frame's input step, before the frame's input is taken in.
class ClientFrontEnd
{
public:
    static constexpr int kExitOk = 0;
    // The client quit (a quit command, the shell, a signal, --frames) before untilScene.
    static constexpr int kExitQuitEarly = 1;
    static constexpr int kExitTimeout = 3;

    // One command as the help shows it: its words and arguments ("until shown PATH") and a line on
    // what it does.
    struct CommandHelp
    {
        std::string usage;
        std::string help;
    };
    // Every command, in the order the help lists them.
    [[nodiscard]] static std::vector<CommandHelp> Commands();
    // The commands' help, one line each ("<indent>usage  help\n"), the usages in one column.
    [[nodiscard]] static std::string CommandLines(std::string_view indent);

    ClientFrontEnd(FrontEndOptions options, FrontEndOutput output);
    ~ClientFrontEnd();
    ClientFrontEnd(const ClientFrontEnd&) = delete;
    ClientFrontEnd& operator=(const ClientFrontEnd&) = delete;

    // One command line, queued behind the others.
    void PushLine(std::string line);
    // No more lines will come.
    void EndInput();

    // The frame's work: the picture when the UI changed, the scene awaited, the timeout, then
    // the next command when its turn has come.
    void BeginFrame();

    // Prints the picture of what the UI shows now; with the screen's rectangles, each widget's
    // place on the screen and each clipped panel's visible part too (engine::ui::UIDumpOptions).
    void Dump(bool withScreenRects = false);

    // The outcome of the run: set once the front end ended it (success, timeout, quit command,
    // end of input); otherwise, asked after the loop ended, kExitQuitEarly while untilScene was
    // still awaited and kExitOk else.
    [[nodiscard]] int ExitCode() const;
    // True once the front end asked the run to end.
    [[nodiscard]] bool Finished() const { return _exitCode.has_value(); }

    // The commands not yet run (tests).
    [[nodiscard]] size_t PendingCommands() const { return _lines.size(); }

private:
    // A row of the command table: the first word a line starts with, its help, and what runs it
    // with the rest of the line (unset for the other forms of a word the first row of it runs).
    struct CommandRow
    {
        std::string_view word;
        std::string usage;
        std::string help;
        void (*run)(ClientFrontEnd&, std::string_view rest) = nullptr;
    };
    static const std::vector<CommandRow>& CommandTable();

    void Finish(int code);
    void Help();
    void RunCommand(const std::string& line);
    void Tap(std::string_view path);
    void Hold(std::string_view path, std::string_view seconds);
    void Drag(std::string_view path, std::string_view dx, std::string_view dy);
    // The press of tap and hold, its release kept in _release; false (with the error) when none.
    bool Press(std::string_view command, std::string_view path);
    void Key(std::string_view name);
    void Type(std::string_view path, std::string_view text);
    // Empties a text field, focusing it first.
    void Clear(std::string_view path);
    // Finds the shown text field at the path for `command` and edits it (a canvas field or a
    // toolkit input); an error names what is wrong otherwise.
    void EditField(std::string_view command, std::string_view path,
                   const std::function<void(engine::ui::canvas::InputField&)>& canvasEdit,
                   const std::function<void(engine::ui::UIInput&)>& edit);
    void Wait(std::string_view frames);
    // "until" with the rest of its line: a scene, or a kind of wait and its object.
    void Until(std::string_view rest);
    void Shot(std::string_view path);
    // Draws the screen and writes it as a PNG at `path`: the picture's size, or the reason it
    // could not be written.
    engine::Result<std::string> WriteShot(const std::string& path) const;
    // The picture's signature: active panels and reachable tappable objects.
    std::string UiSignature() const;
    void Out(std::string_view line) const;
    void Error(std::string_view line) const;
    // Logs each sprite of the picture that would show but names a picture its atlas lacks (or an
    // atlas nobody declared): the player meets a gap there. Once per object and picture.
    void ReportMissingPictures();

    FrontEndOptions _options;
    FrontEndOutput _output;
    engine::Subscription _steps;
    std::deque<std::string> _lines;
    bool _inputEnded = false;
    std::optional<int> _exitCode;
    bool _untilReached = false;
    double _startTime = 0.0;
    bool _started = false;
    // Unset until the first picture, which every run prints.
    std::optional<std::string> _lastSignature;
    // "path atlas/sprite" of the missing pictures reported so far.
    std::set<std::string> _reportedPictures;
    // The frame from which the next command may run.
    long long _nextCommandFrame = 0;
    // An "until" command in progress: what it waits for (as the timeout's error and the "reached"
    // line name it), the test, and when it began.
    struct Awaited
    {
        std::string what;
        std::function<bool()> met;
        double start = 0.0;
        // What the time-out's error adds after what was awaited (why it does not hold yet), when set.
        std::function<std::string()> why{};
    };
    std::optional<Awaited> _awaited;
    // The second half of a tap or key, delivered in the frame after the press; a drag's steps
    // leave each the next one here.
    std::function<void()> _release;
    // A hold's release waits for this time of the run's clock (engine::Time::GameTime) and for a
    // frame after the press's.
    std::optional<double> _holdUntil;
    long long _holdFrame = 0;
    // The frame of the last picture written to the shots folder, and how many it had.
    long long _lastShotFrame = -1;
    int _shotsThisFrame = 0;
};

// Reads lines from a file descriptor on its own thread and hands each (without its line end) to
// `deliver`, on that thread; `deliver(std::nullopt)` once at the end of input or a read error.
// Polls so that it can stop: the destructor ends the thread (within a tenth of a second) and
// joins it; nothing is delivered after the destructor returns.
class LineReader
{
public:
    using Deliver = std::function<void(std::optional<std::string>)>;

    LineReader(int fd, Deliver deliver);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

private:
    void Run(int fd);

    Deliver _deliver;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

// One frame of the story screen while a line is being revealed, against the same frame with the
// line shown whole.
//
// The screen is the story engine with the story's printer in its shipped dialogue box
// (content/story/Dialogue: the framed box with its plates, the revealable text and the input
// indicator) and the backlog, on the fake platform services. The revealing side prints a
// three-line line at one character per frame and prints it again whenever it has been revealed to
// its end, so that every timed frame moves the reveal: the accumulator routine, the clip
// rectangles and the four material values. The resting side is the same world with the same line
// shown whole, waiting for the player.
//
// A frame is one runtime frame (the canvas rebuild at its end included). Each iteration builds a
// fresh world per side, warms it untimed and times a block of frames, alternating which side goes
// first. The time shown is the revealing frame; the counters give both times, their ratio and
// the allocations per frame of each side.

#include "AlternateTimer.h"
#include "CountingNew.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Services.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIComponents.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Services.h"
#include "resources/QeResourceManager.h"
#include "story/ui/StoryTextComponents.h"
#include "story/ui/UITextPrinter.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <optional>
#include <string>

namespace
{

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 60;
constexpr int kTimedFrames = 240;
const std::string kLine =
    "The tide came in without a sound, and with it the lanterns of the old pier went out one "
    "after another, until only the keeper's window still held a light against the dark.";

enum class Side
{
    Revealing,
    Shown,
};

class StoryWorld
{
public:
    explicit StoryWorld(Side side) : _side(side)
    {
        engine::Logger::SetSink(nullptr);
        engine::Runtime& runtime = engine::Runtime::Instance();
        runtime.Reset(_clock);
        runtime.SetInputHook([] { engine::Services::BeginInputFrame(); });
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager& resources = QeResourceManager::Instance();
        resources.Init();
        for (const char* bundle : {"/assets", "/content/story"})
            resources.AddBundle(
                std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + bundle));
        engine::vn::Engine::ResetConfiguration();
        Quillmere::RegisterStoryPrinter();
        engine::vn::Engine::Configuration().uiTemplates = {"StoryBacklog"};
        (void)engine::vn::Engine::InitializeAsync();
        Frame();
        auto* printers = engine::vn::Engine::GetService<engine::vn::TextPrinterManager>();
        _printer = printers != nullptr
                       ? dynamic_cast<Quillmere::UITextPrinter*>(printers->GetDefaultPrinter())
                       : nullptr;
        if (_printer == nullptr || _printer->PrinterPanel() == nullptr)
        {
            _error = "the story printer has no dialogue box";
            return;
        }
        _printer->SetVisible(true);
        if (_side == Side::Shown)
        {
            _printer->SetPrintedText(kLine);
            _printer->SetAuthorId("Keeper");
        }
        Run(kWarmUpFrames);
        if (_side == Side::Revealing && !_printer->IsRevealing())
            _error = "the line is not being revealed";
    }
    ~StoryWorld()
    {
        engine::vn::Engine::Destroy();
        engine::Runtime::Instance().Reset();
        engine::vn::Engine::ResetConfiguration();
        QeResourceManager::ResetInstanceForTests();
    }
    StoryWorld(const StoryWorld&) = delete;
    StoryWorld& operator=(const StoryWorld&) = delete;

    [[nodiscard]] const std::string& Error() const { return _error; }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (_side == Side::Revealing && (!_print.IsValid() || _print.IsDone()))
            {
                _printer->ResetText();
                _printer->SetPrintDelay(kFrame);
                _print = engine::vn::Engine::Start(_printer->PrintTextAsync(kLine, "Keeper"));
            }
            Frame();
        }
    }

private:
    void Frame()
    {
        _clock->Advance(kFrame);
        engine::Runtime::Instance().Tick();
    }

    Side _side;
    std::shared_ptr<engine::VirtualFrameClock> _clock = std::make_shared<engine::VirtualFrameClock>();
    std::string _error;
    Quillmere::UITextPrinter* _printer = nullptr;
    engine::Routine _print;
};

void BM_StoryRevealFrame(benchmark::State& state)
{
    engine::ScopedFakeServices services;
    services.Device().SetScreenSize(1280, 720);
    engine::ui::RegisterUIComponents();
    engine::RegisterAnimComponents();
    RegisterStoryTextComponents();

    bench::CompareWorlds<StoryWorld>(state, kTimedFrames, Side::Revealing, "revealing", Side::Shown, "shown");
}
BENCHMARK(BM_StoryRevealFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace

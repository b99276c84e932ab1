#include "core/QeLogger.h"
#include "engine/vn/Command.h"
#include "story/commands/QeCommandWaits.h"
#include "story/commands/StageCommands.h"
#include "story/host/QuilEngineResourceConverter.h"

namespace Quillmere::Commands
{

namespace
{

using Bridge = QuilEngineSoundConverter;

// How a sound command ends once its calls are made.
enum class Closing
{
    AtOnce,    // in the frame it started
    FrameEnd,  // at the end of the frame (a game-time wait of 0)
    GameDelay, // after its delay in game time (at least the frame's end)
};

// The one place the twins of each sound command differ: what they wait after their calls. The
// steps before the wait are the same for both.
struct SoundTwins
{
    Closing plain; // "playSound", ...
    Closing older; // "_playSound", ...
};
constexpr SoundTwins kPlayBgm{Closing::GameDelay, Closing::GameDelay};
constexpr SoundTwins kStopBgm{Closing::AtOnce, Closing::AtOnce};
constexpr SoundTwins kPlayFx{Closing::GameDelay, Closing::GameDelay};
constexpr SoundTwins kStopFx{Closing::GameDelay, Closing::FrameEnd};
constexpr SoundTwins kPlayVoice{Closing::AtOnce, Closing::GameDelay};

// The bridge is a plain singleton made on first use, so it is always there; without a sound
// manager it logs and plays nothing itself.
bool CheckSoundConverter()
{
    (void)Bridge::Instance();
    return true;
}

bool CheckSoundList(const engine::vn::TextListParameter& list)
{
    if (list.HasValue() && !list.Get().empty())
        return true;
    QeLogger::LogError("[IlvenneSoundCommand.CheckSoundList] Missing soundList or soundList Length is Zero");
    return false;
}

engine::Routine Close(Closing closing, double delaySeconds)
{
    switch (closing)
    {
    case Closing::AtOnce:
        co_return;
    case Closing::FrameEnd:
        co_await WaitGameTime(0.0);
        co_return;
    case Closing::GameDelay:
        co_await WaitGameTime(delaySeconds);
        co_return;
    }
}

// The steps of the music commands: an empty name ends at once, silently.
engine::Routine PlayBgmSteps(std::string bgm, Closing closing, double delaySeconds)
{
    if (!CheckSoundConverter() || bgm.empty())
        co_return;
    Bridge::Instance().PlayBgm(bgm);
    co_await Close(closing, delaySeconds);
}

engine::Routine StopBgmSteps(Closing closing)
{
    if (!CheckSoundConverter())
        co_return;
    Bridge::Instance().StopBgm();
    co_await Close(closing, 0.0);
}

// The steps of the list commands: every name in order (the bridge logs and skips one it cannot
// use), then the closing wait, which a name that played nothing does not shorten.
engine::Routine EachNameSteps(const engine::vn::TextListParameter& list,
                              void (Bridge::*call)(const std::string&), Closing closing, double delaySeconds)
{
    if (!CheckSoundConverter() || !CheckSoundList(list))
        co_return;
    const std::vector<std::string> names = list.Get();
    for (const std::string& name : names)
        (Bridge::Instance().*call)(name);
    co_await Close(closing, delaySeconds);
}

} // namespace

// The base of the plain sound commands: a closing delay in game time.
class QeSoundCommand : public engine::vn::Command
{
public:
    // Waited in game time, frame by frame, after the command's calls.
    engine::vn::NumberParameter delay{this, "delay", "delay", false, 0.0};
};

// The base of the older sound commands; each brings its own optional delay (none counts as 0).
class IlvenneSoundCommand : public engine::vn::Command
{
};

namespace
{

class QePlayBgmSound final : public QeSoundCommand
{
public:
    engine::vn::TextParameter bgm{this, "bgm", "", true};
    engine::Routine ExecuteAsync() override { return PlayBgmSteps(bgm.Get(), kPlayBgm.plain, delay.Get()); }
};

class QeStopBgmSound final : public QeSoundCommand
{
public:
    engine::Routine ExecuteAsync() override { return StopBgmSteps(kStopBgm.plain); }
};

class QePlaySound final : public QeSoundCommand
{
public:
    engine::vn::TextListParameter fxList{this, "fxList", "", true};
    engine::Routine ExecuteAsync() override
    {
        return EachNameSteps(fxList, &Bridge::PlayFx, kPlayFx.plain, delay.Get());
    }
};

class QeStopSound final : public QeSoundCommand
{
public:
    engine::vn::TextListParameter fxList{this, "fxList", "", true};
    engine::Routine ExecuteAsync() override
    {
        return EachNameSteps(fxList, &Bridge::StopFx, kStopFx.plain, delay.Get());
    }
};

class QePlayVoiceSound final : public QeSoundCommand
{
public:
    engine::vn::TextListParameter voiceList{this, "voiceList", "", true};
    engine::Routine ExecuteAsync() override
    {
        return EachNameSteps(voiceList, &Bridge::PlayTalk, kPlayVoice.plain, delay.Get());
    }
};

class IlvennePlayBGM final : public IlvenneSoundCommand
{
public:
    engine::vn::TextParameter bgm{this, "bgm", "", true};
    engine::vn::OptionalNumberParameter delay{this, "delay", "delay", false};
    engine::Routine ExecuteAsync() override
    {
        return PlayBgmSteps(bgm.Get(), kPlayBgm.older, delay.Get().value_or(0.0));
    }
};

class IlvenneStopBGM final : public IlvenneSoundCommand
{
public:
    engine::Routine ExecuteAsync() override { return StopBgmSteps(kStopBgm.older); }
};

class IlvennePlaySound final : public IlvenneSoundCommand
{
public:
    engine::vn::TextListParameter fxList{this, "fxList", "", true};
    engine::vn::OptionalNumberParameter delay{this, "delay", "delay", false};
    engine::Routine ExecuteAsync() override
    {
        return EachNameSteps(fxList, &Bridge::PlayFx, kPlayFx.older, delay.Get().value_or(0.0));
    }
};

class IlvenneStopSound final : public IlvenneSoundCommand
{
public:
    engine::vn::TextListParameter fxList{this, "fxList", "", true};
    engine::Routine ExecuteAsync() override
    {
        return EachNameSteps(fxList, &Bridge::StopFx, kStopFx.older, 0.0);
    }
};

class IlvennePlayVoice final : public IlvenneSoundCommand
{
public:
    engine::vn::TextListParameter voiceList{this, "voiceList", "", true};
    engine::vn::OptionalNumberParameter delay{this, "delay", "delay", false};
    engine::Routine ExecuteAsync() override
    {
        return EachNameSteps(voiceList, &Bridge::PlayTalk, kPlayVoice.older, delay.Get().value_or(0.0));
    }
};

} // namespace

void RegisterSoundCommands(engine::vn::CommandRegistry& registry)
{
    registry.Register<QeSoundCommand>("QeSoundCommand");
    registry.Register<IlvenneSoundCommand>("IlvenneSoundCommand");
    registry.Register<QePlayBgmSound>("QePlayBgmSound", "playBgmSound");
    registry.Register<QeStopBgmSound>("QeStopBgmSound", "stopBgmSound");
    registry.Register<QePlaySound>("QePlaySound", "playSound");
    registry.Register<QeStopSound>("QeStopSound", "stopSound");
    registry.Register<QePlayVoiceSound>("QePlayVoiceSound", "playVoiceSound");
    registry.Register<IlvennePlayBGM>("IlvennePlayBGM", "_playBgmSound");
    registry.Register<IlvenneStopBGM>("IlvenneStopBGM", "_stopBgmSound");
    registry.Register<IlvennePlaySound>("IlvennePlaySound", "_playSound");
    registry.Register<IlvenneStopSound>("IlvenneStopSound", "_stopSound");
    registry.Register<IlvennePlayVoice>("IlvennePlayVoice", "_playVoiceSound");
}

} // namespace Quillmere::Commands

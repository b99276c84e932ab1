/*
 * Connects the match code to the observer by implementing two interfaces, one for the session and
 * one for the screens, and handing an instance of each to WatchSeams. The classes hold no state:
 * each call looks up the current singleton or static, so no pointer to a scene's screen is kept
 * between calls. When the end panel, background or result screen is absent, the call answers null
 * or false, or does nothing.
 */
#include "observer/WatchAnswers.h"

#include "lobby/live/QeBroadcastManager.h"
#include "match/WatchSeams.h"
#include "observer/Observer_EndEffect.h"
#include "observer/WatchingBackground.h"
#include "observer/WatchingUIManager.h"
#include "observer/session/Spectator.h"
#include "observer/session/SpectatorLogProcess.h"

#include <memory>

namespace
{

// The watching session class and its poll, under the names of what they are to the match.
using Session = Spectator;
using LogPoll = SpectatorLogProcess;
using FrontDesk = SpectatorUIManager;
using Background = Spectator_Background;

class SessionAnswers final : public IWatchSession
{
public:
    std::optional<PlayMode> WatchedPlayMode() const override
    {
        // Without a session the answer is empty, which the match can tell apart from any real play
        // mode.
        if (Session::inst == nullptr)
            return std::nullopt;
        return Session::inst->p_PlayMode();
    }
    void Start(const Varnholt::Model::MyInfoData& data, bool fromTitle) override { Session::Update(data, fromTitle); }
    void ReadyGame() override { LogPoll::Instance()->ReadyGame(); }
    bool IsReadyRoomInProgress() const override { return static_cast<bool>(QeBroadcastManager::IsReadyRoomProgress); }
};

class ScreenAnswers final : public IWatchScreens
{
public:
    ConnectionPanels* Connection() const override { return FrontDesk::Instance(); }
    bool IsEndPanelOpen() const override
    {
        const Observer_EndEffect* panel = Observer_EndEffect::Instance();
        return panel != nullptr && panel->IsOpened();
    }
    engine::Animator* EndPanelAnimator() const override
    {
        const Observer_EndEffect* panel = Observer_EndEffect::Instance();
        return panel != nullptr ? panel->p_anim() : nullptr;
    }
    engine::ui::UIBasicSprite* EndPanelPortrait() const override
    {
        const Observer_EndEffect* panel = Observer_EndEffect::Instance();
        return panel != nullptr ? panel->p_pic() : nullptr;
    }
    void EndPanelEnd() override
    {
        if (Observer_EndEffect* panel = Observer_EndEffect::Instance())
            panel->OnClickEnd();
    }
    void DarkenBackground() override
    {
        if (Background* background = Background::Instance())
            background->SetColorDark();
    }
    bool LeaveResult() override
    {
        // The return value tells the caller whether there was a result screen to leave; false
        // means nothing was done.
        Observer_Result* result = Observer_Result::Instance();
        if (result == nullptr)
            return false;
        result->OnClickLeft();
        return true;
    }
};

// Initialising this constant runs the installation during static initialisation, so WatchSeams
// must be able to take it at that early stage. The value itself is not read, hence maybe_unused.
[[maybe_unused]] const bool installedAtLoad = []
{
    InstallWatchAnswers();
    return true;
}();

} // namespace

void InstallWatchAnswers()
{
    // A repeated call hands over fresh objects; as they hold no state, nothing is lost.
    WatchSeams::InstallSession(std::make_shared<SessionAnswers>());
    WatchSeams::InstallScreens(std::make_shared<ScreenAnswers>());
}

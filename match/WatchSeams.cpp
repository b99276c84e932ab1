/*
 * Holds the watching session and screens that the match calls into, each in its own slot that gets
 * an inert default when it is asked for while empty, so callers never handle null.
 */
#include "match/WatchSeams.h"

namespace
{

class NoSession final : public IWatchSession
{
public:
    std::optional<PlayMode> WatchedPlayMode() const override { return std::nullopt; }
    void Start(const Varnholt::Model::MyInfoData&, bool) override {}
    void ReadyGame() override {}
    bool IsReadyRoomInProgress() const override { return false; }
};

class NoScreens final : public IWatchScreens
{
public:
    ConnectionPanels* Connection() const override { return nullptr; }
    bool IsEndPanelOpen() const override { return false; }
    engine::Animator* EndPanelAnimator() const override { return nullptr; }
    engine::ui::UIBasicSprite* EndPanelPortrait() const override { return nullptr; }
    void EndPanelEnd() override {}
    void DarkenBackground() override {}
    bool LeaveResult() override { return false; }
};

struct Installed
{
    std::shared_ptr<IWatchSession> session;
    std::shared_ptr<IWatchScreens> screens;
};

Installed& Current()
{
    // Built on first use, so installing works even from another file's static initialisation.
    static Installed installed;
    return installed;
}

} // namespace

void WatchSeams::InstallSession(std::shared_ptr<IWatchSession> session)
{
    Current().session = std::move(session);
}

void WatchSeams::InstallScreens(std::shared_ptr<IWatchScreens> screens)
{
    Current().screens = std::move(screens);
}

void WatchSeams::Reset()
{
    // Empties both slots at once; the defaults are made again on the next request, and a reference
    // taken earlier may dangle if the slot was the last owner.
    Current() = Installed{};
}

IWatchSession& WatchSeams::Session()
{
    if (!Current().session)
        Current().session = std::make_shared<NoSession>();
    return *Current().session;
}

IWatchScreens& WatchSeams::Screens()
{
    if (!Current().screens)
        Current().screens = std::make_shared<NoScreens>();
    return *Current().screens;
}

/*
 * Gives the lobby a single access point for stories and keeps the flag that tells whether it has
 * finished opening. Calls go to the installed implementation, or to a default that plays nothing.
 */
#include "lobby/GuideSeams.h"

#include "core/QeSingleton.h"
#include "services/QeGameManager.h"

namespace
{

class NoStories final : public ILobbyStories
{
public:
    void PlayGuideStory(const std::string&, std::function<void()> onEnd) override
    {
        // Called at once, so a caller that continues in onEnd is not left waiting. The check
        // matters because calling an empty std::function throws.
        if (onEnd)
            onEnd();
    }
    void PlayPassStory(int32_t, int32_t) override {}
    void PlayThemeStory(int32_t) override {}
    QeE_StoryType CurrentStoryType() const override { return QeE_StoryType::NONE; }
    void SetCurrentStoryType(QeE_StoryType) override {}
};

// Never destroyed, as the match's guide seams: what fills it may outlive the ordinary statics.
std::shared_ptr<ILobbyStories>& Current()
{
    static auto* const stories = new std::shared_ptr<ILobbyStories>;
    return *stories;
}

} // namespace

void LobbyOpening::Set(bool isFinished)
{
    // Registers the clearing function along with the change, so a flag set here does not carry
    // over into the next test.
    singleton_detail::RememberForTests(&LobbyOpening::ClearForTests);
    finished = isFinished;
}

void LobbyGuideSeams::InstallStories(std::shared_ptr<ILobbyStories> stories)
{
    Current() = std::move(stories);
}

void LobbyGuideSeams::Reset()
{
    Current().reset();
}

ILobbyStories& LobbyGuideSeams::Stories()
{
    // Runs again after a Reset or a null install, each of which leaves the pointer empty.
    if (!Current())
        Current() = std::make_shared<NoStories>();
    return *Current();
}

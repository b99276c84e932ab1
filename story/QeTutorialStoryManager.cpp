/*
 * Connects the tutorial's stories to the match and the lobby and plays them through the shared
 * story base. A guide story requested through either seam reaches the free PlayGuideStory, then
 * StartStory, which hands its own copy of the story info to QeStoryManagerBase. StartSetting and
 * FinishStory override the base's steps to adjust the skip button, text speed and closing music.
 * The seams have to be filled before the first request, so a constant initialised at program start
 * does it.
 */
#include "story/QeTutorialStoryManager.h"

#include "core/QeLogger.h"
#include "lobby/GuideSeams.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/state/PlayerContext.h"
#include "resources/sound/QeSoundManager.h"
#include "story/QeCollectionStoryManager.h"
#include "story/QeIlvenneStoryManager.h"
#include "story/QeQuillmereManager.h"

namespace
{

void PlayGuideStory(const std::string& code, QeStoryVariables variables, std::function<void()> onEnd)
{
    QeTutorialStoryManager::Instance().StartStory(AdTutorialStoryInfo(code), std::move(onEnd), true,
                                                  std::move(variables));
}

class MatchStories final : public IMatchStories
{
public:
    // The leading :: picks the free function; the bare name would find this member again and
    // recurse without end.
    void PlayGuideStory(const std::string& code, Variables variables, std::function<void()> onEnd) override
    {
        ::PlayGuideStory(code, std::move(variables), std::move(onEnd));
    }
};

class LobbyStories final : public ILobbyStories
{
public:
    void PlayGuideStory(const std::string& code, std::function<void()> onEnd) override
    {
        ::PlayGuideStory(code, {}, std::move(onEnd));
    }
    void PlayPassStory(int32_t episode, int32_t step) override
    {
        QeIlvenneStoryManager::Instance().StartStory(std::make_shared<QeIlvenneStoryInfo>(episode, step), nullptr,
                                                     true, {});
    }
    void PlayThemeStory(int32_t collectionCode) override { QeCollectionStoryManager::PlayThemeStory(collectionCode); }
    QeE_StoryType CurrentStoryType() const override { return QeQuillmereManager::Instance().p_currentStoryType(); }
    void SetCurrentStoryType(QeE_StoryType storyType) override
    {
        QeQuillmereManager::Instance().p_currentStoryType(storyType);
    }
};

// The match and the lobby start stories whose managers their own calls made: no manager exists
// before the call that could install itself, so the seams are filled as the program starts.
const bool storySeamsFilled = (InstallStoryGuideSeams(), true);

} // namespace

void InstallStoryGuideSeams()
{
    (void)storySeamsFilled;
    // Both adapters are stateless, so a repeated call can hand over new ones and lose nothing.
    MatchGuideSeams::InstallStories(std::make_shared<MatchStories>());
    LobbyGuideSeams::InstallStories(std::make_shared<LobbyStories>());
}

void QeTutorialStoryManager::StartStory(const AdTutorialStoryInfo& info, std::function<void()> endCallback,
                                        bool isEndDestroy, QeStoryVariables variables)
{
    QeLogger::Log("[QeTutorialStoryManager.StartStory] " + info.code());
    // The shared copy outlives the caller's object, which in PlayGuideStory is a temporary.
    QeStoryManagerBase::StartStory(std::make_shared<AdTutorialStoryInfo>(info), std::move(endCallback),
                                   isEndDestroy, std::move(variables));
}

void QeTutorialStoryManager::StartSetting()
{
    QeQuillmereManager::Instance().ActiveSkipButton(false);
    QeQuillmereManager::Instance().SetPrintSpeed(SCRIPT_PLAY_SPEED);
}

void QeTutorialStoryManager::FinishStory()
{
    // Without story info the type is NONE: no music is started here, but the base still finishes
    // the story.
    const QeE_StoryType type = _storyInfo ? _storyInfo->GetStoryType() : QeE_StoryType::NONE;
    if (type == QeE_StoryType::LOBBY_TUTORIAL_STORY)
        QeSoundManager::Instance().PlayBgm(QeE_LobbyBgmType::LOBBY);
    else if (type == QeE_StoryType::INGAME_TUTORIAL_STORY || type == QeE_StoryType::PROLOGUE_TUTORIAL_STORY)
    {
        // The field type comes from the live match, so with no match no field music is started.
        if (Ingame::inst)
            QeSoundManager::Instance().PlayBgm(Ingame::inst->player().currentFieldType);
    }
    QeStoryManagerBase::FinishStory();
}

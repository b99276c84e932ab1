#include "story/QeTutorialStoryManager.h"

#include "core/QeLogger.h"
#include "match/Ingame.h"
#include "match/state/PlayerContext.h"
#include "resources/sound/QeSoundManager.h"
#include "story/QeQuillmereManager.h"

void QeTutorialStoryManager::StartStory(const AdTutorialStoryInfo& info, std::function<void()> endCallback,
                                        bool isEndDestroy, QeStoryVariables variables)
{
    QeLogger::Log("[QeTutorialStoryManager.StartStory] " + info.code());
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
    const QeE_StoryType type = _storyInfo ? _storyInfo->GetStoryType() : QeE_StoryType::NONE;
    if (type == QeE_StoryType::LOBBY_TUTORIAL_STORY)
        QeSoundManager::Instance().PlayBgm(QeE_LobbyBgmType::LOBBY);
    else if (type == QeE_StoryType::INGAME_TUTORIAL_STORY || type == QeE_StoryType::PROLOGUE_TUTORIAL_STORY)
    {
        if (Ingame::inst)
            QeSoundManager::Instance().PlayBgm(Ingame::inst->player().currentFieldType);
    }
    QeStoryManagerBase::FinishStory();
}

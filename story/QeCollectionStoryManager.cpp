/*
 * Plays a theme story between two screen fades, each step passed on as the callback of the fade
 * before it. Where there is no fade object, the same steps run at once without the cover.
 */
#include "story/QeCollectionStoryManager.h"

#include "core/QeLogger.h"
#include "engine/text/Format.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeUIG_FadeInOut.h"
#include "ui/screens/QeUIManager.h"

#include <cstdio>

namespace
{

// The width is a minimum: 7 gives "Collection_0007", while 12345 keeps all five digits.
std::string CollectionScriptName(int32_t code)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "Collection_%04d", code);
    return buffer;
}

} // namespace

QeCollectionStoryInfo::QeCollectionStoryInfo(int32_t code)
    : QeStoryInfo(CollectionScriptName(code), QeE_StoryType::COLLECTION_STORY), collectionCode(code)
{
}

void QeCollectionStoryManager::ReturnPreviousTask()
{
    QeLogger::Log("[QeCollectionStoryManager.ReturnPreviousTask] " + GetScriptName());
    if (QeUIG_FadeInOut* fade = QeUIManager::Instance().p_fadeInOut())
        fade->FadeOut(0.0f, kFadeSeconds);
}

void QeCollectionStoryManager::FinishStory()
{
    QeSoundManager::Instance().PlayBgm(QeE_LobbyBgmType::LOBBY);
    QeUIG_FadeInOut* fade = QeUIManager::Instance().p_fadeInOut();
    if (fade == nullptr)
    {
        QeStoryManagerBase::FinishStory();
        return;
    }
    // The base's version is named outright, since a plain FinishStory would come back to this
    // override and fade again.
    fade->FadeIn(0.0f, kFadeSeconds,
                 [] { QeCollectionStoryManager::Instance().QeStoryManagerBase::FinishStory(); });
}

void QeCollectionStoryManager::PlayThemeStory(int32_t collectionCode)
{
    auto info = std::make_shared<QeCollectionStoryInfo>(collectionCode);
    if (!info->IsValidScript())
        return;
    const auto uncover = []
    {
        if (QeUIG_FadeInOut* fade = QeUIManager::Instance().p_fadeInOut())
            fade->FadeOut(0.0f, kFadeSeconds);
    };
    // The copy of info in the callback keeps the descriptor alive until the fade ends, after this
    // function has returned.
    const auto start = [info, uncover] { Instance().StartStory(info, uncover, true, {}); };
    if (QeUIG_FadeInOut* fade = QeUIManager::Instance().p_fadeInOut())
        fade->FadeIn(0.0f, kFadeSeconds, start);
    else
        start();
}

/*
 * Builds a tutorial's descriptor, reading the current scene once, during construction.
 */
#include "story/AdTutorialStoryInfo.h"

AdTutorialStoryInfo::AdTutorialStoryInfo(std::string tutorialCode)
    : QeStoryInfo(std::move(tutorialCode),
                  QeGameSceneTypeExtension::GetStoryType(QeGameManager::Instance().p_currnetGameScene()))
{
}

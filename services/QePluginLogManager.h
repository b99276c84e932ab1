#pragma once

#include "core/MarketingServices.h"
#include "core/QeSingleton.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <string>

// The one door through which the game reports its milestones (start, sign-in, nickname, tutorial
// steps, league promotions, purchases): they go to the attribution SDK and, for purchases, to the
// social platform's analytics as well. A value's name is the text the attribution service
// receives. Main thread only.
class QePluginLogManager : public QeSingleton<QePluginLogManager>
{
public:
    VH_NESTED_ENUM(QeE_EVENT_LOG_TYPE, int32_t, None = 0, Launch = 1, CompleteAuthentication = 2,
                   CompleteNickname = 3, TutorialGetLighter = 4, TutorialGetWater = 5,
                   TutorialCraftBoilingWater = 6, CompleteTutorial = 7, Complete1Game = 8, LeagueUpRabbit = 9,
                   LeagueUpHorse = 10, LeagueUpBuffalo = 11, LeagueUpElephant = 12, LeagueUpFox = 13,
                   Purchase = 14, TutorialPrologue = 15, TutorialFingerPrint = 16, TutorialStory2 = 17,
                   TutorialStory3 = 18, TutorialNickname = 19, StartAdvancedTutorial = 20,
                   CompleteAdvancedTutorial = 21, StartAdvancedTutorial2 = 22, CompleteAdvancedTutorial2 = 23,
                   StartCombatPractice = 24, CompleteCombatPractice = 25, OpStart = 26,
                   PrologueTalkStart = 27, PrologueTalkSet1 = 28, PrologueTalkSet2 = 29, PrologueTalkEnd = 30,
                   SceneTutorial1Start = 31, SceneTutorial1Bgchange = 32, SceneTutorial1End = 33,
                   Play1FirstSearch = 34, Play1FirstInventory = 35, Play1FirstAttack = 36,
                   Play1FirstMoveHeal = 37, Play1FirstMake = 38, Play1FirstNavigation = 39, Play1End = 40,
                   SceneTutorial2Start = 41, SceneTutorial2End = 42, Play2Start = 43, Play2FirstBlood = 44,
                   Play2FirstRouting = 45, Play2End = 46, Ending1Start = 47, Ending1ScreenRotate = 48,
                   Ending2Set1 = 49, CreatNick = 50)

    // The event with one entry whose key and value are empty.
    void TrackEvent(const std::string& eventName);
    void TrackEvent(QeE_EVENT_LOG_TYPE eventLogType);
    // Only while the signed-in user has no nickname yet, so that only new players report the
    // prologue and first tutorial steps.
    void TrackEvent_NewUser(QeE_EVENT_LOG_TYPE eventLogType);
    // The attribution purchase, then the social platform's purchase with the content type.
    void TrackEvent_Purchase(const std::string& productId, double price, const std::string& currencySymbol);
};

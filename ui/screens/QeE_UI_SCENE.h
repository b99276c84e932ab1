/*
 * Numbers the screens, their parts and the popup kinds, and turns the first two into plain int
 * keys. A screen's group can be read from its value: G_ screens lie between None and G_Count, and
 * the S_, L_ and B_ screens strictly between their own start and end markers. Parts have no such
 * markers; only the name ties a part to its screen. Zero means None for screens and parts, but
 * among popup kinds it is SimplePurchase, so a zeroed popup value names a real popup. The numbers
 * are written out, so a member inserted mid-range shifts everything after it, markers included.
 */
#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// Full screens and global overlays of the screen manager, one numbering for both. The
// ..._StartCount, ..._EndCount and Count members mark ranges and have no screen. Values are
// stored and compared as plain integers (the manager's tables are keyed by int).
VH_ENUM(QeE_UI_SCENE, int32_t, None = 0, G_MessageBox = 1, G_MessageBox_Input = 2,
        G_MessageBox_Input_Purchase = 3, G_MessageBox_Nickname = 4, G_TooltipBox = 5, G_Loading = 6,
        G_FadeInOut = 7, G_Door = 8, G_LobbyGlobalUI = 9, G_Count = 10, S_StartCount = 11,
        S_StartSceneUI = 12, S_EndCount = 13, L_StartCount = 14, L_Lobby = 15, L_Character = 16,
        L_Character_Detail = 17, L_Collection = 18, L_Community = 19, L_Experiment = 20,
        L_Experiment_Perk_Edit = 21, L_Shop = 22, L_Technology = 23, L_TechnologyGacha = 24,
        L_TechnologyGorrinPoint = 25, L_TrainingRoom = 26, L_Dictionary = 27, L_Profile = 28,
        L_GameReady = 29, L_GameWaiting = 30, L_ResearchRoom = 31, L_SDRoom = 32, L_IlvennePass_Archive = 33,
        L_IlvennePass_Detail = 34, L_Tournament = 35, L_TournamentRank = 36, L_TournamentShop = 37,
        L_Quest = 38, L_Ranking = 39, L_MockTest = 40, L_MailBox = 41, L_VHLive = 42, L_SkinCollection = 43,
        L_EndCount = 44, B_StartCount = 45, B_Loading = 46, B_Battle = 47, B_EndCount = 48, Count = 49)

// The parts (tabs, stages) of the lobby screens.
VH_ENUM(QeE_UI_PART, int32_t, None = 0, L_Technology_ConfirmedPickUp = 1, L_Technology_Season = 2,
        L_Technology_Ilvenne = 3, L_Technology_GorrinPoint = 4, L_Technology_Mileage = 5,
        L_Technology_Credit = 6, L_Character_All = 7, L_Character_Punch = 8, L_Character_Blunt = 9,
        L_Character_Blade = 10, L_Character_Stab = 11, L_Character_Throw = 12, L_Character_Gun = 13,
        L_Character_Bow = 14, L_Shop_Recommend = 15, L_Shop_IAP = 16, L_Shop_Item = 17, L_Shop_Skin = 18,
        L_Shop_VoicePack = 19, L_Shop_Potential = 20, L_Experiment_Perk = 21, L_Experiment_Preset = 22,
        L_Experiment_Potential = 23, L_Dictionary_Item = 24, L_Dictionary_Area = 25,
        L_Dictionary_WildAnimals = 26, L_Dictionary_Guide = 27, L_Dictionary_ResearchBackground = 28,
        L_Community_Request = 29, L_Community_Friend = 30, L_Community_AddFriend = 31, L_Profile_Profile = 32,
        L_Profile_LeagueInfo = 33, L_Profile_RankRecord = 34, L_Profile_RecentGames = 35,
        L_Profile_RankStatistics = 36, L_GameReady_MultiPlay = 37, L_GameReady_SinglePlay = 38,
        L_GameReady_TeamRoom = 39, L_GameWaiting_Normal = 40, L_GameWaiting_Team = 41,
        L_GameWaiting_TeamRoom = 42, L_Tournament_Preliminary = 43, L_Tournament_Final = 44,
        L_TournamentRank_RealTime = 45, L_TournamentRank_Accumulate = 46, L_Quest_Daily = 47,
        L_Quest_Weekly = 48, L_Quest_Ilvenne = 49, L_Quest_Growth = 50, L_VHLive_VHLive = 51,
        L_VHLive_WaitingRoom = 52, L_VHLive_Help = 53, L_SkinCollection_ThemeCollection = 54,
        L_SkinCollection_SkinCollection = 55, L_SkinCollection_CharacterCollection = 56, Count = 57)

// The popup kinds of the popup manager; each is made from its own template once per game scene.
VH_ENUM(QeE_UIPopup_Type, int32_t, SimplePurchase = 0, Purchase = 1, Guide = 2, NickChange = 3, Notice = 4,
        Setting = 5, TermAgree = 6, DeviceDodeInput = 7, Button = 8, MailBoxReward = 9, Reward = 10,
        Admin = 11, Event = 12, CharacterDetail_Stat = 13, CharacterDetail_Story = 14,
        CharacterDetail_Promotion = 15, CharacterDetail_Promotion_Ani = 16, CharacterDetail_Recover_Ani = 17,
        Experiment_Perk_Edit_Select = 18, Experiment_Preset = 19, GameReadyHelp = 20,
        GameReadySetting_Perk = 21, GameReadySetting_Potential = 22, InviteFriend = 23,
        Profile_RecordDetail = 24, Profile_SeasonReview = 25, SDRoom = 26, SDRoom_SimplePopup = 27,
        IlvennePassArchive = 28, IlvennePassPaid = 29, IlvennePassVHPass = 30, IlvennePassStory = 31,
        IlvennePassStoryArchive = 32, IlvennePassItemReview = 33, AreaDetail = 34, MobDetail = 35,
        ItemDetail = 36, Tournament_SelectMode = 37, Quest_Help = 38, Ban = 39, EventBanner = 40,
        ConfirmedPickUp = 41, VhLive_Setting = 42)

constexpr int ToInt(QeE_UI_SCENE value)
{
    // The markers must be compared strictly. L_Lobby gives 15, which is above L_StartCount (14)
    // and below L_EndCount (44), so it is a lobby screen; 14 and 44 themselves are no screens.
    // Nothing is checked here, so a marker converts as readily as a screen does.
    return static_cast<int>(value);
}
// Screens and parts overlap once they are ints: L_Shop_Recommend gives 15, the same as the screen
// L_Lobby. A table keyed by int must therefore hold one of the two kinds only, or keep the screen
// and the part as separate keys.
constexpr int ToInt(QeE_UI_PART value)
{
    return static_cast<int>(value);
}

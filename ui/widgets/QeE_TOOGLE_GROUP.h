#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The tab groups of the screens; None never registers.
VH_ENUM(QeE_TOOGLE_GROUP, int32_t, None = 0, L_Character = 1, L_Shop = 2, L_Technology = 3, L_Experiment = 4,
        L_Collection = 5, L_Community = 6, L_Community_FriendTab = 7, L_Dictionary = 8, L_Dictionary_Area = 9,
        L_Dictionary_MobArea = 10, L_Dictionary_Item = 11, L_Dictionary_ItemSub = 12, L_Profile = 13,
        L_Profile_Record = 14, L_Profile_League = 15, L_GameReady = 16, L_GameReady_Perk = 17,
        L_GameWaiting_TeamRoom = 18, L_Character_Detail_Stat_Popup = 19, L_Character_Detail_Story_Popup = 20,
        L_Experiment_Preset_Group = 21, L_Experiment_Preset_Popup_Item = 22,
        L_Experiment_Preset_Popup_ItemSub = 23, L_Quest = 24, L_Notice = 25, L_Setting = 26, L_Event = 27,
        L_TournamentRank = 28, L_TournamentRank_League = 29, L_VHLive = 30, L_VHLive_Help = 31,
        L_SkinCollection = 32, L_SkinCollectionWallPaper_Skin = 33, L_SkinCollectionWallPaper_Charcter = 34,
        L_SkinCollectionSkinCollection = 35, L_SkinCollectionCharacterCollection = 36, S_TransferAccount = 37)

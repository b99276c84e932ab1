/*
 * Gives callers a typed way to name a localised text: two enum members choose the path and a free
 * string ends it. The members' names, not their numbers, go into the key, so renaming a member
 * changes every key built from it, while its number has no effect on the key. Any first part can
 * be combined with any second one; nothing here checks that the pair has a text.
 */
#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>
#include <string>
#include <string_view>

// The first part of a LocalizationControl key; the member name is written into the key.
VH_ENUM(eTextPath_01, int32_t, Default = 0, Concept = 1, Game_Event = 2, Game_Log = 3, Game_LUI = 4,
        Game_Process = 5, Game_RUI = 6, Game_Scenario = 7, Lobby_LUI = 9, Lobby_RUI = 10, Lobby_Scenario = 11,
        Character = 12, Item = 13, Mail = 14, UserTitle = 15, Credits = 16, Hall_Of_Fame = 17, Game_Practice = 18)

// The second part of a LocalizationControl key.
VH_ENUM(eTextPath_02, int32_t, TotalNotice = 101, Char_Name = 102, Skin_Name = 103, Monster_Name = 104,
        Map_Name = 105, Item_Name = 106, Item_Desc = 107, Item_Drop = 108, Item_Supply = 109, Item_MakeCount = 110,
        Monster_Desc = 111, Monster_Place = 112, Effect = 201, Monster = 202, Monster_WatchWord = 203,
        Navigation = 204, See = 205, Action_Combat = 301, Action_Command = 302, Action_Event = 303,
        Action_Killed = 304, Action_Saw = 305, Action_See = 306, Action_Skill = 307, Action_Weapon = 308,
        Logue_Command = 309, Logue_Item = 310, Logue_Search = 311, Logue_Map = 312, Interaction = 401,
        Status_Item = 402, Status_Skill = 403, Status_Window = 404, Status_Wounded = 405, Dead = 501, Intro = 502,
        Map = 503, Result = 504, Win = 505, Command = 601, Inventory = 602, Item_Exception = 603, Item_Type = 604,
        Item_Point = 605, Item_Make = 606, Rest = 607, Stance = 608, Scenario = 701, StartTerm_Type = 702,
        Goal_Type = 703, Start_Term = 704, Goal = 705, Reward = 706, Check = 801, Download = 802, Notice = 803,
        Setting = 901, Setting_Info = 902, Shop = 903, Shop_Jewel = 904, Mail = 905, League = 906, Chat = 907,
        Common = 908, Promotion = 909, Setting_CS = 910, Setting_Forum = 911, Shop_Item_Name = 912,
        Shop_Item_Desc = 913, Shop_Item_PopUp_Desc = 914, League_Exp_Range = 915, Mail_Sender_Letter = 916,
        Mail_Title = 917, Shop_Banner_Title = 918, Shop_Banner_Promotion = 919, Shop_Banner_Desc = 920,
        Shop_Banner_Promotion2 = 921, Gorrinpoint = 1001, Char_Guide = 1002, Char_Upgrade = 1004,
        Character = 1005, Dual = 1006, Record_Recent = 1007, Record_Total = 1008, Title = 1009,
        Guide_Play = 1011, Guide_Against = 1012, Gorrinpoint_Reward_Type = 1013, Gorrinpoint_Reward_Desc = 1014,
        Recovery_PopUp = 1015, Scenario_Lobby = 1101, First_Item = 1201, Second_Item = 1202, First_Map = 1203,
        First_Map_Box = 1204, Difficulty = 1205, Dynamics = 1206, Status_AD = 1207, Status_DF = 1208,
        Status_HP = 1209, Status_ST = 1210, Mastery_GUN = 1211, Mastery_BLADE = 1212, Mastery_THROW = 1213,
        Mastery_PUNCH = 1214, Mastery_BOW = 1215, Mastery_BLUNT = 1216, Mastery_STAB = 1217,
        Mastery_RANDOM = 1218, Mastery_TYPE = 1219, Map_Mono = 1501, Story = 1301, Skill_Have = 1302,
        Skill_Name = 1303, Skill_Desc = 1304, Status_Name = 1305, Status_Desc = 1306, Name = 1401, Desc = 1402,
        Type = 1403, Point = 1404, Drop = 1405, Make = 1406, Supply = 1407, MakeCount = 1408, Guide = 1409,
        Grade = 1410, HowToGet = 1502, GoalCount = 1503, CutSceneNumb = 1601, Member_Name = 1602,
        Nick_Point = 1603, Veteran = 1700)

// Keys built from two path members and a last part: "{first}/{second}/{last}", looked up with
// LocalizationDB::Dynamic. Main thread only: the builder is shared.
class LocalizationControl
{
public:
    // Lobby_LUI, Shop and "Title" make the key "Lobby_LUI/Shop/Title". The last part is appended
    // as given, without a slash being added or removed. The caller gets its own string, so a later
    // call does not alter an earlier result.
    static std::string GetTextData(eTextPath_01 ePath01, eTextPath_02 ePath02, std::string_view szLastPath);

private:
    // One buffer for the whole program, reused to build each key. It must be cleared before a key
    // is built, or the new key would be appended to the last one. It still holds that key after
    // the call, so its content means nothing between calls.
    static inline std::string sb;
};

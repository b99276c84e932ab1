/*
 * Gathers layout and tint values as compile-time constants, with no functions and no state, so
 * there is no order of calls to keep. Each member is static constexpr and therefore implicitly
 * inline, so including the header is enough and no source file has to define it. Several values
 * are written out again under a second or third name, and nothing in the code ties such copies
 * together. A change to one name leaves its twins at the old value, so search for the numbers as
 * well as the name.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/text/ColorText.h"
#include "engine/ui/Color.h"
#include "model/records/FieldType.h"

#include <array>
#include <cstdint>

// The fixed colours, positions, scales and small arrays that the match and result screens share.
// Float colours have channels 0 to 1, 32-bit colours bytes 0 to 255; vectors are (x, y) or
// (x, y, z). Every value is single precision, and the names are the screens' own, letter for
// letter. Nothing changes them, so they are constants; any thread.
class GlobalConfig
{
public:
    // These three differ in the colour channels only and keep alpha at 1, so 0.5 here is an opaque
    // mid grey, not a half-transparent white.
    static constexpr engine::Color color_Full{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color color_Quater{0.75f, 0.75f, 0.75f, 1.0f};
    static constexpr engine::Color color_Half{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr engine::Rgba32 color32_Pupple{90, 42, 144, 255};
    static constexpr engine::Rgba32 color32_Blue{60, 110, 140, 255};
    static constexpr engine::Rgba32 color32_Orange{221, 88, 23, 255};
    // Same colour as the next constant; only alpha differs, 0.5882 against 1. Times 255 the
    // fractions land just under whole bytes: 0.3764 gives 95.98 and 0.5882 gives 149.99, so
    // rounding yields 96 and 150 while truncating yields 95 and 149.
    static constexpr engine::Color color_PlayChar_1{1.0f, 0.3764f, 0.0f, 0.5882f};
    static constexpr engine::Color color_PlayChar_2{1.0f, 0.3764f, 0.0f, 1.0f};
    static constexpr engine::Color color_FlickerEffect{0.3921f, 0.3921f, 0.3921f, 1.0f};
    static constexpr engine::Rgba32 color32_AliveList_1{103, 103, 95, 255};
    static constexpr engine::Rgba32 color32_AliveList_2{64, 64, 64, 255};
    static constexpr engine::Rgba32 color32_AliveList_Init{255, 255, 255, 255};
    static constexpr engine::Rgba32 color32_MakeLineOff{146, 146, 146, 255};
    static constexpr engine::Rgba32 color32_MakeLineOn{255, 255, 255, 255};
    static constexpr engine::Vector2 posV2_Init{0.0f, 0.0f};
    static constexpr engine::Vector3 posV3_Init{0.0f, 0.0f, 0.0f};
    // The neutral scale is 1 on each axis; the zero vectors above are neutral for positions only.
    static constexpr engine::Vector3 scale_Init{1.0f, 1.0f, 1.0f};
    // The same three numbers stand again in posV3_Init_Inven and InitInvenPos.
    static constexpr engine::Vector3 posV3_Reverse_Z{0.0f, 0.0f, 180.0f};
    static constexpr engine::Vector3 posV3_Reverse_X{180.0f, 0.0f, 0.0f};
    static constexpr engine::Vector2 scale_Big_ItemIcon{1.2f, 1.2f};
    static constexpr engine::Vector2 posV2_Navi_Disappear{0.0f, 73.0f};
    // The three enemy positions share x = -1000, which is also pos_X_Character_BeforeAppear, and
    // differ in y only: -3, -18 and -30.
    static constexpr engine::Vector3 posV3_EnemyDefault{-1000.0f, -3.0f, 0.0f};
    static constexpr engine::Vector3 posV3_EnemyException1{-1000.0f, -18.0f, 0.0f};
    static constexpr engine::Vector3 posV3_EnemyException2{-1000.0f, -30.0f, 0.0f};
    // x = 11 is repeated as pos_X_Character_AfterAppear, and the Down variant changes y alone,
    // from 0 to -30. The exception pair below follows the same pattern at x = -9, repeated as
    // pos_X_Character_AfterExceptionAppear.
    static constexpr engine::Vector2 posV2_Character_AfterAppear{11.0f, 0.0f};
    static constexpr engine::Vector2 posV2_Character_Down_AfterAppear{11.0f, -30.0f};
    static constexpr engine::Vector2 posV2_Character_AfterExceptionAppear{-9.0f, 0.0f};
    static constexpr engine::Vector2 posV2_Character_Down_AfterExceptionAppear{-9.0f, -30.0f};
    static constexpr engine::Vector2 posV2_EnemyInfo_Label{600.0f, 0.0f};
    static constexpr engine::Vector2 posV2_EnemyInfo_BG{370.0f, 220.0f};
    // x and y are repeated as scale_X_CharacterDefault and scale_Y_CharacterDefault; z is 0,
    // unlike the other Vector3 scales here, which keep it at 1.
    static constexpr engine::Vector3 scale_CharacterDefault{1.41f, 1.41f, 0.0f};
    static constexpr engine::Vector3 posV3_Punch{-80.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 posV3_Init_Inven{0.0f, 0.0f, 180.0f};
    // Repeated as InitActionLogPos; the in-chat position on the next line is likewise repeated as
    // InitActionLogInChatPos.
    static constexpr engine::Vector3 posV3_Init_ActionLog{-224.0f, -385.0f, 0.0f};
    static constexpr engine::Vector3 posV3_Init_ActionLog_InChat{-239.0f, -630.0f, 0.0f};
    static constexpr engine::Vector3 posV3_SearchItem_Parent{-643.0f, 52.0f, 0.0f};
    static constexpr engine::Vector2 offset_SearchItem_Parent{523.0f, -193.0f};
    static constexpr engine::Vector3 posV3_HighRankItem{-170.0f, 216.0f, 0.0f};
    static constexpr engine::Vector3 posV3_LobbyHighRankItem{-170.0f, 230.0f, 0.0f};
    static constexpr engine::Vector3 offset_LobbyHighRankItem{97.0f, -66.0f, 0.0f};
    static constexpr engine::Vector3 posV3_LobbyCircleParent{521.0f, -362.0f, 0.0f};
    // Shares y = -66 with offset_LobbyHighRankItem, but x is 86 instead of 97 and the type is
    // Vector2, so the two cannot be swapped without a conversion.
    static constexpr engine::Vector2 offset_HighRankItem{86.0f, -66.0f};
    // Both DropDetail positions have x = -152; only y tells them apart, -14 against -95.
    static constexpr engine::Vector3 posV3_DropDetail_Center{-152.0f, -14.0f, 0.0f};
    static constexpr engine::Vector3 posV3_DropDetail_Left{-152.0f, -95.0f, 0.0f};
    static constexpr engine::Vector2 posV2_AliveList_Tooltip_Add_Up{85.0f, 80.0f};
    static constexpr engine::Vector2 posV2_AliveList_Tooltip_Add_Down{85.0f, -4.0f};
    static constexpr engine::Vector3 posV3_Result_Rank_Custom{-520.0f, 49.0f, 0.0f};
    static constexpr engine::Vector3 posV3_Result_Rank_Default{-520.0f, 22.0f, 0.0f};
    static constexpr engine::Vector2 posV2_Result_EndBtn_Scenario{340.0f, -316.0f};
    static constexpr engine::Vector2 posV2_Result_EndBtn_Versus{454.0f, -316.0f};
    static constexpr engine::Vector3 InitPos{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 InitBGPos{0.0f, 0.0f, 600.0f};
    static constexpr engine::Vector3 InitInvenPos{0.0f, 0.0f, 180.0f};
    // Going from this scale to InitFocusScale enlarges by 1.1 / 0.98, about 12 percent, not by 10.
    static constexpr engine::Vector3 InitScale{0.98f, 0.98f, 1.0f};
    static constexpr engine::Vector3 InitFocusScale{1.1f, 1.1f, 1.0f};
    static constexpr engine::Vector3 InitActionLogPos{-224.0f, -385.0f, 0.0f};
    static constexpr engine::Vector3 InitActionLogInChatPos{-239.0f, -630.0f, 0.0f};
    static constexpr engine::Vector3 ItemLocalPos{-103.0f, 66.0f, 0.0f};
    static constexpr engine::Vector2 posV2_Result_Info_Sceanrio_Title_1{127.0f, -6.0f};
    static constexpr engine::Vector2 posV2_Result_Info_Sceanrio_Desc_1{400.0f, -7.58f};
    // The three rewards share y = -118 and are placed by hand: the gaps in x are 147 and 146, so a
    // position cannot be computed exactly from an index.
    static constexpr engine::Vector2 posV2_Result_Info_Sceanrio_Reward_1{193.0f, -118.0f};
    static constexpr engine::Vector2 posV2_Result_Info_Sceanrio_Reward_2{340.0f, -118.0f};
    static constexpr engine::Vector2 posV2_Result_Info_Sceanrio_Reward_3{486.0f, -118.0f};
    // Titles and descriptions form two rows: number 1 of each has y = 31 and number 2 has y = -13,
    // so a row moves only when both of its entries change.
    static constexpr engine::Vector2 posV2_Result_Info_Versus_Title_1{182.0f, 31.0f};
    static constexpr engine::Vector2 posV2_Result_Info_Versus_Title_2{182.0f, -13.0f};
    static constexpr engine::Vector2 posV2_Result_Info_Versus_Desc_1{442.0f, 31.0f};
    static constexpr engine::Vector2 posV2_Result_Info_Versus_Desc_2{442.0f, -13.0f};
    static constexpr engine::Vector2 posV2_Result_Info_Versus_Reward_1{249.0f, -118.0f};
    static constexpr engine::Vector2 posV2_Result_Info_Versus_Reward_2{431.0f, -118.0f};
    static constexpr engine::Vector2 posV2_Result_Info_Versus_Reward_3{800.0f, -118.0f};
    static constexpr float scale_X_CharacterDefault = 1.41f;
    static constexpr float scale_Y_CharacterDefault = 1.41f;
    static constexpr float pos_X_Character_BeforeAppear = -1000.0f;
    static constexpr float pos_X_Character_AfterAppear = 11.0f;
    static constexpr float pos_X_Character_AfterExceptionAppear = -9.0f;
    static constexpr float pos_Y_characterDefault = 0.0f;
    static constexpr engine::Rgba32 ACTIVE_BUTTON_LABEL_COLOR{20, 71, 152, 255};
    // A number written by hand, not derived from FieldType; adding an enumerator does not change
    // it.
    static constexpr int32_t TOTAL_FILED_TYPE_COUNT = 24;
    // The size is spelled out: a seventh entry fails to compile, while a removed one leaves a
    // zero-valued FieldType at the end unless the 6 is lowered too.
    static constexpr std::array<FieldType, 6> arrFieldType_BanMap_Tuto_2_3{
        FieldType::ARCHER_CENTER, FieldType::HOSPITAL,   FieldType::FACTORY,
        FieldType::FIRE_STATION,  FieldType::CLEAN_WELL, FieldType::CEMETERY};
    // Nine numbers followed by two zeros. size() answers 11, so a loop over the array meets the
    // zeros and a search for 0 finds a match.
    static constexpr std::array<int32_t, 11> arrTaskNumbIncludeCutScene{
        10101, 81801, 90101, 100101, 110101, 120101, 130101, 140101, 150101, 0, 0};
    // Valid indexes are 0 to 3; the steps grow by 40, 60 and 100, so values between entries do not
    // follow from a fixed increment.
    static constexpr std::array<float, 4> arrMaxFitness{100.0f, 140.0f, 200.0f, 300.0f};
};

/*
 * Fills one statistics card from a BattleRecordDetail. Find binds the widgets by their paths once,
 * and Awake, Init and SetCharacterRecordItem all call it first, so the labels are bound whichever
 * of them runs first. The reset in Init and the full fill both go through the same four value
 * setters, which keeps the text formats alike on either path. Those setters do not call Find
 * themselves.
 */
#include "lobby/rankings/records/CharacterRecordItem.h"

#include "core/QeTimer.h"
#include "core/StringUtil.h"
#include "data/lookups/CharacterClassLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "lobby/rankings/RankingWidgets.h"
#include "model/records/BattleHistory.h"
#include "model/records/UserRadarInfo.h"

#include <cmath>

using namespace ranking_widgets;

void CharacterRecordItem::Awake()
{
    Find();
    SetText(At<engine::ui::UILabel>(Owner(), "Grid/ProficiencyLabel"),
            LocalizationDB::Dynamic("Rank_Record_Character_Mastery"));
    SetText(At<engine::ui::UILabel>(Owner(), "Grid/SurvivalTimeLabel"),
            LocalizationDB::Dynamic("Rank_Record_Character_Survive"));
    SetText(At<engine::ui::UILabel>(Owner(), "Grid/KillGameLabel"),
            LocalizationDB::Dynamic("Rank_Record_Character_KG"));
    SetText(At<engine::ui::UILabel>(Owner(), "Grid/RPLabel"),
            LocalizationDB::Dynamic("Rank_Record_Character_RP"));
    // Must come last in the card's setup: it writes the default figures, so values set before
    // Awake are replaced by them.
    Init();
}

void CharacterRecordItem::Find()
{
    if (_found)
        return;
    // Set before the lookups, so a path that finds nothing is not searched again on later calls.
    _found = true;
    engine::SceneObject* root = Owner();
    character_texture = At<engine::ui::UITexture>(root, "Image");
    characterName_label = At<engine::ui::UILabel>(root, "NameLabel");
    playCount_label = At<engine::ui::UILabel>(root, "Grid/PlayLabel/Label");
    winCount_label = At<engine::ui::UILabel>(root, "Grid/WinLabel/Label");
    averageMasteryRank_label = At<engine::ui::UILabel>(root, "Grid/ProficiencyLabel/Label");
    averageSurvivalTime_label = At<engine::ui::UILabel>(root, "Grid/SurvivalTimeLabel/Label");
    killPerGame_label = At<engine::ui::UILabel>(root, "Grid/KillGameLabel/Label");
    acheiveRP_label = At<engine::ui::UILabel>(root, "Grid/RPLabel/Label");
}

// Resets only the four derived figures; the picture, name, play count and win count keep what they
// last showed.
void CharacterRecordItem::Init()
{
    Find();
    SetAverageMasteryRank("F");
    SetAverageSurvivalTime(0);
    SetKillPerGameValue(0);
    SetAcheiveRPValue(0);
}

void CharacterRecordItem::SetCharacterRecordItem(BattleRecordDetail detail)
{
    Find();
    if (engine::ui::UITexture* texture = character_texture.Get())
        texture->SetMainTexture(CharacterDB::GetProfileSprite(detail.characterSkinType));
    SetText(characterName_label,
            Varnholt::Model::CharacterClassLookups::GetName(
                static_cast<Varnholt::Model::QeE_CharacterClass>(detail.characterClass)));
    SetText(playCount_label, LocalizationDB::StringFormat("{0}회", detail.playCount));
    SetText(winCount_label,
            LocalizationDB::StringFormat("우승 {0}회({1:F0}%)", detail.winCount, detail.GetWinPercent()));
    SetAverageMasteryRank(detail.GetMaysteryRank());
    SetAverageSurvivalTime(detail.GetAveragePlayTime());
    SetKillPerGameValue(detail.GetKillPerGameValue());
    SetAcheiveRPValue(detail.gainRankPoint);
}

// Replaces the mastery text and leaves the rest of the card as it was. It does not bind the
// widgets, so Find must have run earlier through one of the other entries.
void CharacterRecordItem::SetBattleData(const BattleRecordDetail& detail, Varnholt::Model::UserRadarInfo info)
{
    (void)detail;
    SetAverageMasteryRank(info.GetMasteryRank());
}

void CharacterRecordItem::SetAverageMasteryRank(const std::string& rank)
{
    SetText(averageMasteryRank_label, rank);
}

void CharacterRecordItem::SetAverageSurvivalTime(int seconds)
{
    SetText(averageSurvivalTime_label, QeTimer::GetTimeToString(seconds, false, false, true, true, false));
}

void CharacterRecordItem::SetKillPerGameValue(float value)
{
    // Zero and values that are not finite, such as the result of a division by zero, print as a
    // plain "0". Others keep both decimals, so 1.5 shows as "1.50".
    SetText(killPerGame_label,
            value == 0.0f || !std::isfinite(value) ? std::string("0") : engine::Format("{0:F2}", value));
}

void CharacterRecordItem::SetAcheiveRPValue(int rp)
{
    SetText(acheiveRP_label, StringUtil::GetNumberToDigit(rp) + " RP");
}

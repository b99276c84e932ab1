#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>

struct BattleRecordDetail;

namespace Varnholt::Model
{
struct UserRadarInfo;
}

namespace engine::ui
{
class UILabel;
class UITexture;
} // namespace engine::ui

// One card of a character's season statistics: picture, name, plays and wins, mastery, average
// survival, kills per game and rank points gained. Main thread only.
class CharacterRecordItem : public engine::Component
{
public:
    // Mastery "F" and zeros.
    void Init();
    void SetCharacterRecordItem(BattleRecordDetail detail);
    // Only the mastery follows the radar record; the battle record is not read.
    void SetBattleData(const BattleRecordDetail& detail, Varnholt::Model::UserRadarInfo info);
    void SetAverageMasteryRank(const std::string& rank);
    void SetAverageSurvivalTime(int seconds);
    void SetKillPerGameValue(float value);
    void SetAcheiveRPValue(int rp);

protected:
    void Awake() override;

private:
    void Find();

    engine::Ref<engine::ui::UITexture> character_texture;
    engine::Ref<engine::ui::UILabel> characterName_label;
    engine::Ref<engine::ui::UILabel> playCount_label;
    engine::Ref<engine::ui::UILabel> winCount_label;
    engine::Ref<engine::ui::UILabel> averageMasteryRank_label;
    engine::Ref<engine::ui::UILabel> averageSurvivalTime_label;
    engine::Ref<engine::ui::UILabel> killPerGame_label;
    engine::Ref<engine::ui::UILabel> acheiveRP_label;
    bool _found = false;
};

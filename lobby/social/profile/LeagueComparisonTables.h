#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/UserRadarInfo.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine::ui
{
class UILabel;
} // namespace engine::ui

// The compact table that sets a league's season averages beside the player's on five rows
// (growth, wild animals, battle, survival, mastery): the league's values are "Label_01".."Label_05"
// of "Data_01", the player's those of "Data_02". Numbers group thousands; survival reads as
// minutes and seconds in clock style, whole hours dropped (3,725 s read 02:05). Its owner opens,
// closes and fills it. Main thread only.
class QeUIL_ProfileLeagueHistory : public engine::Component
{
public:
    // Sets the captions, finds the ten value labels and clears them.
    void Awake() override;

    // Zero on the four numeric rows and "F" for mastery, on both sides.
    void Init();
    void UpdateGrowthValue(int32_t leagueAverageValue, int32_t userValue);
    void UpdateAnimalValue(int32_t leagueAverageValue, int32_t userValue);
    void UpdateBattleValue(int32_t leagueAverageValue, int32_t userValue);
    // Seconds on both sides.
    void UpdateSurvivalValue(int32_t leagueAverageValue, int32_t userValue);
    void UpdateMasteryValue(const std::string& leagueAverageValue, const std::string& userValue);
    // Every row from the two entries, the league's first.
    void SetData(Varnholt::Model::UserRadarInfo leagueAverageInfo, Varnholt::Model::UserRadarInfo myInfo);

    [[nodiscard]] bool IsOpend() const;
    void Open();
    void Close();

    // The value label of a row (0 growth .. 4 mastery) on one side.
    [[nodiscard]] engine::ui::UILabel* ValueLabel(bool league, size_t row) const;

private:
    // Finds the labels and sets the captions once, also when a call comes before the table was
    // ever active (its Awake has not run then).
    void Bind();
    void Write(size_t row, const std::string& league, const std::string& user);

    bool _bound = false;

    std::array<engine::Ref<engine::ui::UILabel>, 5> _league;
    std::array<engine::Ref<engine::ui::UILabel>, 5> _user;
};

// The detail panel of the season statistics tab: one block per category ("Growth", "Wildanimal",
// "Combat", "Survival", "Proficiency") with a caption, an explanation and both sides' values as
// plain numbers (survival in whole seconds) and the mastery grade. It starts hidden; its arrow,
// its owner and the back key there hide it. Main thread only.
class QeUIL_ProfileLeagueStatisticsDetail : public engine::Component
{
public:
    // Sets the header and the blocks' texts, finds the value labels, wires the arrow and hides the
    // panel.
    void Init();
    // Shows the panel with both entries; nothing happens when either is missing.
    void SetData(const Varnholt::Model::UserRadarInfo* leagueInfo,
                 const Varnholt::Model::UserRadarInfo* myInfo);
    void Close();
    void OnClickCloseButton() { Close(); }
    [[nodiscard]] bool IsShowing() const;

    // The value label of a block (0 growth .. 4 mastery) on one side.
    [[nodiscard]] engine::ui::UILabel* ValueLabel(bool league, size_t block) const;

private:
    std::array<engine::Ref<engine::ui::UILabel>, 5> _league;
    std::array<engine::Ref<engine::ui::UILabel>, 5> _user;
};

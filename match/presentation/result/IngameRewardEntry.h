#pragma once

#include "data/tables/SmallTables.h"
#include "engine/anim/Tween.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <string>

namespace engine::ui
{
class UILabel;
class UIProgressBar;
class UISprite;
} // namespace engine::ui

// What a reward row shows: a number that rolls in, a fixed text, or a gauge.
VH_ENUM(RewardEntryType, int32_t, None = 0, Count = 1, Text = 2, Gage = 3)

// One row of a result reward column. The layout gives the row its group, whether it is the
// group's title and its parts, found by these paths under the row: "Label_Title", "Label_Value",
// "Spr_Icon", and optionally "Spr_Booster" (the booster mark) and "Gage" (a UIProgressBar: only
// gauge rows have one). A column hands the row out for one result (`isDirty`), fills it with one
// of the Init operations and reveals it with Show and ShowBoost; Skip puts it at its final state
// at once. Main thread only.
class IngameRewardEntry : public engine::Component
{
public:
    static constexpr float kNumberRollSeconds = 0.2f;
    static constexpr float kRowSeconds = 0.1f;
    static constexpr float kGageFillSeconds = 0.3f;
    static constexpr float kBoostSeconds = 0.3f;

    // ---- Set in the layout ----
    engine::Ref<engine::ui::UILabel> title;
    engine::Ref<engine::ui::UILabel> desc;
    engine::Ref<engine::ui::UISprite> rewardIcon;
    engine::Ref<engine::ui::UISprite> upIcon;
    engine::Ref<engine::ui::UIProgressBar> progressBar;
    int32_t groupNumber = 0;
    bool isGroupTitle = false;

    // ---- Set by the column ----
    RewardEntryType rewardEntryType = RewardEntryType::None;
    BoosterIconType boosterIconType = BoosterIconType::NONE;
    int32_t animationOrder = 0;
    int32_t reward = 0;
    int32_t gainedGageValue = 0;
    int32_t boostGageValue = 0;
    int32_t maxGageValue = 0;
    bool isDirty = false;

    // A number row; its value is written during the reveal.
    void InitCount(const std::string& titleText, int32_t rewardValue, const std::string& rewardSpriteName,
                   int32_t boost, int32_t bonus, int32_t order);
    // A text row; the text shows at once and `reward` keeps its value.
    void InitText(const std::string& titleText, const std::string& descText, const std::string& rewardSpriteName,
                  int32_t boost, int32_t bonus, int32_t order);
    // A gauge from preValue: the first pass fills by ganedValue less the boost, the booster pass
    // to preValue + ganedValue. The sprite name is not used.
    void InitGage(const std::string& titleText, const std::string& rewardSpriteName, int32_t preValue,
                  int32_t ganedValue, int32_t maxValue, int32_t boost, int32_t bonus, int32_t order);
    // The gauge at current of max; nothing on a row without a bar. A max of 0 or less has no span
    // to measure against and shows the gauge full. Animated, the bar moves over 0.3 s and the
    // label then reads the row's boosted total.
    void SetGage(int32_t current, int32_t max, bool isAniOn);
    // Moves the row positionCount steps of boosterInterval down from where the layout put it;
    // again from the layout's place on every call.
    void InitPosition(int32_t positionCount, float boosterInterval);

    // The row's first reveal step: a gauge starts its fill and ends at once; an unboosted number
    // row starts its roll; other rows only take their 0.1 s.
    engine::Routine Show();
    // The booster pass: rolls the number, pops the booster mark and fills the gauge to its
    // boosted value; nothing on an unboosted row.
    engine::Routine ShowBoost(BoosterIconType type);
    // Writes random numbers of the reward's digit count at each fixed step for `duration`
    // seconds, then the reward itself.
    engine::Routine RewardNumberEffect(engine::Ref<engine::ui::UILabel> label, int32_t rewardValue, float duration);
    // The value label with thousands separators.
    void SetReward(int32_t value);

    // Ends the row's reveal: its final number, its booster mark at rest, its gauge full to the
    // boosted value; a text keeps its text.
    void Skip();
    // Frees and hides the row.
    void Clear();

    void SetBoost(int32_t boost, int32_t bonus);
    // Decimal digits of n; 1 for every n below 10.
    static int32_t GetNumbLength(int32_t n);

    [[nodiscard]] BoosterIconType GetBoosterIconType() const { return boosterIconType; }
    [[nodiscard]] int32_t GetGroupNumber() const { return groupNumber; }
    [[nodiscard]] bool IsGageBar() const;
    [[nodiscard]] int32_t GetAniOrder() const { return animationOrder; }
    [[nodiscard]] bool IsGroubTitle() const { return isGroupTitle; }
    [[nodiscard]] bool IsDirty() const { return isDirty; }
    // Whether the row's object is shown and the row enabled.
    [[nodiscard]] bool IsShownAndEnabled() const;

    // Finds the parts once; the column calls it for rows whose object never woke.
    void Bind();

    // Reads "groupNumber" and "isGroupTitle".
    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;

private:
    void Fill(int32_t boost, int32_t bonus, int32_t order, RewardEntryType type, const std::string& titleText);
    void ShowMark(BoosterIconType type);
    void WriteGageLabel(int32_t value, float fraction);

    bool _bound = false;
    engine::Vector3 _layoutPosition;
    engine::Tween _fill;
    engine::Tween _punch;
};

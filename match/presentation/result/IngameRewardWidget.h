#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/League.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Varnholt::Model
{
struct BattleResult;
}
namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
class UITable;
} // namespace ui
} // namespace engine

class IngameRewardEntry;
enum class RewardEntryType : int32_t;

// One column of the result screen's reward rows, revealed row after row. The server decided
// every number; the column only shows them. The rows are the IngameRewardEntry components under
// the column's object, in hierarchy order, which is the order free rows are handed out in. Main
// thread only.
class IngameRewardWidget : public engine::Component
{
public:
    // Fills the column; isScenario after scripted play. isWin is not read. Rows of an earlier
    // result are freed first.
    virtual void Init(bool isScenario, bool isWin, const Varnholt::Model::BattleResult& result) = 0;
    // The two reveal passes: the rows, then their booster marks. Each runs on this column and
    // ends when its rows are revealed or when Skip comes, whichever routine awaits it.
    engine::Routine Show();
    engine::Routine ShowBoster();
    // Ends the reveal at once: every row at its final value, where it stays (later passes do
    // nothing) until the next Init.
    void Skip();
    // Frees and hides every row.
    void Clear();

    // The first free row of the group (a gauge claim only takes a row with a bar, any other claim
    // only a row without one); null, logged, when none is free.
    IngameRewardEntry* GetEmptyRewardEntry(RewardEntryType type, int32_t groupNumber);
    // The free title row of the group; null, logged, when none is free.
    IngameRewardEntry* GetGroupTitleEntry(RewardEntryType type, int32_t groupNumber);
    // The used non-title rows of the group, in list order.
    std::vector<IngameRewardEntry*> GetActiveRewardEntry(int32_t groupNumber);
    // Orders the rows by animation order, lowest first (equal orders keep their list order).
    void Sort();

    // The rows, found under the column on first use.
    const std::vector<engine::Ref<IngameRewardEntry>>& rewards();

protected:
    void Awake() override;
    // Frees every row and hands rows out again in the layout's order.
    void ResetRows();

private:
    engine::Routine RunShow();
    engine::Routine RunShowBoster();
    // Starts a pass on this column and waits for it by polling, so that a Skip, which stops the
    // pass, also ends the wait of whoever awaits the pass.
    engine::Routine AwaitPass(engine::Routine pass);

    std::vector<engine::Ref<IngameRewardEntry>> _rewards;
    bool _collected = false;
    bool _passRunning = false;
    bool _skipped = false;
};

// The left column: the mode's title, the name, the league and its points, the counts. Its parts:
// "Label_Mode", "Spr_League" with "Spr_League/Spr_LeagueLevel", the name line "Table" with
// "Table/Sprite_Title" and "Table/Label_Name", the points area "point" (optional) with
// "point/Spr_Point", and the rows' table "Rows".
class IngmeRewardLeft : public IngameRewardWidget
{
public:
    engine::Ref<engine::ui::UILabel> gameMode;
    engine::Ref<engine::ui::UISprite> iconLeague;
    engine::Ref<engine::ui::UISprite> iconLeagueLevel;
    engine::Ref<engine::ui::UISprite> iconPoint;
    engine::Ref<engine::ui::UILabel> nickName;
    engine::Ref<engine::ui::UITable> table;
    engine::Ref<engine::SceneObject> goPoint;

    void Init(bool isScenario, bool isWin, const Varnholt::Model::BattleResult& result) override;
    // Shows a league icon and its level mark; in placement the empty league without a mark.
    void SetLeague(Varnholt::Model::League userLeague, bool isAssigning);
    // Decides the result screen's league step.
    void SetAssigningLeague(const Varnholt::Model::BattleResult& result, bool isAssigning);

protected:
    void Awake() override;

private:
    void Bind();
    void InitHeader(bool isScenario, const Varnholt::Model::BattleResult* result);
    void SetPointIcon(const std::string& spriteName, bool freeAspect);
    void InitScenarioRows(const Varnholt::Model::BattleResult& result);
    void InitMatchRows(const Varnholt::Model::BattleResult& result);
    // Claims a free row of the group and fills it as a number; a missing row is skipped.
    void AddCount(int32_t group, const std::string& titleText, int32_t value, int32_t order);

    bool _bound = false;
    engine::Ref<engine::ui::UITable> _nameTable;
    engine::Ref<engine::ui::UISprite> _titleSprite;
};

// The right column: gold, the point currency and gems with their parts. Its parts: the rows'
// table "Scroll" holding the groups, the gem group "Scroll/Group_Gem".
class IngameRewardRight : public IngameRewardWidget
{
public:
    static constexpr float boosteInterval = -26.0f;

    engine::Ref<engine::ui::UITable> rewardScrollView;
    engine::Ref<engine::SceneObject> rewardGemGroup;

    void Init(bool isScenario, bool isWin, const Varnholt::Model::BattleResult& result) override;
    // Stacks the group's used rows downwards, one interval apart, from the layout's place.
    void RewardEntryReposition(int32_t groupNumber);

protected:
    void Awake() override;

private:
    void Bind();
    // Claims the group's title row; a missing row is skipped.
    void AddTitle(int32_t group, const std::string& titleText, int32_t value, const std::string& icon,
                  int32_t boost, int32_t bonus, int32_t order);
    // Claims a free row of the group; a missing row is skipped.
    void AddRow(int32_t group, const std::string& titleText, int32_t value, int32_t order);

    bool _bound = false;
    std::vector<engine::Ref<IngameRewardEntry>> repositionLEntry;
};

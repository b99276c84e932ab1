#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/Color.h"
#include "model/records/BattleHistory.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TessLeagueTabButton;
class TessTooltip;

namespace engine
{
namespace ui
{
class UILabel;
class UIPanel;
class UIScrollView;
class UISprite;
class UITable;
class UITexture;
class UIWidget;
} // namespace ui
} // namespace engine

// One battle of the record list: a summary line (mode, start, place, survival, character and six
// equipment slots) over a detail that unfolds from its tab (kills, damage, level, attack, defence,
// the best weapon mastery, the equipment again and the bag). Rows are re-bound to other battles
// while the list scrolls. Main thread only.
class RecordListItem : public engine::Component
{
public:
    static constexpr int INITIAL_DEPTH = 100;
    static constexpr int INVENTORY_NUM = 6;
    static constexpr int EQUIP_NUM = 6;
    static constexpr engine::Color RANK_COLOR{216 / 255.0f, 30 / 255.0f, 38 / 255.0f, 1};
    static constexpr engine::Color NORMAL_COLOR{243 / 255.0f, 143 / 255.0f, 91 / 255.0f, 1};
    static constexpr engine::Color SINGLE_COLOR{30 / 255.0f, 142 / 255.0f, 217 / 255.0f, 1};
    static constexpr engine::Color PRIVATE_COLOR{145 / 255.0f, 145 / 255.0f, 145 / 255.0f, 1};
    static constexpr engine::Color SCENARIO_COLOR{118 / 255.0f, 83 / 255.0f, 121 / 255.0f, 1};
    static constexpr engine::Color TEAM_COLOR{141 / 255.0f, 199 / 255.0f, 133 / 255.0f, 1};
    static constexpr engine::Color TOURNAMENT_COLOR{255 / 255.0f, 184 / 255.0f, 54 / 255.0f, 1};
    static constexpr engine::Color RANK_LABEL_1_COLOR{232 / 255.0f, 223 / 255.0f, 164 / 255.0f, 1};
    static constexpr engine::Color RANK_LABEL_1_GRA_COLOR{165 / 255.0f, 98 / 255.0f, 27 / 255.0f, 1};
    static constexpr engine::Color RANK_LABEL_4_COLOR{1, 1, 1, 1};
    static constexpr engine::Color RANK_LABEL_4_GRA_COLOR{129 / 255.0f, 134 / 255.0f, 145 / 255.0f, 1};
    static constexpr engine::Vector3 DEFAULT_RANK_POSITION{450, -80, 0};
    static constexpr engine::Vector3 TEAM_RANK_POSITION{450, -90, 0};
    // The height of a closed row and what the open detail adds.
    static constexpr int SUMMARY_HEIGHT = 100;
    static constexpr int DETAIL_HEIGHT = 220;

    // Finds the row's widgets once.
    void Init();
    void LoadData(const Varnholt::Model::BattleHistory& history, bool isExtened);
    void LoadSummary(const Varnholt::Model::BattleHistory& history);
    void LoadDetail(const Varnholt::Model::BattleHistory& history);
    // The tab is pushed: the detail is open.
    [[nodiscard]] bool IsOpend() const;
    // Some of the row lies inside the clipping panel's area.
    [[nodiscard]] bool IsShowing(const engine::ui::UIPanel& panel) const;
    void SetDepth(int depthLevel);
    void DetailActive(bool active);
    // "승리", "패배" or "무승부" of the player's team (1 red, 2 blue); "???" for another team.
    [[nodiscard]] static std::string TeamRankLabel(int32_t teamNumber, int32_t redTeamScore,
                                                   int32_t blueTeamScore);
    // The row's height as the table lays it out.
    [[nodiscard]] int Height() const;

    [[nodiscard]] const Varnholt::Model::BattleHistory& p_battleHistory() const { return battleHistory; }
    [[nodiscard]] bool p_isInitDetail() const { return isInitDetail; }
    [[nodiscard]] int p_detailFills() const { return _detailFills; }
    [[nodiscard]] const std::vector<engine::Ref<engine::ui::UITexture>>& p_textureList() const
    {
        return textureList;
    }
    [[nodiscard]] TessLeagueTabButton* p_tabButton() const { return tabButton.Get(); }

private:
    void SetSlot(engine::ui::UITexture* texture, TessTooltip* tooltip, int32_t itemCode);

    engine::Ref<engine::SceneObject> detail;
    engine::Ref<engine::SceneObject> summary;
    engine::Ref<TessLeagueTabButton> tabButton;
    Varnholt::Model::BattleHistory battleHistory;
    bool isInitDetail = false;
    std::vector<engine::Ref<engine::ui::UITexture>> textureList;
    engine::Ref<engine::ui::UITexture> characterTex;
    engine::Ref<engine::ui::UISprite> potentialSprite;
    engine::Ref<engine::SceneObject> detailEquipContainer;
    engine::Ref<engine::SceneObject> detailInventoryContainer;
    engine::Ref<engine::SceneObject> summaryEquipContainer;
    std::array<engine::Ref<engine::ui::UITexture>, EQUIP_NUM> summaryEquip;
    std::array<engine::Ref<engine::ui::UITexture>, EQUIP_NUM> detailEquip;
    std::array<engine::Ref<engine::ui::UITexture>, INVENTORY_NUM> detailInventory;
    engine::Ref<engine::ui::UILabel> gameTypeLabel;
    engine::Ref<engine::ui::UISprite> gameTypeSprite;
    engine::Ref<engine::ui::UILabel> liveTime;
    engine::Ref<engine::ui::UILabel> gameStartTime;
    engine::Ref<engine::ui::UILabel> rank;
    engine::Ref<engine::ui::UILabel> teamScore;
    engine::Ref<engine::SceneObject> detailInfo;
    engine::Ref<engine::ui::UILabel> gamePerson;
    engine::Ref<engine::ui::UILabel> killLabel1;
    engine::Ref<engine::ui::UILabel> killLabel2;
    engine::Ref<engine::ui::UILabel> playDamage;
    engine::Ref<engine::ui::UILabel> monsterDamage;
    engine::Ref<engine::ui::UILabel> level;
    engine::Ref<engine::ui::UILabel> attack;
    engine::Ref<engine::ui::UILabel> defence;
    engine::Ref<engine::ui::UILabel> familiarity;
    std::array<engine::Ref<TessTooltip>, EQUIP_NUM> summaryEquipTooltip;
    std::array<engine::Ref<TessTooltip>, EQUIP_NUM> detailEquipTooltip;
    std::array<engine::Ref<TessTooltip>, INVENTORY_NUM> detailInvenTooltip;
    engine::Ref<engine::ui::UISprite> _researchIcon;
    engine::Ref<engine::ui::UIWidget> _widget;
    bool _isInit = false;
    int _detailFills = 0;
};

// The list of recent battles: eight rows whatever the history's length, re-bound while the player
// scrolls (a row leaving one end moves to the other and shows the next battle there), each
// battle's open state kept across re-binding. The component sits on the table layout inside a
// scroll view. Main thread only.
class RecordListManager : public engine::Component
{
public:
    static constexpr int ROW_COUNT = 8;

    struct RecordItem
    {
        bool isExtened = false;
        Varnholt::Model::BattleHistory battleHistory;
        [[nodiscard]] const Varnholt::Model::BattleHistory& GetBattleHistory() const { return battleHistory; }
    };

    RecordListItem* CreateRecordItem();
    void Init(const std::vector<Varnholt::Model::BattleHistory>& histories);
    // Runs on each move of the clipping panel: re-binds a row at the end that comes into view.
    void Routine();
    void MoveToFirst(RecordListItem* row);
    void MoveToLast(RecordListItem* row);

    [[nodiscard]] int p_index() const { return index; }
    [[nodiscard]] bool p_needWraping() const { return needWraping; }
    [[nodiscard]] const std::vector<engine::Ref<RecordListItem>>& p_objList() const { return objList; }
    [[nodiscard]] const std::vector<RecordItem>& p_itemList() const { return itemList; }
    // The battle a row shows (its place in the list), or -1.
    [[nodiscard]] int BattleOf(const RecordListItem* row) const;
    [[nodiscard]] engine::ui::UIScrollView* p_scrollView() const { return scrollView.Get(); }

protected:
    void Awake() override;

private:
    void SetUp();
    void Bind(RecordListItem* row, int battle);
    void LayOut();

    std::vector<engine::Ref<RecordListItem>> objList;
    std::vector<RecordItem> itemList;
    std::map<const RecordListItem*, int> itemObjMap;
    bool needWraping = true;
    engine::Ref<engine::ui::UIScrollView> scrollView;
    engine::Ref<engine::ui::UIPanel> uiPanel;
    engine::Ref<engine::ui::UITable> uiTable;
    int index = 0;
    bool _isSetUp = false;
    bool _isMoving = false;
    engine::Subscription _clipMove;
};

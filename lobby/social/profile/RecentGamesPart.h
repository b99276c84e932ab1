#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "lobby/social/profile/QeUIL_ProfilePart.h"
#include "model/records/BattleHistory.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ItemData;
class QeUIScrollView;

namespace engine
{
class Animator;
namespace ui
{
class UIGrid;
class UILabel;
class UISprite;
class UITable;
class UITexture;
} // namespace ui
} // namespace engine

// An equipment or bag cell of a recent game: the item's icon; a tap shows its name in the tooltip.
// Main thread only.
class QeUIL_ProfileEquipmentItem : public engine::Component
{
public:
    void Init(QeUIScrollView* scrollView);
    void Clear();
    void SetData(const ItemData& itemData);
    void OnClickItem();

    [[nodiscard]] int32_t p_bindItemCode() const { return _bindItemCode; }
    [[nodiscard]] engine::ui::UITexture* p_icon() const { return _icon.Get(); }

private:
    engine::Ref<engine::ui::UITexture> _icon;
    int32_t _bindItemCode = 0;
};

// The detail panel a recent-games row unfolds ("Selected"): the game's figures, its equipment and
// its bag. Folded it is hidden at DESELECT_SCALE; while its row plays "Select" or "DeSelect" it
// grows to its full size or shrinks back and then hides. Main thread only.
class QeUIL_ProfileRecentItemExtension : public engine::Component
{
public:
    static constexpr const char* CELL_TEMPLATE = "UIL_Profile_RecentGamesItem_Equipment_Big";
    static constexpr size_t MAX_EQUIPMENT_COUNT = 6;
    static constexpr engine::Vector3 DESELECT_SCALE{0.0f, 1.0f, 0.0f};

    void Init(QeUIScrollView* scrollView, engine::Animator* rowAnimator);
    void Clear();
    void SetData(const Varnholt::Model::BattleHistory& history);
    // Shows the item of each code (up to six) in the grid's cells, made on demand; empty cells for
    // the rest.
    void SetEquipmentList(const std::vector<int32_t>& codes,
                          std::vector<engine::Ref<QeUIL_ProfileEquipmentItem>>& cells,
                          engine::ui::UIGrid* grid);
    // Follows the row's unfolding.
    void Update() override;

    [[nodiscard]] const std::vector<engine::Ref<QeUIL_ProfileEquipmentItem>>& p_equipmentCells() const
    {
        return _equipmentCells;
    }
    [[nodiscard]] const std::vector<engine::Ref<QeUIL_ProfileEquipmentItem>>& p_bagCells() const
    {
        return _bagCells;
    }
    // How many times the panel was filled (each unfolding of a fresh row fills it once).
    [[nodiscard]] int p_fillCount() const { return _fillCount; }

private:
    engine::Ref<engine::ui::UILabel> _userNumber;
    engine::Ref<engine::ui::UILabel> _deathLog;
    engine::Ref<engine::ui::UILabel> _playerKill;
    engine::Ref<engine::ui::UILabel> _wildlifeKill;
    engine::Ref<engine::ui::UILabel> _playerAttack;
    engine::Ref<engine::ui::UILabel> _wildlifeAttack;
    engine::Ref<engine::ui::UILabel> _level;
    engine::Ref<engine::ui::UILabel> _attack;
    engine::Ref<engine::ui::UILabel> _defense;
    engine::Ref<engine::ui::UILabel> _proficiency;
    engine::Ref<engine::ui::UIGrid> _equipmentGrid;
    engine::Ref<engine::ui::UIGrid> _bagGrid;
    std::vector<engine::Ref<QeUIL_ProfileEquipmentItem>> _equipmentCells;
    std::vector<engine::Ref<QeUIL_ProfileEquipmentItem>> _bagCells;
    engine::Ref<QeUIScrollView> _dragTarget;
    engine::Ref<engine::Animator> _rowAnimator;
    int _fillCount = 0;
};

// One row of the recent games list ("UIL_Profile_RecentGamesItem"): the character, perk and
// potential skill, the mode tag, the date, the result, the survival time and six equipment cells.
// A tap unfolds the detail panel on the row's "Select" state and folds it on "DeSelect"; meanwhile
// the list's table is laid out every frame so the rows below follow. Main thread only.
class QeUIL_ProfileRecentItem : public engine::Component
{
public:
    void Init(QeUIScrollView* scrollView, engine::ui::UITable* table);
    void SetData(const Varnholt::Model::BattleHistory& battleHistory, bool isSelected);
    void Clear();
    void OnClickItem();
    void SetDetailHistory();
    // "???" for team NONE; the draw, win or loss text of the player's team otherwise.
    [[nodiscard]] static std::string GetTeamRank(int32_t teamNumber, int32_t redTeamScore,
                                                 int32_t blueTeamScore);
    engine::Routine PlaySelectAnimation(std::string animState);

    [[nodiscard]] bool p_isSelected() const { return _isSelected; }
    [[nodiscard]] bool p_isDetailInit() const { return _isDetailInit; }
    [[nodiscard]] QeUIL_ProfileRecentItemExtension* p_detail() const { return _detail.Get(); }
    [[nodiscard]] const std::vector<engine::Ref<QeUIL_ProfileEquipmentItem>>& p_equipmentCells() const
    {
        return _equipmentCells;
    }
    [[nodiscard]] engine::ui::UILabel* p_team() const { return _team.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_rank() const { return _rank.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_time() const { return _time.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_date() const { return _date.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_tag() const { return _tagLabel.Get(); }

private:
    engine::Ref<engine::ui::UITable> _parentsTable;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::UITexture> _character;
    engine::Ref<engine::ui::UISprite> _perk;
    engine::Ref<engine::ui::UISprite> _potential;
    engine::Ref<engine::ui::UILabel> _tagLabel;
    std::vector<engine::Ref<engine::ui::UISprite>> _tagBackgrounds;
    engine::Ref<engine::ui::UILabel> _date;
    engine::Ref<engine::ui::UIGrid> _scoreGrid;
    engine::Ref<engine::ui::UILabel> _team;
    engine::Ref<engine::ui::UILabel> _rank;
    engine::Ref<engine::ui::UILabel> _time;
    std::vector<engine::Ref<QeUIL_ProfileEquipmentItem>> _equipmentCells;
    engine::Ref<QeUIL_ProfileRecentItemExtension> _detail;
    std::optional<Varnholt::Model::BattleHistory> _bindBattleHistory;
    bool _isSelected = false;
    bool _isDetailInit = false;
};

// The recent games tab (L_Profile_RecentGames): the player's last games as the server lists them,
// one row each. It has no title; a player without games sees the no-data text. Leaving the tab
// folds every row. Main thread only.
class QeUIL_ProfilePart_RecentGames : public QeUIL_ProfilePart
{
public:
    static constexpr const char* ITEM_TEMPLATE = "UIL_Profile_RecentGamesItem";

    void Init(bool isActiveTitle, bool isActiveTip, std::string titleText) override;
    void SetData() override;
    void _ClosePart() override;
    bool _OnBack() override { return false; }

    void SetBattleHistory(const std::vector<Varnholt::Model::BattleHistory>& list);

    [[nodiscard]] const std::vector<engine::Ref<QeUIL_ProfileRecentItem>>& p_items() const { return _items; }
    [[nodiscard]] engine::ui::UITable* p_table() const { return _table.Get(); }

private:
    engine::Ref<engine::ui::UILabel> _desc;
    engine::Ref<QeUIScrollView> _scrollView;
    engine::Ref<engine::ui::UITable> _table;
    std::vector<engine::Ref<QeUIL_ProfileRecentItem>> _items;
    int _loading = 0;
};

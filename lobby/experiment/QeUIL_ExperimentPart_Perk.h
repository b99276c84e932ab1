#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "net/api/PerkApi.h"
#include "ui/screens/QeUIPart.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PerkData;
namespace engine::ui
{
class UIGrid;
class UILabel;
class UISprite;
class UIScrollView;
} // namespace engine::ui
namespace Varnholt::Model
{
struct Product;
}
class QeUIL_ExperimentPart_Perk;

// One perk icon of the info area: a button with its icon and focus marker. Plain object owned by
// the part; its widgets are held weakly.
class PerkInfo
{
public:
    // obj is the icon's object, found by its own name: a button (click sound UI_BTN) with
    // "Sprite_Icon" and "Sprite_Focus"; the focus marker starts hidden.
    void Init(QeUIL_ExperimentPart_Perk* part, engine::SceneObject* obj);
    // The special or the normal icon of the perk (none: no icon); focus hidden.
    void SetData(bool is_special, const PerkData* data);
    void ShowFocus(bool show);
    // The part shows this perk's texts and the focus marker shows.
    void OnClick();
    [[nodiscard]] const std::optional<int32_t>& p_perkId() const { return _perkId; }

private:
    engine::Ref<QeUIL_ExperimentPart_Perk> _part;
    engine::Ref<engine::ui::UISprite> _icon;
    engine::Ref<engine::SceneObject> _focus;
    // The shown perk by id: the row is looked up again on use, as the table may be reloaded.
    std::optional<int32_t> _perkId;
};

// One cell of the perk-set list: a set, or the empty cell that buys the next set.
class QeUIL_Experiment_PerkItem : public engine::Component
{
public:
    void Init(QeUIL_ExperimentPart_Perk* part);
    // Clear, then the set's name, icons and tint; the filled look.
    void SetData(const PerkApi::PerkPreset& perk);
    // The empty look; the set is forgotten.
    void Clear();
    void Select(bool is_select);
    // A filled cell shows its set; the empty cell buys one.
    void OnClick();

    [[nodiscard]] const std::optional<PerkApi::PerkPreset>& p_perk() const { return _perk; }
    [[nodiscard]] bool IsSelected() const;

private:
    engine::Ref<QeUIL_ExperimentPart_Perk> _part;
    engine::Ref<engine::SceneObject> _empty;
    engine::Ref<engine::SceneObject> _info;
    engine::Ref<engine::ui::UISprite> _shadowEffect;
    engine::Ref<engine::ui::UILabel> _name;
    engine::Ref<engine::ui::UISprite> _iconMain;
    engine::Ref<engine::ui::UISprite> _iconSpecial;
    engine::Ref<engine::ui::UISprite> _iconNormal1;
    engine::Ref<engine::ui::UISprite> _iconNormal2;
    engine::Ref<engine::SceneObject> _selectFrame;
    std::optional<PerkApi::PerkPreset> _perk;
};

// The perk-set tab of the experiment screen: the player's sets (at most eight) with one empty
// cell that sells the next set for gold, the perks of the selected set, and the way into the
// editor. The list is filled when the tab is shown after it was left (the count reads 0), so the
// editor can fill it with its saved set wanted just before it returns here. Main thread only.
class QeUIL_ExperimentPart_Perk : public QeUIPart
{
public:
    static constexpr int LIMIT_ITEM_COUNT = 8;

    // The number of sets at the last fill; 0 means the list is filled again when the tab shows.
    [[nodiscard]] static int p_curDataCount() { return _curDataCount; }

    // Fills the list with `perkList` (none: no sets) and selects the set whose number is the
    // wanted one's, or the first set without a wanted one.
    void SetData(const std::optional<std::vector<PerkApi::PerkPreset>>& perkList,
                 const std::optional<PerkApi::PerkPreset>& wantSelectPerk);
    // Makes the set the selected one and fills the info area.
    void ShowInfo(const PerkApi::PerkPreset& perk);
    // The focus texts of one perk icon.
    void SetInfoDesc_SelectedPerkIcon(const PerkData* data);
    void Clear_PerkInfo();
    void Clear();
    void AllUnSelectItem();
    // The edit button: the selected set into the editor, unchanged.
    void OnClick_Btn_Edit();
    // With is_new the editor gets an empty set under the selected set's number and name.
    void OnClick_Btn_Edit(bool is_new);
    // The empty cell's click: the buy confirmation of the next set.
    void OnClick_BuyItem();
    // The cell's object at index, or null past the cells.
    [[nodiscard]] engine::SceneObject* GetIndexResearchItem(int index) const;
    // A new cell "Item_NN" under the grid; refused with more than seven cells already.
    QeUIL_Experiment_PerkItem* CreateItem(bool executeReposition);

    [[nodiscard]] const std::vector<engine::Ref<QeUIL_Experiment_PerkItem>>& p_items() const { return _items; }
    [[nodiscard]] const std::optional<PerkApi::PerkPreset>& p_selectedPerk() const { return _selectedPerk; }
    // The product of the next set: "PPE" and the number of sets in three digits.
    [[nodiscard]] static std::string NextPerkProductId(int setCount);
    // The price as it is charged: rounded to the nearest whole number, a half to the even one.
    [[nodiscard]] static int64_t RoundPrice(float price);

    void _ChangePart() override;
    void _ClosePart() override;
    bool _OnBack() override { return false; }

protected:
    void Awake() override;

private:
    friend class PerkInfo;
    void FindWidgets();
    void ConfirmPurchase(int64_t price);
    void OnPurchased();
    void OpenShopForGold();

    static inline int _curDataCount = 0;

    bool _found = false;
    engine::Ref<engine::ui::UIGrid> _grid;
    std::vector<engine::Ref<QeUIL_Experiment_PerkItem>> _items;
    engine::Ref<engine::ui::UILabel> _customName;
    engine::Ref<engine::ui::UISprite> _mainIcon;
    engine::Ref<engine::ui::UILabel> _mainName;
    engine::Ref<engine::ui::UILabel> _focusName;
    engine::Ref<engine::ui::UIScrollView> _scrollView;
    engine::Ref<engine::ui::UILabel> _desc;
    PerkInfo _special;
    PerkInfo _normal1;
    PerkInfo _normal2;
    std::optional<PerkApi::PerkPreset> _selectedPerk;
};

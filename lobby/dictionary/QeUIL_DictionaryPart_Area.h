#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "ui/screens/QeUIPart.h"
#include "ui/screens/QeUIPopup.h"

#include <cstdint>
#include <utility>
#include <vector>

class ItemData;
class FieldTypeData;
namespace engine::ui
{
class UILabel;
class UIScrollView;
class UITable;
class UITexture;
} // namespace engine::ui

// The area part of the encyclopedia (L_Dictionary_Area): the two maps as pictures, one button per
// area named by its field code; a button opens the area popup.
class QeUIL_DictionaryPart_Area : public QeUIPart
{
public:
    void Create();
    // The island's map, its tab marked.
    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

    void OnClick_Btn_Map(int32_t mapNumber);
    void OnClick_Tab_Rovev();
    void OnClick_Tab_Tarsk();

private:
    void SetOnClickEvent(engine::SceneObject* root);

    engine::Ref<engine::SceneObject> _goRovev;
    engine::Ref<engine::SceneObject> _goTarsk;
};

// The item groups of an area, in display order; Count gathers every other item.
enum class QeE_AREA_ITEM_TYPE : int32_t
{
    WEAPON = 0,
    PROTECTOR = 1,
    FOOD = 2,
    MISC = 3,
    SPECIAL = 4,
    TRAP = 5,
    Count = 6,
};
// The group of an item.
QeE_AREA_ITEM_TYPE AreaItemTypeOf(const ItemData& item);
// The group's name, as the title keys end.
const char* AreaItemTypeName(QeE_AREA_ITEM_TYPE type);

using AreaItemList = std::vector<std::pair<const ItemData*, int32_t>>;

// An item cell of an area group: the item, how many the area holds; a tap opens the item popup
// without stepping.
class QeUIL_Dictionary_AreaDetailPopup_Item : public engine::Component
{
public:
    void Init();
    void SetData(const ItemData* data, int32_t count);
    void OnClick_Btn_ItemInfo();
    [[nodiscard]] const ItemData* p_data() const { return _data; }

private:
    engine::Ref<engine::ui::UILabel> _lblName;
    engine::Ref<engine::ui::UILabel> _lblDesc;
    engine::Ref<engine::ui::UITexture> _texIcon;
    const ItemData* _data = nullptr;
};

// One group row: its title and its item cells, made on demand and reused.
class QeUIL_Dictionary_AreaDetailPopup_CategoryItem : public engine::Component
{
public:
    void Init();
    void SetData(QeE_AREA_ITEM_TYPE type, AreaItemList list);
    [[nodiscard]] std::vector<QeUIL_Dictionary_AreaDetailPopup_Item*> p_listItems() const;

private:
    engine::Routine Fill(AreaItemList list);

    engine::Ref<engine::ui::UILabel> _lblTitle;
    engine::Ref<engine::ui::UITable> _tb;
    engine::Ref<engine::SceneObject> _goOrgItem;
    std::vector<engine::Ref<QeUIL_Dictionary_AreaDetailPopup_Item>> _listItems;
};

// An area (AreaDetail): its name, its day or night picture and its items grouped by kind. Steps to
// the neighbouring field codes without wrapping and never into the camp. Groups are rebuilt only
// for an area other than the last one built. Main thread only.
class QeUIL_Dictionary_AreaDetailPopup : public QeUIPopup
{
public:
    void _Awake() override;
    // Takes a field code (int32_t); 0 does nothing.
    void _SetData(const std::any& data) override;
    void _Close() override;

    void SetUI(int32_t index);
    void OnClick_Btn_Day();
    void OnClick_Btn_Search();
    void OnClick_Btn_Left();
    void OnClick_Btn_Rigth();
    void SetBGTextureUI(bool isNight);
    void SetItemUI(bool isItemSearch);

    [[nodiscard]] int32_t p_index() const { return _index; }
    [[nodiscard]] int32_t p_searchIndex() const { return _searchIndex; }
    [[nodiscard]] bool p_isNigth() const { return _isNigth; }
    [[nodiscard]] int p_buildCount() const { return _buildCount; }
    [[nodiscard]] std::vector<QeUIL_Dictionary_AreaDetailPopup_CategoryItem*> p_listCategoryItems() const;

private:
    engine::Routine BuildGroups();

    const FieldTypeData* _fieldTypeData = nullptr;
    int32_t _index = 0;
    int32_t _searchIndex = 0;
    bool _isNigth = false;
    bool _isItemSearch = true;
    // How many times the groups were built (for tests: a rebuild is a fault when nothing changed).
    int _buildCount = 0;
    engine::Ref<engine::ui::UILabel> _lblTitle;
    engine::Ref<engine::ui::UITexture> _texBG;
    engine::Ref<engine::ui::UIScrollView> _scr;
    engine::Ref<engine::ui::UITable> _tb;
    engine::Ref<engine::SceneObject> _goItemView;
    engine::Ref<engine::SceneObject> _goBtnSearch;
    engine::Ref<engine::SceneObject> _goBtnDay;
    engine::Ref<engine::SceneObject> _goOrgCategoryItem;
    std::vector<engine::Ref<QeUIL_Dictionary_AreaDetailPopup_CategoryItem>> _listCategoryItems;
};

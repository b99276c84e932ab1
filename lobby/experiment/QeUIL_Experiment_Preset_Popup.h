#pragma once

#include "engine/runtime/Ref.h"
#include "lobby/characters/QeUIL_Dictionary_ItemView.h"
#include "ui/screens/QeUIPopup.h"

#include <any>

// The item picker of the preset tab: the item browser with four categories (weapons, armour, food,
// other). A click on an item cell closes the picker and writes the item into the preset tab's
// remembered slot. The popup object carries the TouchGesture the browser swipes with. Main thread
// only.
class QeUIL_Experiment_Preset_Popup : public QeUIPopup
{
public:
    void _Awake() override;
    // The data is not read: the picker opens on the weapons, with swipe paging on.
    void _SetData(const std::any& data) override;
    void _Close() override;
    bool _OnBack() override { return false; }

    [[nodiscard]] QeUIL_Dictionary_ItemView* p_itemView() const { return _itemView.Get(); }

private:
    engine::Ref<QeUIL_Dictionary_ItemView> _itemView;
};

// The picker's item cell: its click hands the item to the preset tab.
class QeUIL_Experiment_Preset_Popup_Item : public QeUIL_Dictionary_ItemView_Item
{
public:
    void OnClick_Btn_Info() override;
};

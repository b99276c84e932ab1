#pragma once

#include "match/hud/Ingame_VibratingPanel.h"

#include <memory>

class ItemData;

// The crafting book. This form keeps what its openers hand it: the item it is opened on and
// which of its two faces (the recipe or the search) shows.
class Ingame_MakeItem : public Ingame_VibratingPanel<Ingame_MakeItem>
{
public:
    // Shows the item on the recipe face; the book keeps its own copy of the row, so that a reload
    // of the tables leaves it whole.
    void SetupAllMakeInfo(const ItemData& item);
    // The search face when true, the recipe face when false.
    void SetActiveMakeOrSearch(bool isSearchPanel);
    // The item shown on the recipe face, or null before any.
    [[nodiscard]] const ItemData* GetCurrentItem() const { return CurrentItem.get(); }
    [[nodiscard]] bool p_isSearchPanel() const { return _isSearchPanel; }

protected:
    void _Awake() override { SetOption(PanelOptions::Closable); }

private:
    std::shared_ptr<const ItemData> CurrentItem;
    bool _isSearchPanel = false;
};

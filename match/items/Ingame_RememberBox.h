#pragma once

#include "match/hud/Ingame_Panel.h"
#include "model/records/FieldCharacter.h"

#include <cstdint>
#include <vector>

// The remembered-items panel: the first four items the player saw in the area and did not take,
// and the HUD's remember button with their count. A tap on a slot searches for exactly that item
// (SearchManager::SearchFieldItem) and closes the panel. Main thread only.
class Ingame_RememberBox : public Ingame_Panel<Ingame_RememberBox>
{
protected:
    void _Awake() override { SetOption(PanelOptions::Closable); }

public:
    static constexpr size_t kShown = 4;
    // The prisoner camp: nothing is searched there.
    static constexpr int32_t kPowCampField = 23;

    // Shows a new list (none counts as empty) and sets the HUD's remember button.
    void SetRememberBox(const std::vector<Varnholt::Model::FieldItem>& items);
    // Empties the slots and disables the remember button.
    void ClearRememberBox();
    // The count of the last list, which may exceed four.
    [[nodiscard]] int32_t GetRememberCount() const { return static_cast<int32_t>(_count); }
    // Searches for the item of slot `index` (0 to 3; others and empty slots do nothing).
    void RememberSearch(int32_t index);
    // A tap on slot `index`: a running rest ends first, then the search, then the panel closes.
    void OnClickRememberItem(int32_t index);

    [[nodiscard]] const std::vector<Varnholt::Model::FieldItem>& p_items() const { return _items; }
    // The count on the remember button; 0 hides it.
    [[nodiscard]] size_t p_count() const { return _count; }

private:
    std::vector<Varnholt::Model::FieldItem> _items;
    size_t _count = 0;
};

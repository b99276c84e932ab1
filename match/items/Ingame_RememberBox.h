#pragma once

#include "match/hud/Ingame_Panel.h"
#include "model/records/FieldCharacter.h"

#include <algorithm>
#include <vector>

// The remembered-items panel: up to four items the player saw, and the HUD's remember button with
// their count. This form keeps what it shows.
class Ingame_RememberBox : public Ingame_Panel<Ingame_RememberBox>
{
public:
    static constexpr size_t kShown = 4;

    void SetRememberBox(const std::vector<Varnholt::Model::FieldItem>& items)
    {
        _count = items.size();
        _items.assign(items.begin(),
                      items.begin() + static_cast<std::ptrdiff_t>(std::min(kShown, items.size())));
    }
    void ClearRememberBox()
    {
        _items.clear();
        _count = 0;
    }

    [[nodiscard]] const std::vector<Varnholt::Model::FieldItem>& p_items() const { return _items; }
    // The count on the remember button; 0 hides it.
    [[nodiscard]] size_t p_count() const { return _count; }

private:
    std::vector<Varnholt::Model::FieldItem> _items;
    size_t _count = 0;
};

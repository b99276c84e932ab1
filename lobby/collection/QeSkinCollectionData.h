#pragma once

#include "data/tables/CharacterDB.h"

#include <cstdint>

// One skin entry of the collection screen's skin and character lists. An entry whose ticket flag
// is clear and whose skin has an animated version stands for that version: it shows the animated
// grade and is owned only while the player's animated version is active. Every other entry stands
// for the skin itself. The row is copied, so an entry outlives a table reload. Main thread only.
class QeSkinCollectionData
{
public:
    QeSkinCollectionData(int32_t index, const CharacterSkinData& data, bool isSkinWithLive2dTicket);

    // Recomputes the owned flag from the account (the lists call it right after building).
    void RefreshData() { _isHaveSkin = GetHaveSkin(); }
    [[nodiscard]] bool GetHaveSkin() const;
    // Whether the entry stands for the skin's animated version.
    [[nodiscard]] bool IsLive2DEntry() const { return _data.p_existLive2D() && !_isSkinWithLive2dTicket; }

    [[nodiscard]] int32_t p_index() const { return _index; }
    [[nodiscard]] bool p_isSkinWithLive2dTicket() const { return _isSkinWithLive2dTicket; }
    [[nodiscard]] const CharacterSkinData& p_data() const { return _data; }
    [[nodiscard]] CharacterSkinData::QeE_GRADE p_grade() const { return _grade; }
    [[nodiscard]] bool p_isHaveSkin() const { return _isHaveSkin; }

private:
    int32_t _index = 0;
    bool _isSkinWithLive2dTicket = false;
    CharacterSkinData _data;
    CharacterSkinData::QeE_GRADE _grade = CharacterSkinData::QeE_GRADE::None;
    bool _isHaveSkin = false;
};

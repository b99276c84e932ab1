#pragma once

#include "data/tables/CosmeticTypes.h"
#include "model/records/CharacterClass.h"

#include <optional>
#include <string>

// What the announcer channel reads of an announcer pack or a character monologue, the two cosmetic
// rows a player equips as the match's announcer: the row's goods subtype and texture, and, for a
// monologue, the character it belongs to. The rows themselves live in the cosmetic goods tables;
// From gives this view of a row (Of of a row that may be missing).
struct QeAnnounceVoice
{
    // p_type: the goods subtype.
    std::string type;
    // p_texture: also the folder of the pack's events.
    std::string texture;
    bool isMonologue = false;
    // p_characterClass of a monologue.
    Varnholt::Model::QeE_CharacterClass characterClass = Varnholt::Model::QeE_CharacterClass::None;

    static QeAnnounceVoice Pack(std::string type, std::string texture)
    {
        return QeAnnounceVoice{std::move(type), std::move(texture), false,
                               Varnholt::Model::QeE_CharacterClass::None};
    }
    static QeAnnounceVoice Monologue(std::string type, std::string texture,
                                     Varnholt::Model::QeE_CharacterClass characterClass)
    {
        return QeAnnounceVoice{std::move(type), std::move(texture), true, characterClass};
    }

    static QeAnnounceVoice From(const AnnounceType& row) { return Pack(row.p_type, row.p_texture); }
    static QeAnnounceVoice From(const MonologueType& row)
    {
        return Monologue(row.p_type, row.p_texture, row.p_characterClass);
    }
    // None for a missing row, as the channel takes it.
    template <typename Row> static std::optional<QeAnnounceVoice> Of(const Row* row)
    {
        if (row == nullptr)
            return std::nullopt;
        return From(*row);
    }
};

#pragma once

#include "model/records/CharacterClass.h"

#include <string>

// What the announcer channel reads of an announcer pack or a character monologue, the two cosmetic
// rows a player equips as the match's announcer: the row's goods subtype and texture, and, for a
// monologue, the character it belongs to. The rows themselves live in the cosmetic goods tables; a
// caller passes this view of the one it holds (Pack for an announcer row, Monologue for a monologue
// row, which is an announcer row with a character).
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
};

#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

namespace Varnholt::Model
{

// The playable characters; a class travels as its number. The member names also build the voice
// event paths of the sound manager.
VH_ENUM(QeE_CharacterClass, int32_t, None = 0, Arden = 1, Brisa = 2, Caelum = 3, Davra = 4, Ember = 5,
        Fenna = 6, Garrik = 7, Halvi = 8, Iriel = 9, Jesper = 10, Kaia = 11, Ludo = 12, Maren = 13, Niko = 14,
        Odile = 15, Pell = 16, Quinlan = 17, Rhosyn = 18, Sabre = 19, Tamsin = 20, Ulrik = 21, Vesna = 22,
        Wren = 23, Xavi = 24, Yara = 25, Zeph = 26, Aldo = 27, Beka = 28, Corwin = 29, Dessa = 30, Edric = 31,
        Fiora = 32, Gunnar = 33, Hester = 34, Ivo = 35, Juno = 36, Kestrel = 37, Linnea = 38, Morden = 39,
        Nessa = 40, Orin = 41, Petra = 42, Rowan = 43, Silas = 44, Tilda = 45, Umber = 46, Valka = 47)

class CharacterClassExtension
{
public:
    // The class number when it is a member, else 0.
    static int32_t GetCode(QeE_CharacterClass characterClass);
};

} // namespace Varnholt::Model

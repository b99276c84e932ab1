#pragma once

#include "engine/reflect/Enum.h"
#include "model/records/CharacterClass.h"

#include <cstdint>
#include <string>

class XmlRow;

// The rows of the twelve cosmetic goods tables, each a row element of its XML asset (ProductDB
// reads them while it is built). A row is found by `p_type`, the subtype text of its goods. Texts
// start empty, numbers 0 and flags false; each From(row) reads every attribute on its own, logging
// a missing one and leaving its member as it started, and throws QeXmlError for a number that does
// not convert. Rows are read-only once their table is built.

// What a player figure does on a furniture piece.
VH_ENUM(InteractType, int32_t, NONE = 0, BED = 1, STOOL = 2)

// A lobby background ("BackgroundType_{BackgroundType}").
struct BackgroundType
{
    std::string p_type;
    std::string p_texture;
    bool p_hasFurniture = false;

    static BackgroundType From(const XmlRow& row);
};

// A furniture piece ("Furniture_{Code}"); its element also carries the attributes of the
// background it is drawn on.
struct FurnitureType
{
    int32_t p_code = 0;
    std::string p_type;
    BackgroundType p_backgroundType{};
    int32_t p_panelNum = 0;
    int32_t p_sortingOrder = 0;
    int32_t p_x = 0;
    int32_t p_y = 0;
    // NONE when the attribute is empty (not logged) or missing (logged).
    InteractType p_interactType = InteractType::NONE;
    float p_interactPosX = 0.0f;
    float p_interactPosY = 0.0f;

    static FurnitureType From(const XmlRow& row);
};

// An avatar ("AvatarType_{AvatarType}").
struct AvatarType
{
    std::string p_type;
    int32_t p_code = 0;
    std::string p_texture;
    float p_x = 0.0f;
    float p_y = 0.0f;

    static AvatarType From(const XmlRow& row);
};

// A character voice pack ("CharacterVoiceType_{Type}"): `p_soundName` is the pack the voice
// playback plays; `p_skinCode` is the skin it belongs to, whose class's default skin code marks
// that character's default voice.
struct CharacterVoiceType
{
    std::string p_type;
    std::string p_soundName;
    int32_t p_skinCode = 0;

    static CharacterVoiceType From(const XmlRow& row);
};

// A background music ("BgmType_{Type}").
struct BgmType
{
    std::string p_type;
    std::string p_fileName;

    static BgmType From(const XmlRow& row);
};

// An emoticon ("EmoticonType_{Type}").
struct EmoticonType
{
    std::string p_type;
    std::string p_texture;

    static EmoticonType From(const XmlRow& row);
};

// A lantern ("LanternType_{Type}").
struct LanternType
{
    std::string p_type;
    std::string p_texture;

    static LanternType From(const XmlRow& row);
};

// An announcer voice ("AnnounceType_{Type}").
struct AnnounceType
{
    std::string p_type;
    std::string p_texture;

    static AnnounceType From(const XmlRow& row);
};

// A character's monologue voice ("MonologueType_{Type}"), an announcer voice bound to a character.
struct MonologueType : AnnounceType
{
    // None when the attribute is empty (not logged) or missing (logged).
    Varnholt::Model::QeE_CharacterClass p_characterClass = Varnholt::Model::QeE_CharacterClass::None;
    int32_t p_characterSkinType = 0;

    static MonologueType From(const XmlRow& row);
};

// A researcher title ("ResearcherTitleType_{Code}").
struct ResearcherTitleType
{
    int32_t p_code = 0;
    std::string p_type;
    std::string p_texture;

    // The label sprite in the text language: the texture with "_KR", "_JP", "_CN" or (every other
    // language) "_EN".
    std::string GetTitleLabelSpriteName() const;

    static ResearcherTitleType From(const XmlRow& row);
};

// A camp decoration ("PowcampDecoType_{Code}").
struct PowcampDecoType
{
    int32_t p_code = 0;
    std::string p_type;
    std::string p_texture;

    static PowcampDecoType From(const XmlRow& row);
};

// A matching card ("MatchingCard_{BackgroundType}").
struct MatchingCardType
{
    int32_t p_code = 0;
    std::string p_type;
    std::string p_backgroundType;

    static MatchingCardType From(const XmlRow& row);
};

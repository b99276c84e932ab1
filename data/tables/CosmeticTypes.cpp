/*
 * Turns single XML row elements into the cosmetic goods structs. A From call starts with a
 * default-constructed struct and copies the attributes in one at a time, dropping the result of
 * Read, so one missing attribute does not stop the rest of the row from loading. Enumerations and
 * the plain type-and-texture pair go through file-local templates. The one function that reads no
 * XML builds a sprite name from the current text language.
 */
#include "data/tables/CosmeticTypes.h"

#include "core/QeEnum.h"
#include "data/XmlTable.h"
#include "data/text/LocalizationDB.h"

namespace
{

// An enumeration attribute converted only when its text is not empty: an empty text keeps the
// member without a line, a missing attribute logs the usual one.
template <typename E> void ReadEnumIfPresent(const XmlRow& row, std::string_view attribute, E& member)
{
    std::string text;
    // Read has to run before the text is tested, since it is what logs a missing attribute;
    // Convert is then never handed an empty text.
    if (row.Read(attribute, text) && !text.empty())
        member = QeEnum::Convert<E>(text);
}

} // namespace

BackgroundType BackgroundType::From(const XmlRow& row)
{
    BackgroundType type;
    (void)row.Read("BackgroundType", type.p_type);
    (void)row.Read("Texture", type.p_texture);
    (void)row.Read("HasFurniture", type.p_hasFurniture);
    return type;
}

FurnitureType FurnitureType::From(const XmlRow& row)
{
    FurnitureType type;
    (void)row.Read("Code", type.p_code);
    (void)row.Read("Type", type.p_type);
    // The same element read as a background: its lines name that row class.
    type.p_backgroundType = BackgroundType::From(XmlRow(row.Node(), "BackgroundType"));
    (void)row.Read("PanelNum", type.p_panelNum);
    (void)row.Read("SortingOrder", type.p_sortingOrder);
    (void)row.Read("X", type.p_x);
    (void)row.Read("Y", type.p_y);
    // With InteractType="" the member stays NONE, and the two positions below are still read.
    ReadEnumIfPresent(row, "InteractType", type.p_interactType);
    (void)row.Read("InteractPosX", type.p_interactPosX);
    (void)row.Read("InteractPosY", type.p_interactPosY);
    return type;
}

AvatarType AvatarType::From(const XmlRow& row)
{
    AvatarType type;
    (void)row.Read("AvatarType", type.p_type);
    (void)row.Read("Code", type.p_code);
    (void)row.Read("Texture", type.p_texture);
    (void)row.Read("X", type.p_x);
    (void)row.Read("Y", type.p_y);
    return type;
}

CharacterVoiceType CharacterVoiceType::From(const XmlRow& row)
{
    CharacterVoiceType type;
    (void)row.Read("Type", type.p_type);
    (void)row.Read("SoundName", type.p_soundName);
    (void)row.Read("Code", type.p_skinCode);
    return type;
}

BgmType BgmType::From(const XmlRow& row)
{
    BgmType type;
    (void)row.Read("Type", type.p_type);
    (void)row.Read("FileName", type.p_fileName);
    return type;
}

namespace
{

// Row must be default-constructible and have p_type and p_texture members that Read accepts. Any
// further member of Row would come back at its default.
template <typename Row> Row TypeAndTexture(const XmlRow& row)
{
    Row type;
    (void)row.Read("Type", type.p_type);
    (void)row.Read("Texture", type.p_texture);
    return type;
}

} // namespace

EmoticonType EmoticonType::From(const XmlRow& row)
{
    return TypeAndTexture<EmoticonType>(row);
}

LanternType LanternType::From(const XmlRow& row)
{
    return TypeAndTexture<LanternType>(row);
}

AnnounceType AnnounceType::From(const XmlRow& row)
{
    return TypeAndTexture<AnnounceType>(row);
}

MonologueType MonologueType::From(const XmlRow& row)
{
    MonologueType type;
    // Assigning through the base reference fills only the inherited members; the two declared in
    // MonologueType keep their defaults until the reads below. The call must stay qualified: a
    // plain From(row) would name this same function and recurse without end.
    static_cast<AnnounceType&>(type) = AnnounceType::From(row);
    ReadEnumIfPresent(row, "CharacterClass", type.p_characterClass);
    (void)row.Read("CharacterSkinType", type.p_characterSkinType);
    return type;
}

ResearcherTitleType ResearcherTitleType::From(const XmlRow& row)
{
    ResearcherTitleType type;
    (void)row.Read("Code", type.p_code);
    (void)row.Read("Type", type.p_type);
    (void)row.Read("Texture", type.p_texture);
    return type;
}

std::string ResearcherTitleType::GetTitleLabelSpriteName() const
{
    // The language is read on every call, so a name kept across a language change goes stale. A
    // p_texture of "Title" gives "Title_KR" in Korean.
    switch (LocalizationDB::language)
    {
    case SupportLanguage::Korean:
        return p_texture + "_KR";
    case SupportLanguage::Japanese:
        return p_texture + "_JP";
    case SupportLanguage::ChineseSimplified:
        return p_texture + "_CN";
    default:
        return p_texture + "_EN";
    }
}

PowcampDecoType PowcampDecoType::From(const XmlRow& row)
{
    PowcampDecoType type;
    (void)row.Read("Code", type.p_code);
    (void)row.Read("Type", type.p_type);
    (void)row.Read("Texture", type.p_texture);
    return type;
}

MatchingCardType MatchingCardType::From(const XmlRow& row)
{
    // The background stays a plain text here, unlike the nested struct that FurnitureType builds
    // from its own element.
    MatchingCardType type;
    (void)row.Read("Code", type.p_code);
    (void)row.Read("Type", type.p_type);
    (void)row.Read("BackgroundType", type.p_backgroundType);
    return type;
}

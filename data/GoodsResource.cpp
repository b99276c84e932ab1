/*
 * Turns a goods type and subtype into a picture reference, and a reference into a loaded texture.
 * A table built once maps each type to its entries: an exact subtype answers the shared entry,
 * while the key "*" holds a template that is cloned and then filled from the game tables. The
 * clone keeps the template's class, which later decides how the texture is named and loaded.
 * Building the table reads no game data; the rows are looked up at each wildcard request, so those
 * tables must be in place by then.
 */
#include "data/GoodsResource.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "resources/QeResourceManager.h"

#include <functional>

namespace Varnholt::Resource
{

using Varnholt::Model::GoodsType;

namespace
{

constexpr std::string_view kNotSprite = "This goods is not sprite type.";
constexpr std::string_view kNotTexture = "This goods is not texture type.";

using Entries = std::map<std::string, std::shared_ptr<GoodsResource>, std::less<>>;
using Table = std::map<GoodsType, Entries>;

std::shared_ptr<GoodsResource> SpriteEntry(std::string_view atlas, std::string sprite)
{
    auto entry = std::make_shared<GoodsResource>();
    entry->Sprite(std::string(atlas), std::move(sprite));
    return entry;
}

// With a prefix the entry is a texture from the start. Without one it stays a sprite with empty
// names, so if no table row is found later, the texture getters log an error and answer the
// placeholder.
std::shared_ptr<GoodsResource> Thumbnail(std::string prefix)
{
    auto entry = std::make_shared<QeThumbnailGoodsResource>();
    if (prefix.empty())
        return entry; // a sprite until a table row fills it
    entry->ThumAddTexture(std::move(prefix));
    return entry;
}

// The "*" key is an ordinary map key that Get tries second. Asking for the subtype "*" itself
// would therefore match exactly and hand out the shared template instead of a copy.
Table Build()
{
    Table table;
    // Neither this type nor SUPPLY_BOX has a "*" entry, so a subtype not listed here ends in NONE.
    Entries& asset = table[GoodsType::ASSET];
    asset["GOLD"] = SpriteEntry(GoodsResource::ATLAS_COMMON, "Common_Icon_Gold");
    asset["GEM"] = SpriteEntry(GoodsResource::ATLAS_COMMON, "Common_Icon_Gem");
    asset["GORRINPOINT"] = SpriteEntry(GoodsResource::ATLAS_COMMON, "Common_Icon_GorrinPoint");
    asset["CREDIT"] = SpriteEntry(GoodsResource::ATLAS_COMMON, "Common_Icon_Credit");
    asset["MILEAGE"] = SpriteEntry(GoodsResource::ATLAS_COMMON, "Common_Icon_Mileage");
    asset["TOURNAMENT_POINT"] = SpriteEntry(GoodsResource::ATLAS_COMMON, "Common_Icon_Tournament_Point");
    asset["TOURNAMENT_TICKET"] = SpriteEntry(GoodsResource::ATLAS_COMMON, "Common_Icon_Tournament_Ticket");
    Entries& boxes = table[GoodsType::SUPPLY_BOX];
    boxes["OFFENSIVE_BOX"] = SpriteEntry(GoodsResource::ATLAS_LOBBY_UI_4th, "Lobby_Shop_Item_SBGM001");
    boxes["DEFENSIVE_BOX"] = SpriteEntry(GoodsResource::ATLAS_LOBBY_UI_4th, "Lobby_Shop_Item_SBGM002");
    boxes["ICE_BOX"] = SpriteEntry(GoodsResource::ATLAS_LOBBY_UI_4th, "Lobby_Shop_Item_SBGM003");

    // Each type gets a template object of its own. The class starts as a texture, so a subtype
    // alone is enough to draw it.
    for (GoodsType type : {GoodsType::CHARACTER, GoodsType::CHARACTER_SKIN, GoodsType::LIVE2D_SKIN})
        table[type]["*"] = std::make_shared<CharacterSkinGoodsResource>();
    // Starts as a sprite with no names; the atlas and the sprite come from the skill's row.
    table[GoodsType::POTENTIAL_SKILL]["*"] = std::make_shared<GoodsResource>();
    // The prefix goes between "GoodsTex_" and the name in GetThumTexture, which gives
    // "GoodsTex_CharProfile_" here and "GoodsTex_Thum_" for the next group.
    for (GoodsType type : {GoodsType::LIVE2D_SKIN_TICKET, GoodsType::CHARACTER_VOICE, GoodsType::MONOLOGUE,
                           GoodsType::EXPERIENCE_SKIN})
        table[type]["*"] = Thumbnail("CharProfile_");
    for (GoodsType type :
         {GoodsType::FURNITURE, GoodsType::BACKGROUND, GoodsType::AVATAR, GoodsType::MATCHING_CARD})
        table[type]["*"] = Thumbnail("Thum_");
    for (GoodsType type : {GoodsType::LANTERN, GoodsType::EMOTICON, GoodsType::TICKET, GoodsType::BGM})
        table[type]["*"] = Thumbnail(std::string());
    table[GoodsType::ANNOUNCE]["*"] = std::make_shared<QeAnnounceGoodsResource>();
    return table;
}

// Built on the first call and kept until the program ends, so the entries Get shares stay valid.
const Table& Dic()
{
    static const Table table = Build();
    return table;
}

// Fills with zeros on the left up to five characters: "42" becomes "00042" and empty text "00000".
// Text of five or more characters is returned unchanged, never cut.
std::string Padded(std::string_view text)
{
    std::string padded(text);
    if (padded.size() < 5)
        padded.insert(0, 5 - padded.size(), '0');
    return padded;
}

// Text that does not parse becomes 0, so a bad code turns into a lookup of number 0 rather than an
// error.
int32_t WholeNumber(std::string_view text)
{
    return engine::ParseDecimalInteger<int32_t>(text).value_or(0);
}

std::shared_ptr<engine::TextureAsset> Load(const std::string& name)
{
    return QeResourceManager::Instance().LoadTexture2D(name, true);
}

} // namespace

const std::shared_ptr<const GoodsResource>& GoodsResource::NONE()
{
    static const std::shared_ptr<const GoodsResource> none = std::make_shared<const GoodsResource>();
    return none;
}

// Never answers null: the result is a shared entry, a fresh copy or NONE. The exact key goes first
// so that a fixed entry wins over a template. The transparent comparison of the inner map lets the
// string_view be searched without building a string.
std::shared_ptr<const GoodsResource> GoodsResource::Get(GoodsType goodsType, std::string_view subType)
{
    const auto row = Dic().find(goodsType);
    if (row == Dic().end())
        return NONE();
    if (const auto entry = row->second.find(subType); entry != row->second.end())
        return entry->second;
    if (const auto wildcard = row->second.find("*"); wildcard != row->second.end())
        return WildCardImpliment(goodsType, subType, *wildcard->second);
    return NONE();
}

// Most cases set the subtype first and the texture only when a row exists. NamePart prefers the
// texture, so a texture template without a row is still named by its subtype. A new goods type
// with a "*" entry needs a case here unless its subtype already names its picture.
std::shared_ptr<GoodsResource> GoodsResource::WildCardImpliment(GoodsType goodsType, std::string_view subType,
                                                                const GoodsResource& goodsResource)
{
    // The template is shared by all later requests, so only the copy may be written.
    std::shared_ptr<GoodsResource> copy = goodsResource.Clone();
    const ProductDB& products = GameDB::TableOf(GameDB::product);
    switch (goodsType)
    {
    case GoodsType::CHARACTER:
    {
        copy->SubType(std::string(subType));
        const CharacterClassData* row = GameDB::TableOf(GameDB::character).Find(WholeNumber(subType));
        // The subtype is a class number, but the texture must hold a skin code. Writing "0" when
        // the row is missing keeps NamePart from falling back to the subtype and reading the class
        // number as a skin.
        copy->Texture(std::to_string(row != nullptr ? row->defaultSkinCode : 0));
        break;
    }
    case GoodsType::LIVE2D_SKIN_TICKET:
        // No table is asked: subtype "7" becomes "00007", and the thumbnail is then named
        // "GoodsTex_CharProfile_00007".
        copy->SubType(Padded(subType));
        break;
    case GoodsType::POTENTIAL_SKILL:
        copy->SubType(std::string(subType));
        // The icon depends on characterSpecialty only, so skills that share a specialty share an
        // icon.
        if (const PotentialSkillData* row = products.FindPotentialSkillData(subType))
            copy->Sprite(std::string(ATLAS_POTENTIAL),
                         engine::Format("Ingame_Abil_Icon_Char_{0}", row->characterSpecialty));
        break;
    case GoodsType::FURNITURE:
        copy->SubType(std::string(subType));
        // The code is used without padding, unlike the skin codes below: p_code 12 gives the
        // thumbnail "GoodsTex_Thum_12".
        if (const FurnitureType* row = products.FindFurniture(subType))
            copy->Texture(std::to_string(row->p_code));
        break;
    case GoodsType::CHARACTER_VOICE:
        copy->SubType(std::string(subType));
        // The picture is that of the voice's skin, so voices of one skin look alike. A p_skinCode
        // of 1201 is padded to "01201" to fit the five-digit names.
        if (const CharacterVoiceType* row = products.FindCharacterVoice(subType))
            copy->Texture(Padded(std::to_string(row->p_skinCode)));
        break;
    case GoodsType::AVATAR:
        copy->SubType(std::string(subType));
        if (const AvatarType* row = products.FindAvatar(subType))
            copy->Texture(row->p_texture);
        break;
    case GoodsType::BGM:
        copy->SubType(std::string(subType));
        // The template is still a sprite here, and Texture also switches the kind. The same holds
        // for TICKET, LANTERN and EMOTICON: without a row the copy remains a sprite.
        if (const BgmType* row = products.FindBGM(subType))
            copy->Texture(row->p_fileName);
        break;
    case GoodsType::TICKET:
        copy->SubType(std::string(subType));
        if (const TicketType* row = products.FindTicket(subType))
            copy->Texture(row->texture);
        break;
    case GoodsType::BACKGROUND:
        copy->SubType(std::string(subType));
        if (const BackgroundType* row = products.FindBackground(subType))
            copy->Texture(row->p_texture);
        break;
    case GoodsType::ANNOUNCE:
        copy->SubType(std::string(subType));
        if (const AnnounceType* row = products.FindAnnounce(subType))
        {
            copy->Texture(row->p_texture);
            // The copy is held as the base class, so the cast is needed to reach the thumbnail
            // name. Clone leaves that name out, which is why it is set here, after cloning.
            if (auto* announce = dynamic_cast<QeAnnounceGoodsResource*>(copy.get()))
                announce->ThumTexture(row->p_texture);
        }
        break;
    case GoodsType::LANTERN:
        copy->SubType(std::string(subType));
        if (const LanternType* row = products.FindLantern(subType))
            copy->Texture(row->p_texture);
        break;
    case GoodsType::EMOTICON:
        copy->SubType(std::string(subType));
        if (const EmoticonType* row = products.FindEmoticon(subType))
            copy->Texture(row->p_texture);
        break;
    case GoodsType::MONOLOGUE:
        copy->SubType(std::string(subType));
        if (const MonologueType* row = products.FindMonologue(subType))
            copy->Texture(Padded(std::to_string(row->p_characterSkinType)));
        break;
    case GoodsType::EXPERIENCE_SKIN:
        // Only the texture is set; the copy's subType stays empty, as in the template.
        copy->Texture(Padded(subType));
        break;
    case GoodsType::MATCHING_CARD:
        // The card is drawn as its background; without either row the copy keeps the template's
        // empty subtype and no texture.
        if (const MatchingCardType* card = products.FindMatchingCard(subType))
        {
            if (const BackgroundType* background = products.FindBackground(card->p_backgroundType))
            {
                // From here on the copy carries the background's subtype, not the card's, so the
                // card cannot be found again from it.
                copy->SubType(card->p_backgroundType);
                copy->Texture(background->p_texture);
            }
        }
        break;
    // Reached by CHARACTER_SKIN and LIVE2D_SKIN, whose subtype is itself the skin code that
    // GetTexture turns into a number.
    default:
        copy->SubType(std::string(subType));
        break;
    }
    return copy;
}

GoodsResource& GoodsResource::SubType(std::string value)
{
    subType = std::move(value);
    return *this;
}

// Also makes the reference a texture. An empty value still counts as set, so NamePart then answers
// the empty text and not the subtype.
GoodsResource& GoodsResource::Texture(std::string value)
{
    artResourceType = ArtResourceType::Texture;
    texture = std::move(value);
    return *this;
}

// Leaves an earlier texture name in place; the kind alone decides which getters answer.
GoodsResource& GoodsResource::Sprite(std::string atlasName, std::string spriteName)
{
    artResourceType = ArtResourceType::Sprite;
    atlas = std::move(atlasName);
    sprite = std::move(spriteName);
    return *this;
}

std::string GoodsResource::GetAtlas() const
{
    if (artResourceType != ArtResourceType::Sprite)
    {
        QeLogger::LogError(kNotSprite);
        return std::string();
    }
    return atlas;
}

std::string GoodsResource::GetSprite() const
{
    if (artResourceType != ArtResourceType::Sprite)
    {
        QeLogger::LogError(kNotSprite);
        return std::string();
    }
    return sprite;
}

std::shared_ptr<engine::TextureAsset> GoodsResource::Placeholder()
{
    return QeResourceManager::Instance().LoadTexture("rainbow", true);
}

// The argument is ignored here and for character skins; only the thumbnail class uses it.
std::shared_ptr<engine::TextureAsset> GoodsResource::GetTexture(std::string_view) const
{
    if (artResourceType != ArtResourceType::Texture)
    {
        QeLogger::LogError(kNotTexture);
        return Placeholder();
    }
    auto loaded = QeResourceManager::Instance().LoadTexture(NamePart(), true);
    return loaded ? loaded : Placeholder();
}

// Copies the base fields only and is shared by the Clone overrides. A field added to the base
// class must be added here too, or wildcard copies lose it.
void GoodsResource::CopyInto(GoodsResource& copy) const
{
    copy.subType = subType;
    copy.artResourceType = artResourceType;
    copy.atlas = atlas;
    copy.sprite = sprite;
    copy.texture = texture;
}

std::shared_ptr<GoodsResource> GoodsResource::Clone() const
{
    auto copy = std::make_shared<GoodsResource>();
    CopyInto(*copy);
    return copy;
}

// Goes through the character table instead of a file name, so the name must be a number; other
// text asks for skin 0.
std::shared_ptr<engine::TextureAsset> CharacterSkinGoodsResource::GetTexture(std::string_view) const
{
    if (artResourceType != ArtResourceType::Texture)
    {
        QeLogger::LogError(kNotTexture);
        return Placeholder();
    }
    auto loaded = CharacterDB::GetSkinTexture(WholeNumber(NamePart()), false);
    return loaded ? loaded : Placeholder();
}

std::shared_ptr<engine::TextureAsset> CharacterSkinGoodsResource::GetProfileTexture() const
{
    if (artResourceType != ArtResourceType::Texture)
    {
        QeLogger::LogError(kNotTexture);
        return Placeholder();
    }
    auto loaded = CharacterDB::GetProfileSprite(WholeNumber(NamePart()));
    return loaded ? loaded : Placeholder();
}

// Without this override the copy would be a plain GoodsResource: the skin lookup would be lost,
// and GoodsExtend::ResourceMeta<T> would answer null for this class.
std::shared_ptr<GoodsResource> CharacterSkinGoodsResource::Clone() const
{
    auto copy = std::make_shared<CharacterSkinGoodsResource>();
    CopyInto(*copy);
    return copy;
}

// Sets the kind and the prefix but no texture name, so the subtype names the picture until Texture
// is called.
QeThumbnailGoodsResource& QeThumbnailGoodsResource::ThumAddTexture(std::string addName)
{
    artResourceType = ArtResourceType::Texture;
    _addName = std::move(addName);
    return *this;
}

std::shared_ptr<engine::TextureAsset> QeThumbnailGoodsResource::GetTexture(std::string_view newType) const
{
    if (artResourceType != ArtResourceType::Texture)
    {
        QeLogger::LogError("[QeThumbnailGoodsResource.GetTexture]This goods is not texture type.");
        return Placeholder();
    }
    // With texture "Foo" and no newType the name is "GoodsTex_Foo"; with newType "X_" it is
    // "X_Foo", without the "GoodsTex_" part.
    const std::string name =
        newType.empty() ? "GoodsTex_" + texture.value_or(std::string()) : std::string(newType) + NamePart();
    // The existence check wants the extension, the load does not. When the composed name is not
    // there, the bare texture name is loaded instead, "Foo" in the example above.
    auto loaded = QeResourceManager::Instance().IsExistResource(name + ".png")
                      ? Load(name)
                      : Load(texture.value_or(std::string()));
    return loaded ? loaded : Placeholder();
}

std::shared_ptr<engine::TextureAsset> QeThumbnailGoodsResource::GetThumTexture() const
{
    if (artResourceType != ArtResourceType::Texture)
    {
        QeLogger::LogError("[QeThumbnailGoodsResource.GetThumTexture]This goods is not texture type.");
        return Placeholder();
    }
    // Prefix "Thum_" and name "12" give "GoodsTex_Thum_12". There is no second name to try, so a
    // failed load goes straight to the placeholder.
    auto loaded = Load("GoodsTex_" + _addName + NamePart());
    return loaded ? loaded : Placeholder();
}

std::shared_ptr<GoodsResource> QeThumbnailGoodsResource::Clone() const
{
    auto copy = std::make_shared<QeThumbnailGoodsResource>();
    CopyInto(*copy);
    // CopyInto knows nothing of the prefix; without this line the copies would ask for thumbnails
    // without it.
    copy->_addName = _addName;
    return copy;
}

QeAnnounceGoodsResource& QeAnnounceGoodsResource::ThumTexture(std::string value)
{
    artResourceType = ArtResourceType::Texture;
    thumTexture = std::move(value);
    return *this;
}

std::shared_ptr<engine::TextureAsset> QeAnnounceGoodsResource::GetThumTexture() const
{
    if (artResourceType != ArtResourceType::Texture)
    {
        QeLogger::LogError(kNotTexture);
        return Placeholder();
    }
    // Falls back to the subtype, not to the texture, when no thumbnail name was set, as happens
    // when the announcer's row is missing.
    auto loaded = Load("GoodsTex_Thum_" + thumTexture.value_or(subType));
    return loaded ? loaded : Placeholder();
}

std::shared_ptr<GoodsResource> QeAnnounceGoodsResource::Clone() const
{
    auto copy = std::make_shared<QeAnnounceGoodsResource>();
    CopyInto(*copy);
    return copy;
}

} // namespace Varnholt::Resource

/*
 * Draws one goods on a lobby card, whether it comes from a product, a plain goods or a roulette
 * entry. Each of the three setters first calls Reset, which finds the parts and hides the optional
 * ones, then renders the picture, name and tag. They differ in what follows: a price or an owned
 * note, an amount, or a limit text. For a product, CheckPurchaseAble sets state, and that decides
 * between price and note. Rendering only switches parts on, so it relies on the Reset before it.
 */
#include "lobby/widgets/LobbyGoodsCard.h"

#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Material.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/shop/PriceLabel.h"
#include "model/records/Character.h"
#include "model/records/Product.h"
#include "model/records/PurchaseMethod.h"
#include "model/records/RouletteRecords.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>

using Varnholt::Model::GoodsLookups;
using Varnholt::Model::GoodsType;

namespace
{
// Null covers a missing root, a missing child and a child without the component alike; callers
// store it as an empty part.
template <class T> T* PartAt(engine::SceneObject* root, const char* name)
{
    engine::SceneObject* found = root != nullptr ? root->FindDescendant(name) : nullptr;
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

// Switches the whole object of the part, not just the component, so its children go with it.
void Show(engine::Component* part, bool on)
{
    if (part != nullptr && part->Owner() != nullptr)
        part->Owner()->SetActive(on);
}

bool HasGoods(const Varnholt::Model::Goods& goods)
{
    return goods.goodsCode && !goods.goodsCode->empty();
}

// The owned-skin entry whose skin type, written in decimal, is the goods' subtype.
const Varnholt::Model::CharacterSkin* OwnSkinOf(const Varnholt::Model::Goods& goods)
{
    // Null means either that there is no skin list or that none matches; CheckPurchaseAble takes
    // both as not owned. The result points into the manager's list, so read it at once and do not
    // store it.
    const auto& skins = QeProductManager::Instance().GetOwnSkinList();
    if (!skins)
        return nullptr;
    for (const auto& skin : *skins)
        if (std::to_string(skin.characterSkinType) == goods.subType())
            return &skin;
    return nullptr;
}

// A thumbnail when the art has one, else its texture.
std::shared_ptr<engine::TextureAsset> ThumbnailOf(const Varnholt::Resource::GoodsResource& art)
{
    // The two thumbnail kinds are tested by their dynamic type, because the base resource offers
    // only the full texture here.
    if (const auto* thumb = dynamic_cast<const Varnholt::Resource::QeThumbnailGoodsResource*>(&art))
        return thumb->GetThumTexture();
    if (const auto* announce = dynamic_cast<const Varnholt::Resource::QeAnnounceGoodsResource*>(&art))
        return announce->GetThumTexture();
    return art.GetTexture({});
}
} // namespace

// ---- Tag ----

void LobbyGoodsCard::Tag::Find(engine::SceneObject* tagRoot)
{
    // Looks up only what is still empty, so repeated calls from Init keep the parts already found.
    if (!live)
        live = PartAt<engine::ui::UISprite>(tagRoot, "Live");
    if (!liveTicket)
        liveTicket = PartAt<engine::ui::UISprite>(tagRoot, "LiveTicket");
    if (!voicePack)
        voicePack = PartAt<engine::ui::UISprite>(tagRoot, "VoiceMark");
}

void LobbyGoodsCard::Tag::Reset()
{
    SetLiveTag(false);
    SetLiveTicketTag(false);
    SetVoicePackTag(false);
}

void LobbyGoodsCard::Tag::SetLiveTag(bool on)
{
    Show(live.Get(), on);
}

void LobbyGoodsCard::Tag::SetLiveTicketTag(bool on)
{
    Show(liveTicket.Get(), on);
}

void LobbyGoodsCard::Tag::SetVoicePackTag(bool on)
{
    Show(voicePack.Get(), on);
}

// ---- Bg ----

void LobbyGoodsCard::Bg::Find(engine::SceneObject* frameRoot)
{
    if (!fade)
        fade = PartAt<engine::ui::UISprite>(frameRoot, "Fade");
    if (!bg)
        bg = PartAt<engine::ui::UISprite>(frameRoot, "DefaultBg");
    if (!liveTicketBg)
        liveTicketBg = PartAt<engine::ui::UITexture>(frameRoot, "Live2dTicket");
}

void LobbyGoodsCard::Bg::Reset()
{
    // The item frame is the default; RenderGoods replaces it for skins.
    SetBG(BGType::ITEM);
    SetFade(false);
    SetTicketBg(false);
}

void LobbyGoodsCard::Bg::SetBG(BGType type)
{
    if (engine::ui::UISprite* frame = bg.Get())
        frame->SetSpriteName(type == BGType::ITEM ? SHOP_BG : POWCAMP_BG);
}

void LobbyGoodsCard::Bg::SetTicketBg(bool on)
{
    Show(liveTicketBg.Get(), on);
}

void LobbyGoodsCard::Bg::SetFade(bool on)
{
    Show(fade.Get(), on);
}

// ---- The card ----

LobbyGoodsCard::LobbyGoodsCard(const LobbyGoodsCard& other) : engine::Component(other) {}

LobbyGoodsCard::~LobbyGoodsCard() = default;

// The mask is loaded here and put into the material when MakeCharacterCutOut first builds it.
void LobbyGoodsCard::Awake()
{
    shader = SHADER_NAME;
    if (QeResourceManager::Instance().IsInitialized())
        maskTex = QeResourceManager::Instance().LoadTexture2D(MASK_TEXTURE, true);
}

void LobbyGoodsCard::OnEnable()
{
    // Reset switches the card on, which is where this is called from: no second pass.
    if (!_inReset)
        Reset();
}

void LobbyGoodsCard::Init()
{
    // Runs on every Reset, but a part is looked up only while its reference is empty. The pictures
    // are therefore cleared just once, when first found, and a part missing last time is searched
    // for again.
    engine::SceneObject* owner = Owner();
    // A picture part found now starts empty: the layout's own picture is never a goods.
    if (!uiTexture)
        if ((uiTexture = PartAt<engine::ui::UITexture>(owner, "Texture")))
            uiTexture->SetMainTexture(nullptr);
    if (!uiSprite)
        if ((uiSprite = PartAt<engine::ui::UISprite>(owner, "Sprite")))
            uiSprite->SetSpriteName({});
    if (engine::SceneObject* tag = owner->FindDescendant("Tag"))
        tags.Find(tag);
    if (engine::SceneObject* frame = owner->FindDescendant("Frame"))
        bg.Find(frame);
    if (!priceLabel)
        priceLabel = PartAt<PriceLabel>(owner, "Price");
    if (!descLabel)
        descLabel = PartAt<engine::ui::UILabel>(owner, "Desc");
    if (!nameLabel)
        nameLabel = PartAt<engine::ui::UILabel>(owner, "Name");
    if (!button)
        button = GetComponent<TessTweenButton>();
}

void LobbyGoodsCard::Reset()
{
    // Raised before SetActive because that call can enter OnEnable, which would otherwise start
    // another Reset inside this one. Init comes before the resets below, as they act on the parts
    // it finds.
    _inReset = true;
    Init();
    Owner()->SetActive(true);
    _inReset = false;
    tags.Reset();
    bg.Reset();
    Show(priceLabel.Get(), false);
    Show(descLabel.Get(), false);
    if (engine::ui::UITexture* texture = uiTexture.Get())
    {
        // Undoes the cropped rectangle that MakeCharacterCutOut sets, so the next goods shows its
        // full picture.
        texture->SetUVRect(DEFAULT_RECT);
        Show(texture, false);
    }
    Show(uiSprite.Get(), false);
    if (engine::ui::UILabel* name = nameLabel.Get())
        name->SetText({});
    // NONE means ownership has not been checked; SetGoods and SetRouletteGoods leave it so.
    state = State::NONE;
}

void LobbyGoodsCard::SetProduct(const Varnholt::Model::Product& product)
{
    Reset();
    RenderGoods(&product.goods);
    RenderTag(product.goods.goodsType());
    // The check also writes state, so it has to run before the test below. An owned product gets
    // the note and no price, any other gets the price and no note.
    if (CheckPurchaseAble(product))
        RenderPrice(product);
    if (state == State::ALREADY_HAVE)
        RenderAlreadyHave();
}

void LobbyGoodsCard::SetGoods(const Varnholt::Model::Goods& goods)
{
    Reset();
    RenderGoods(&goods);
    RenderTag(goods.goodsType());
    RenderAmount(goods);
}

// A roulette entry is passed on as its Goods base, so goodsCache keeps only that part of it; the
// season limit is read from the entry itself.
void LobbyGoodsCard::SetRouletteGoods(const RouletteGoods& rouletteGoods)
{
    Reset();
    RenderGoods(&rouletteGoods);
    RenderTag(rouletteGoods.goodsType());
    RenderLimitType(rouletteGoods);
}

void LobbyGoodsCard::SetOnClick(std::vector<std::function<void()>> ed)
{
    // Looks for the button itself, so a handler can be set before the first Reset. The new list
    // replaces the old one as a whole.
    if (!button)
        button = GetComponent<TessTweenButton>();
    if (TessTweenButton* own = button.Get())
        own->onClick = std::move(ed);
}

void LobbyGoodsCard::RenderTag(GoodsType goodsType)
{
    // A ticket wears the same live tag as the skin it belongs to. Other types keep the state Reset
    // left, with all tags off.
    switch (goodsType)
    {
    case GoodsType::LIVE2D_SKIN:
    case GoodsType::LIVE2D_SKIN_TICKET:
        tags.SetLiveTag(true);
        break;
    case GoodsType::CHARACTER_VOICE:
        tags.SetVoicePackTag(true);
        break;
    default:
        break;
    }
}

// Pass one of the two and null for the other. The cast to the shared base gives both arms of the
// conditional a common type.
void LobbyGoodsCard::SizePicture(engine::ui::UITexture* texture, engine::ui::UISprite* sprite)
{
    engine::ui::UIWidget* picture = texture != nullptr ? static_cast<engine::ui::UIWidget*>(texture) : sprite;
    if (picture == nullptr)
        return;
    // Must come before the clamp, which works on the size this call leaves.
    picture->MakePixelPerfect();
    // Width and height are limited separately, so proportions can change: a picture twice as wide
    // as MAX_SIZE.x but within the height limit is halved in width only.
    auto clamp = [picture](engine::Vector2 low, engine::Vector2 high)
    {
        const int w = std::clamp(picture->Width(), static_cast<int>(low.x), static_cast<int>(high.x));
        const int h = std::clamp(picture->Height(), static_cast<int>(low.y), static_cast<int>(high.y));
        picture->SetDimensions(w, h);
    };
    clamp(MIN_SIZE, MAX_SIZE);
    clamp({1.0f, 1.0f}, MAX_SIZE);
}

void LobbyGoodsCard::RenderGoods(const Varnholt::Model::Goods* goods)
{
    // Stored before the early return, so the cache also reflects a null goods or one without a
    // code. In both cases the card stays as Reset left it, with an empty name.
    goodsCache = goods != nullptr ? std::optional<Varnholt::Model::Goods>(*goods) : std::nullopt;
    if (goods == nullptr || !HasGoods(*goods))
        return;
    const auto art = GoodsExtend::ResourceMeta(*goods);
    if (engine::ui::UILabel* name = nameLabel.Get())
        name->SetText(GoodsLookups::GetName(*goods));
    const GoodsType type = goods->goodsType();
    // art may be null: then the name is still written, but neither picture is switched on.
    if (art != nullptr && art->GetArtResourceType() == Varnholt::Resource::ArtResourceType::Texture)
    {
        if (engine::ui::UITexture* texture = uiTexture.Get())
        {
            Show(texture, true);
            engine::Vector3 at{0.0f, 0.0f, 0.0f};
            std::shared_ptr<engine::TextureAsset> picture;
            if (type == GoodsType::LIVE2D_SKIN_TICKET || type == GoodsType::CHARACTER_VOICE)
            {
                picture = ThumbnailOf(*art);
                bg.SetTicketBg(true);
                // Tickets and voice goods sit 39 units higher, over their own backdrop.
                at = {0.0f, 39.0f, 0.0f};
            }
            else if (type == GoodsType::BACKGROUND)
                picture = ThumbnailOf(*art);
            else
                picture = art->GetTexture({});
            texture->SetMainTexture(picture);
            // Written for every type, so a card that showed a ticket before moves its picture back
            // to the centre.
            texture->Owner()->SetLocalPosition(at);
            SizePicture(texture, nullptr);
        }
    }
    else if (art != nullptr && art->GetArtResourceType() == Varnholt::Resource::ArtResourceType::Sprite)
    {
        if (engine::ui::UISprite* sprite = uiSprite.Get())
        {
            Show(sprite, true);
            // An atlas that cannot be loaded clears the sprite's atlas instead of leaving the
            // previous one with a new sprite name.
            IAtlas* atlas = QeResourceManager::Instance().LoadAtlas(std::string_view(art->atlas));
            sprite->SetAtlas(atlas != nullptr ? atlas->Atlas() : nullptr);
            sprite->SetSpriteName(art->sprite);
            SizePicture(nullptr, sprite);
        }
    }
    // Stands after the picture code because the cut-out replaces the size that SizePicture has
    // just set. Announcements get the same cut-out but keep the item frame.
    if (type == GoodsType::CHARACTER_SKIN || type == GoodsType::LIVE2D_SKIN)
    {
        bg.SetBG(Bg::BGType::POWCAMP);
        MakeCharacterCutOut();
    }
    else if (type == GoodsType::ANNOUNCE)
    {
        bg.SetBG(Bg::BGType::ITEM);
        MakeCharacterCutOut();
    }
}

void LobbyGoodsCard::MakeCharacterCutOut()
{
    engine::ui::UITexture* texture = uiTexture.Get();
    if (texture == nullptr)
        return;
    texture->SetDimensions(SKIN_WIDTH, SKIN_HEIGHT);
    texture->SetUVRect(SKIN_RECT);
    // Built once per card and used again for later goods. The shader name is filled in Awake, so
    // SHADER_NAME steps in if the card has not run it yet.
    if (!mat)
    {
        mat = std::make_shared<engine::Material>("LobbyGoodsCard_CutOut", shader.empty() ? SHADER_NAME : shader);
        mat->SetTexture("_Mask", maskTex);
    }
    // The shader gets the same rectangle as the texture, as origin and size; keep both on
    // SKIN_RECT, or mask and picture no longer line up.
    mat->SetFloat("_UVRectX", SKIN_RECT.xMin);
    mat->SetFloat("_UVRectY", SKIN_RECT.yMin);
    mat->SetFloat("_UVRectWidth", SKIN_RECT.Width());
    mat->SetFloat("_UVRectHeight", SKIN_RECT.Height());
    texture->SetMaterial(mat);
    texture->MarkAsChanged();
}

bool LobbyGoodsCard::IsHaveGoods(const Varnholt::Model::Goods& goods)
{
    const auto& inven = QePlayerInfo::Instance().p_invenManager();
    // Without an inventory nothing counts as owned, so the product stays purchasable.
    return inven != nullptr && inven->GetInvenGoods(goods.goodsType(), goods.subType()) != nullptr;
}

bool LobbyGoodsCard::CheckPurchaseAble(const Varnholt::Model::Product& product)
{
    const Varnholt::Model::Goods& goods = product.goods;
    const GoodsType type = goods.goodsType();
    bool owned = false;
    switch (type)
    {
    case GoodsType::CHARACTER_SKIN:
        if (const auto* skin = OwnSkinOf(goods))
            owned = skin->owned;
        break;
    case GoodsType::LIVE2D_SKIN:
        // Both flags are needed: a skin that is owned but has no active moving portrait can still
        // be bought in this form.
        if (const auto* skin = OwnSkinOf(goods))
            owned = skin->owned && skin->activeLive2D;
        break;
    case GoodsType::LIVE2D_SKIN_TICKET:
        // The ticket only opens the moving portrait: an active portrait is what counts.
        if (const auto* skin = OwnSkinOf(goods))
            owned = skin->activeLive2D;
        break;
    default:
        // Compares enum values, so it depends on the declaration order of GoodsType: whatever lies
        // between FURNITURE and AVATAR is looked up in the inventory. Types outside that range
        // count as not owned.
        if (type >= GoodsType::FURNITURE && type <= GoodsType::AVATAR)
            owned = IsHaveGoods(goods);
        break;
    }
    state = owned ? State::ALREADY_HAVE : State::PURCHASE_ABLE;
    return state == State::PURCHASE_ABLE;
}

void LobbyGoodsCard::RenderPrice(const Varnholt::Model::Product& product)
{
    PriceLabel* price = priceLabel.Get();
    if (price == nullptr)
        return;
    Show(price, true);
    price->iconName(PurcharseMethodExtension::GetSpriteName(product.purchaseMethod));
    price->price(engine::Format("{0}", product.price));
}

// The owned note, the amount and the limit text share this one label, so a later call replaces an
// earlier one. Reset hides it, hence the switch on each time.
void LobbyGoodsCard::ShowDesc(const std::string& text)
{
    if (engine::ui::UILabel* desc = descLabel.Get())
    {
        Show(desc, true);
        desc->SetText(text);
    }
}

void LobbyGoodsCard::RenderAlreadyHave()
{
    ShowDesc(LocalizationDB::Dynamic("보유중"));
}

void LobbyGoodsCard::RenderAmount(const Varnholt::Model::Goods& goods)
{
    // The bare number is shown for every amount, including 0 and 1.
    ShowDesc(std::to_string(goods.amount));
}

void LobbyGoodsCard::RenderLimitType(const RouletteGoods& rouletteGoods)
{
    const GoodsType type = rouletteGoods.goodsType();
    // The season limit wins over the type: a limited LIVE2D_SKIN reads as limited, not as special.
    if (rouletteGoods.seasonLimit)
        ShowDesc(LocalizationDB::Dynamic("기간 한정"));
    else if (type == GoodsType::LIVE2D_SKIN || type == GoodsType::LIVE2D_SKIN_TICKET)
        ShowDesc(LocalizationDB::Dynamic("특별 상품"));
    else
        ShowDesc(LocalizationDB::Dynamic("일반 상품"));
}

bool LobbyGoodsCard::CheckExperianceSkin(const Varnholt::Model::CharacterSkin& skin)
{
    // An unset time gives false, and so does one equal to the present moment, as the comparison is
    // strict. The clock is UTC, so enableDtm has to be UTC too.
    return skin.enableDtm && *skin.enableDtm > engine::Services::WallClock()->UtcNow();
}

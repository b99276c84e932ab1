/*
 * Fills the shop's confirmation dialog and reacts to its buttons. _SetData empties the dialog and
 * hands the request to the product, goods or skin-list path. SetData_Goods draws the goods by type
 * and leaves a close button; SetData_Product builds on that view, tests ownership and purchase
 * conditions, and swaps the close button for the purchase button when nothing stands in the way.
 * The buttons are wired once in _Awake and call whatever function is stored in _purchase, _action
 * or _voicePress, so filling the dialog means replacing those functions. _Awake has to run first,
 * since it finds the widgets and records the frame sizes that ShowTexture fits pictures into.
 */
#include "lobby/shop/QeUIL_Purchase_Popup.h"

#include "core/QeLogger.h"
#include "core/StringUtil.h"
#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CosmeticTypes.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextureAsset.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "lobby/characters/QeUIL_CharacterDetail.h"
#include "model/records/PurchaseMethod.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeAnnounceVoice.h"
#include "resources/sound/QeSoundEnums.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace M = Varnholt::Model;
using Situation = QeE_CHARACTER_SITUATION;

namespace
{

// May be null, so callers test it before asking for goods; SetData_Product then treats the goods
// as not owned. The pointer is borrowed and is fetched anew for each use rather than kept.
const QeInvenManager* Inven()
{
    return QePlayerInfo::Instance().p_invenManager().get();
}

constexpr engine::Rgba32 kRed{255, 0, 0, 255};
constexpr engine::Rgba32 kBlue{119, 202, 255, 255};
// The starting order of the voice lines. _Awake copies it into _voiceGroup, and GetMixSounds
// shuffles that copy, never this one.
constexpr std::array<Situation, 6> kVoiceGroup{Situation::ABILITY, Situation::LOSE,  Situation::MEET,
                                               Situation::SELECT,  Situation::START, Situation::WIN};

// Pads with zeros to the width used in the text keys: 502 gives "00502". A longer number is not
// cut, so 123456 stays "123456", and 16 bytes hold any 32-bit value with its sign.
std::string FiveDigits(int value)
{
    char code[16];
    std::snprintf(code, sizeof code, "%05d", value);
    return code;
}

template <class T> void ShowWidget(const engine::Ref<T>& widget, bool shown)
{
    QeOverlayChildren::SetActive(widget, shown);
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    QeOverlayChildren::SetActive(object.Get(), shown);
}

// Does nothing when the object is missing or carries no UIGrid. The price row is a UITable and is
// laid out separately in SetOnClick_Btn_Purchase.
void Reposition(const engine::Ref<engine::SceneObject>& object)
{
    if (engine::SceneObject* grid = object.Get())
        if (auto* layout = grid->GetComponent<engine::ui::UIGrid>())
            layout->Reposition();
}

using Thumbnail = Varnholt::Resource::QeThumbnailGoodsResource;

// Shared by all goods of type OFFLINE; SetGoodsInfo_Offline loads it by this name instead of
// asking the goods for a picture.
constexpr const char* kOfflinePicture = "Shop_OfflineGoods";

// A picture of the goods' thumbnail resource: its texture under `prefix` ("" for its own name),
// or its small thumbnail; null when the goods has no such resource.
std::shared_ptr<engine::TextureAsset> ThumbnailPicture(const M::Goods& goods, std::string_view prefix)
{
    const std::shared_ptr<const Thumbnail> meta = GoodsExtend::ResourceMeta<Thumbnail>(goods);
    return meta != nullptr ? meta->GetTexture(prefix) : nullptr;
}

std::shared_ptr<engine::TextureAsset> SmallThumbnail(const M::Goods& goods)
{
    const std::shared_ptr<const Thumbnail> meta = GoodsExtend::ResourceMeta<Thumbnail>(goods);
    return meta != nullptr ? meta->GetThumTexture() : nullptr;
}

// The picture's name without its extension.
std::string PictureName(const std::shared_ptr<engine::TextureAsset>& texture)
{
    // A null texture gives an empty name, which ThemeScale then maps to the normal scale of 1.
    std::string name = texture != nullptr ? texture->Name() : std::string();
    // Cuts at the last dot, so "GoodsTex_10502.png" becomes "GoodsTex_10502" and matches the names
    // in ThemeScale. A name without a dot is left whole.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos)
        name.resize(dot);
    return name;
}

// Two large theme pictures are drawn smaller so that they fit the view.
float ThemeScale(const std::string& pictureName)
{
    // The comparison is exact, so the name must come in without its extension. "GoodsTex_10502"
    // gives 0.2, "GoodsTex_10501" gives 0.3, and "GoodsTex_10503" falls through to 1.
    if (pictureName == "GoodsTex_10502" || pictureName == "GoodsTex_10902")
        return 0.2f;
    if (pictureName == "GoodsTex_10501" || pictureName == "GoodsTex_10901")
        return 0.3f;
    return 1.0f;
}

} // namespace

// Widgets are looked up by their names in the scene, and the results of the lookups are not
// checked here. The code that uses a widget later tests its Ref, so a layout lacking one loses
// that part of the view and the rest still works.
void QeUIL_Purchase_Popup::_Awake()
{
    _voiceGroup = kVoiceGroup;
    engine::SceneObject* root = Owner();
    // Captured by the click handlers in place of a bare pointer. They call Get() at the moment of
    // the click and do nothing when it returns null.
    const engine::Ref<QeUIL_Purchase_Popup> self(this);
    auto object = [root](engine::Ref<engine::SceneObject>& ref, std::string_view name)
    { ref = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, name)); };
    (void)QeOverlayChildren::Find(root, "Texture_Deco_Theme", _textureDecoTheme);
    (void)QeOverlayChildren::Find(root, "Texture_Emoticon_Lantern", _textureEmoticonLantern);
    (void)QeOverlayChildren::Find(root, "Texture_Avatar", _textureAvatar);
    (void)QeOverlayChildren::Find(root, "Texture_Skin", _textureSkin);
    object(_researchTitle, "ResearchTitle");
    object(_offlineGoods, "OfflineGoods");
    if (engine::SceneObject* offline = _offlineGoods.Get())
        (void)QeOverlayChildren::Find(offline, "Texture_OfflineGoods", _textureOffline);
    object(_voiceTicket, "VoiceTicket");
    if (engine::SceneObject* ticket = _voiceTicket.Get())
        (void)QeOverlayChildren::Find(ticket, "Sprite_VoiceMark", _voiceMark);
    (void)QeOverlayChildren::Find(root, "Texture_Voice", _textureVoice);
    if (engine::SceneObject* title = _researchTitle.Get())
    {
        (void)QeOverlayChildren::Find(title, "Sprite_TitleIcon", _titleIcon);
        (void)QeOverlayChildren::Find(title, "Sprite_TitleLabel", _titleLabel);
    }
    // Remembers each picture widget's size as laid out, before ShowTexture overwrites it with the
    // size of a fitted picture. Without this record every new picture would be fitted into the
    // previous one's size and the view would shrink over time. Texture_OfflineGoods is not in the
    // list, so its size is left as it is.
    _frames.clear();
    for (const engine::Ref<engine::ui::UITexture>* widget :
         {&_textureDecoTheme, &_textureEmoticonLantern, &_textureAvatar, &_textureSkin, &_textureVoice})
        if (engine::ui::UITexture* texture = widget->Get())
            _frames.push_back(Frame{*widget, texture->Width(), texture->Height()});
    object(_avatarBuffInfo, "Sprite_AvatarBuffInfo");
    if (engine::SceneObject* buff = _avatarBuffInfo.Get())
    {
        // The title text is fixed and is written once here, so its Ref stays local. The
        // description changes with the avatar and is therefore kept in a member.
        engine::Ref<engine::ui::UILabel> title;
        if (QeOverlayChildren::Find(buff, "Label_AvatarBuffInfoTitle", title) != nullptr)
            title->SetText(LocalizationDB::Dynamic("HV_AVATARBUFF_GRP_TITLE"));
        (void)QeOverlayChildren::Find(buff, "Label_AvatarBuffInfoDesc", _avatarBuffDesc);
    }
    object(_tags, "Tags");
    if (engine::SceneObject* tags = _tags.Get())
    {
        _live2DTag = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(tags, "Sprite_Live2D"));
        _voiceButton =
            engine::Ref<engine::SceneObject>(QeUIButton::EventClick(tags, "Button_Voice",
                                                                    [self]
                                                                    {
                                                                        if (auto* popup = self.Get())
                                                                            popup->OnClick_Btn_Voice();
                                                                    }));
        _avatarBuffButton =
            engine::Ref<engine::SceneObject>(QeUIButton::EventClick(tags, "Button_AvatarBuff",
                                                                    [self]
                                                                    {
                                                                        if (auto* popup = self.Get())
                                                                            popup->OnClick_Btn_AvatarBuff();
                                                                    }));
    }
    (void)QeOverlayChildren::Find(root, "Label_Name", _name);
    (void)QeOverlayChildren::Find(root, "Label_Desc", _desc);
    (void)QeOverlayChildren::Find(root, "Label_Info", _info);
    // The handler is a fixed relay: it runs the function held in _purchase at the time of the
    // click. SetOnClick_Btn_Purchase can thus change what is bought without wiring the button
    // again, and an empty _purchase makes the click do nothing.
    _purchaseButton =
        engine::Ref<engine::SceneObject>(QeUIButton::EventClick(root, "Button_Purchase",
                                                                [self]
                                                                {
                                                                    auto* popup = self.Get();
                                                                    if (popup != nullptr && popup->_purchase)
                                                                        popup->_purchase();
                                                                }));
    if (engine::SceneObject* purchase = _purchaseButton.Get())
    {
        (void)QeOverlayChildren::Find(purchase, "Price", _priceTable);
        (void)QeOverlayChildren::Find(purchase, "Sprite_Icon", _priceIcon);
        (void)QeOverlayChildren::Find(purchase, "Label", _priceLabel);
    }
    // The same relay for _action, which stands for closing the dialog or for going to the
    // character's screen.
    _actionButton =
        engine::Ref<engine::SceneObject>(QeUIButton::EventClick(root, "Button_Action",
                                                                [self]
                                                                {
                                                                    auto* popup = self.Get();
                                                                    if (popup != nullptr && popup->_action)
                                                                        popup->_action();
                                                                }));
    if (engine::SceneObject* action = _actionButton.Get())
        (void)QeOverlayChildren::Find(action, "Label", _actionLabel);
}

// Hides both buttons and drops their functions together, so a function from an earlier request
// cannot be run by a later click. The setters of both buttons start here, which keeps purchase and
// action from being shown side by side.
void QeUIL_Purchase_Popup::ResetButton()
{
    Show(_purchaseButton, false);
    Show(_actionButton, false);
    _purchase = nullptr;
    _action = nullptr;
}

// Hides the tags but leaves _voicePress in place; Clear drops that one itself.
void QeUIL_Purchase_Popup::ResetTag()
{
    Show(_voiceButton, false);
    Show(_live2DTag, false);
    Show(_avatarBuffButton, false);
}

// Returns the dialog to an empty state before a new request is drawn. The goods views only switch
// on what they need, so a picture or panel not hidden here would remain from the previous goods.
// Calling it twice in a row does no harm, which SetData_Product relies on, because SetData_Goods
// clears again.
void QeUIL_Purchase_Popup::Clear()
{
    ResetButton();
    ResetTag();
    ShowWidget(_textureDecoTheme, false);
    ShowWidget(_textureEmoticonLantern, false);
    ShowWidget(_textureAvatar, false);
    ShowWidget(_textureSkin, false);
    Show(_researchTitle, false);
    Show(_offlineGoods, false);
    Show(_voiceTicket, false);
    Show(_avatarBuffInfo, false);
    for (const auto* label : {&_name, &_desc, &_info})
        if (engine::ui::UILabel* shown = label->Get())
            shown->SetText(std::string());
    // Zero makes the next press of the voice button shuffle the lines first. A count left over
    // from another character would continue in the middle of the old round.
    _playSoundCount = 0;
    _voiceSkinCode = 0;
    _voiceName.clear();
    _voicePress = nullptr;
}

void QeUIL_Purchase_Popup::_SetData(const std::any& data)
{
    Clear();
    // The pointer form of any_cast gives null instead of throwing when the data is empty or of
    // another type. The dialog then stays cleared.
    const PopupData* popup = std::any_cast<PopupData>(&data);
    if (popup == nullptr)
        return;
    // The first filled field wins: a request with both product and goods is treated as a product.
    // The purchase callback is passed on for products and skin lists; plain goods are only shown
    // and have nothing to buy.
    if (popup->product)
        SetData_Product(*popup->product, popup->purchasedCallback);
    else if (popup->goods)
        (void)SetData_Goods(*popup->goods);
    else if (!popup->skinList.empty())
        SetData_CharacterSkin(popup->skinList, popup->skinType, popup->purchasedCallback);
}

void QeUIL_Purchase_Popup::SetDesc(const std::string& desc, const std::string& addDesc)
{
    engine::ui::UILabel* label = _desc.Get();
    if (label == nullptr)
        return;
    // The added text goes below the description after an empty line and in blue. With no added
    // text the description stands alone, without trailing line breaks.
    label->SetText(addDesc.empty() ? desc : desc + "\n\n" + StringUtil::Coloring(kBlue, addDesc));
}

void QeUIL_Purchase_Popup::SetInfo(const std::string& text, bool red)
{
    if (engine::ui::UILabel* info = _info.Get())
        info->SetText(red ? StringUtil::Coloring(kRed, text) : text);
}

std::string QeUIL_Purchase_Popup::p_info() const
{
    return _info ? _info->Text() : std::string();
}

// A button that _Awake did not find counts as not shown; the same holds for IsActionShown.
bool QeUIL_Purchase_Popup::IsPurchaseShown() const
{
    return _purchaseButton && _purchaseButton->ActiveSelf();
}

bool QeUIL_Purchase_Popup::IsActionShown() const
{
    return _actionButton && _actionButton->ActiveSelf();
}

// Draws picture, name and description from the skin number alone. It is shared by
// SetGoodsInfo_Skin and SetData_CharacterSkin and touches neither the buttons nor the voice.
void QeUIL_Purchase_Popup::ShowSkinView(int skinType)
{
    ShowTexture(_textureSkin, CharacterDB::GetSkinTexture(skinType, false));
    SetName(LocalizationDB::CharacterSkinName(skinType));
    // The additional text is optional, so its key is tested with Contains before it is read. For
    // skin 1203 the keys are "skinDesc_01203" and "skinDescAdd_01203"; if the second is absent,
    // SetDesc gets an empty string and leaves that part out.
    const std::string addKey = "skinDescAdd_" + FiveDigits(skinType);
    SetDesc(LocalizationDB::Dynamic("skinDesc_" + FiveDigits(skinType)),
            LocalizationDB::Contains(addKey) ? LocalizationDB::Dynamic(addKey) : std::string());
}

void QeUIL_Purchase_Popup::SetName(const std::string& name)
{
    if (engine::ui::UILabel* label = _name.Get())
        label->SetText(name);
}

// Fits the picture into the frame recorded by _Awake, then sets and shows it. A null texture is
// still assigned, so the previous picture does not stay visible; the widget then keeps its last
// size.
void QeUIL_Purchase_Popup::ShowTexture(const engine::Ref<engine::ui::UITexture>& widget,
                                       std::shared_ptr<engine::TextureAsset> texture)
{
    engine::ui::UITexture* shown = widget.Get();
    if (shown == nullptr)
        return;
    // The entry is found by comparing the widgets themselves. A widget without an entry skips the
    // fitting and keeps its current size.
    const auto frame = std::find_if(_frames.begin(), _frames.end(),
                                    [shown](const Frame& entry) { return entry.widget.Get() == shown; });
    // The size test also keeps the divisions below from dividing by zero. Example: a 1000x600
    // picture in a 400x600 frame has the ratios 0.4 and 1, the smaller one wins, and it is drawn
    // at 400x240. Smaller pictures are enlarged by the same rule: 100x100 becomes 400x400.
    if (frame != _frames.end() && texture != nullptr && texture->Width() > 0 && texture->Height() > 0)
    {
        // A wide room and a tall figure both keep their shape in the same frame.
        const float scale =
            std::min(static_cast<float>(frame->width) / static_cast<float>(texture->Width()),
                     static_cast<float>(frame->height) / static_cast<float>(texture->Height()));
        shown->SetDimensions(static_cast<int>(std::lround(static_cast<float>(texture->Width()) * scale)),
                             static_cast<int>(std::lround(static_cast<float>(texture->Height()) * scale)));
    }
    shown->SetMainTexture(std::move(texture));
    ShowWidget(widget, true);
}

// Draws the goods and ends with the close button. It returns false when a skin or voice pack has
// no row in its table; the dialog then stays cleared with neither button shown, and
// SetData_Product stops as well.
bool QeUIL_Purchase_Popup::SetData_Goods(const M::Goods& goods)
{
    QeOverlayChildren::SetActive(Owner(), true);
    Clear();
    switch (goods.goodsType())
    {
    case M::GoodsType::CHARACTER_SKIN:
    case M::GoodsType::LIVE2D_SKIN:
        if (!SetGoodsInfo_Skin(goods))
            return false;
        break;
    case M::GoodsType::LIVE2D_SKIN_TICKET:
        SetGoodsInfo_SkinTicket(goods);
        break;
    case M::GoodsType::FURNITURE:
    case M::GoodsType::BACKGROUND:
        SetGoodsInfo_Deco_Theme(goods);
        break;
    case M::GoodsType::ANNOUNCE:
        SetGoodsInfo_Announce(goods);
        break;
    case M::GoodsType::LANTERN:
    case M::GoodsType::EMOTICON:
        SetGoodsInfo_Emoticon_Lantern(goods);
        break;
    case M::GoodsType::CHARACTER_VOICE:
        if (!SetGoodsInfo_VoicePack(goods))
            return false;
        break;
    case M::GoodsType::AVATAR:
        SetGoodsInfo_Avatar(goods);
        break;
    case M::GoodsType::MONOLOGUE:
        SetGoodsInfo_Monologue(goods);
        break;
    case M::GoodsType::RESEARCHER_TITLE:
        SetGoodsInfo_ResearcherTitle(goods);
        break;
    case M::GoodsType::OFFLINE:
        SetGoodsInfo_Offline(goods);
        break;
    default:
        // No view of its own: the dialog only offers to close.
        break;
    }
    // Set after the view is drawn, for all types that get this far. SetData_Product counts on it:
    // each of its early returns that explains a refusal leaves this close button in place unless
    // another action has replaced it.
    SetOnClick_Btn_Action_Close();
    return true;
}

// Looks up the skin before drawing anything, so a failure leaves the cleared dialog untouched. A
// sub type of 0 is taken as no skin number and is not looked up.
bool QeUIL_Purchase_Popup::SetGoodsInfo_Skin(const M::Goods& goods)
{
    const int skinType = goods.GetIntSubType();
    const CharacterSkinData* row =
        skinType != 0 ? GameDB::TableOf(GameDB::character).FindSkinData(skinType) : nullptr;
    if (row == nullptr)
    {
        QeLogger::Debug("subType '" + goods.subType() + "' is not skin type");
        return false;
    }
    ShowSkinView(skinType);
    Show(_live2DTag, goods.goodsType() == M::GoodsType::LIVE2D_SKIN);
    // Passes the character class number with an empty voice name, whereas a voice pack passes its
    // own skin code and sound name.
    SetData_Voice(row->p_characterClass(), std::string());
    // Needed even though wiring the voice button lays out the tags too: SetData_Voice returns
    // early for a number of 0 or less, and the Live2D tag was switched above.
    Reposition(_tags);
    return true;
}

void QeUIL_Purchase_Popup::SetGoodsInfo_SkinTicket(const M::Goods& goods)
{
    ShowTexture(_textureSkin, ThumbnailPicture(goods, "CharFull_"));
    SetName(M::GoodsLookups::GetName(goods));
    SetDesc(M::GoodsLookups::GetDesc(goods), std::string());
}

// Furniture shows its full texture and no added text; a background shows its small thumbnail
// together with the added text.
void QeUIL_Purchase_Popup::SetGoodsInfo_Deco_Theme(const M::Goods& goods)
{
    const bool furniture = goods.goodsType() == M::GoodsType::FURNITURE;
    std::shared_ptr<engine::TextureAsset> texture =
        furniture ? ThumbnailPicture(goods, "") : SmallThumbnail(goods);
    // The name has to be read before the texture is moved into ShowTexture, because the local
    // pointer is empty afterwards.
    const float scale = ThemeScale(PictureName(texture));
    ShowTexture(_textureDecoTheme, std::move(texture));
    // The scale is written for every picture, including 1 for the ordinary ones. The widget is
    // reused, and a 0.2 set for an earlier theme would otherwise carry over to the next.
    if (engine::ui::UITexture* widget = _textureDecoTheme.Get())
        widget->Owner()->SetLocalScale({scale, scale, 1.0f});
    SetName(M::GoodsLookups::GetName(goods));
    SetDesc(M::GoodsLookups::GetDesc(goods), furniture ? std::string() : M::GoodsLookups::GetDescAdd(goods));
}

void QeUIL_Purchase_Popup::SetGoodsInfo_Announce(const M::Goods& goods)
{
    using Announce = Varnholt::Resource::QeAnnounceGoodsResource;
    const std::shared_ptr<const Announce> meta = GoodsExtend::ResourceMeta<Announce>(goods);
    ShowTexture(_textureSkin, meta != nullptr ? meta->GetTexture("") : nullptr);
    SetName(M::GoodsLookups::GetName(goods));
    SetDesc(M::GoodsLookups::GetDesc(goods), std::string());
    // When no announcer voice results from the lookup, SetData_Announce does nothing and the voice
    // button remains hidden, as Clear left it.
    SetData_Announce(QeAnnounceVoice::Of(GameDB::TableOf(GameDB::product).FindAnnounce(goods.subType())));
}

void QeUIL_Purchase_Popup::SetGoodsInfo_Emoticon_Lantern(const M::Goods& goods)
{
    ShowTexture(_textureEmoticonLantern, ThumbnailPicture(goods, ""));
    SetName(M::GoodsLookups::GetName(goods));
    SetDesc(M::GoodsLookups::GetDesc(goods), M::GoodsLookups::GetDescAdd(goods));
}

bool QeUIL_Purchase_Popup::SetGoodsInfo_VoicePack(const M::Goods& goods)
{
    // Tested before anything is shown, so a missing row leaves no half-filled ticket behind.
    const CharacterVoiceType* voice = GameDB::TableOf(GameDB::product).FindCharacterVoice(goods.subType());
    if (voice == nullptr)
    {
        QeLogger::LogWarning("[PerchaseView.SetGoods] characterVoiceType is null : " + goods.subType());
        return false;
    }
    Show(_voiceTicket, true);
    ShowTexture(_textureVoice, SmallThumbnail(goods));
    // The ticket view is shared with monologues, so both set the mark each time; otherwise the
    // icon of the last goods shown would remain.
    if (engine::ui::UISprite* mark = _voiceMark.Get())
        mark->SetSpriteName("Lobby_Icon_Voicepack");
    SetName(M::GoodsLookups::GetName(goods));
    SetDesc(M::GoodsLookups::GetDesc(goods), M::GoodsLookups::GetDescAdd(goods));
    SetData_Voice(voice->p_skinCode, voice->p_soundName);
    return true;
}

void QeUIL_Purchase_Popup::SetGoodsInfo_Avatar(const M::Goods& goods)
{
    ShowTexture(_textureAvatar, ThumbnailPicture(goods, ""));
    SetName(M::GoodsLookups::GetName(goods));
    SetDesc(M::GoodsLookups::GetDesc(goods), M::GoodsLookups::GetDescAdd(goods));
    // The button is shown before the tags are laid out, so that the layout takes it into account.
    // The text written below goes into the bonus panel, which stays hidden until
    // OnClick_Btn_AvatarBuff opens it.
    Show(_avatarBuffButton, true);
    Reposition(_tags);
    // An avatar without a bonus row shows an empty panel rather than its key.
    const AvatarType* row = GameDB::TableOf(GameDB::product).FindAvatar(goods.subType());
    if (engine::ui::UILabel* buff = _avatarBuffDesc.Get())
        buff->SetText(row != nullptr ? LocalizationDB::IgnoreDynamic(
                                           engine::Format("GoodsBuff/AVATAR/{0:00000}", row->p_code))
                                     : std::string());
}

void QeUIL_Purchase_Popup::SetGoodsInfo_Monologue(const M::Goods& goods)
{
    Show(_voiceTicket, true);
    ShowTexture(_textureVoice, ThumbnailPicture(goods, "GoodsTex_CharProfile_"));
    if (engine::ui::UISprite* mark = _voiceMark.Get())
        mark->SetSpriteName("Lobby_Icon_Monologue");
    SetName(M::GoodsLookups::GetName(goods));
    SetDesc(M::GoodsLookups::GetDesc(goods), M::GoodsLookups::GetDescAdd(goods));
    SetData_Announce(QeAnnounceVoice::Of(GameDB::TableOf(GameDB::product).FindMonologue(goods.subType())));
}

void QeUIL_Purchase_Popup::SetGoodsInfo_ResearcherTitle(const M::Goods& goods)
{
    Show(_researchTitle, true);
    const ResearcherTitleType* row = GameDB::TableOf(GameDB::product).FindResearcherTitle(goods.subType());
    // A missing row clears both sprite names rather than leaving the title of the goods shown
    // before.
    if (engine::ui::UISprite* icon = _titleIcon.Get())
        icon->SetSpriteName(row != nullptr ? row->p_texture : std::string());
    if (engine::ui::UISprite* label = _titleLabel.Get())
        label->SetSpriteName(row != nullptr ? row->GetTitleLabelSpriteName() : std::string());
    SetName(M::GoodsLookups::GetName(goods));
    SetDesc(M::GoodsLookups::GetDesc(goods), M::GoodsLookups::GetDescAdd(goods));
}

void QeUIL_Purchase_Popup::SetGoodsInfo_Offline(const M::Goods& goods)
{
    Show(_offlineGoods, true);
    // Every offline goods is drawn as the parcel that brings it to the player's door.
    ShowTexture(_textureOffline, QeResourceManager::Instance().LoadTexture(kOfflinePicture, true));
    SetName(M::GoodsLookups::GetName(goods));
    SetDesc(M::GoodsLookups::GetDesc(goods), M::GoodsLookups::GetDescAdd(goods));
}

// A character held as TRIAL does not count as owned, so what depends on it is refused until the
// character is really bought.
bool QeUIL_Purchase_Popup::IsCharacterOwned(int characterClass) const
{
    for (const M::Character& character : QeProductManager::Instance().GetOwnCharacterList())
        if (character.characterClass == characterClass &&
            character.characterPurchaseType != M::CharacterPurchaseType::TRIAL)
            return true;
    return false;
}

// Returns true when it has refused: it has then written the red line and set the button that leads
// to the character. False means either that the character is owned or that it has no class row,
// and in both cases the dialog is unchanged.
bool QeUIL_Purchase_Popup::RefuseMissingCharacter(int characterClass)
{
    if (IsCharacterOwned(characterClass))
        return false;
    const CharacterDB& characters = GameDB::TableOf(GameDB::character);
    // Without its class row there is no character to name or to buy.
    if (characters.Find(characterClass) == nullptr)
        return false;
    // The particle is fixed after the name is inserted, because its form in Korean depends on how
    // the word before it ends.
    SetInfo(engine::FixKoreanParticles(LocalizationDB::StringFormat(
                "{0} 보유하고 있지 않아요.", characters.GetCharacterName(characterClass))),
            true);
    SetOnClick_Btn_Action_BuyCharacter(characterClass);
    return true;
}

void QeUIL_Purchase_Popup::SetData_Product(const M::Product& product,
                                           QePurchaseManager::PurchaseCallback callback)
{
    QeOverlayChildren::SetActive(Owner(), true);
    Clear();
    // From here on the goods are drawn and the close button is set. The tests below either return
    // with a line of explanation or fall out of the switch to the purchase at the end.
    if (!SetData_Goods(product.goods))
        return;
    // Replaces the name written by the goods view, which for skins comes from the character texts.
    // It also names goods that have no view of their own.
    SetName(M::GoodsLookups::GetName(product.goods));
    const M::GoodsType type = product.goods.goodsType();
    const CharacterDB& characters = GameDB::TableOf(GameDB::character);
    switch (type)
    {
    case M::GoodsType::FURNITURE:
    case M::GoodsType::BACKGROUND:
    case M::GoodsType::ANNOUNCE:
    case M::GoodsType::LANTERN:
    case M::GoodsType::EMOTICON:
    case M::GoodsType::AVATAR:
    case M::GoodsType::POWCAMP_DECO:
    case M::GoodsType::RESEARCHER_TITLE:
        // Goods of these types can be owned once. Without an inventory the lookup counts as not
        // owned and the purchase is offered.
        if ((Inven() != nullptr ? Inven()->GetInvenGoods(type, product.goods.subType()) : nullptr) != nullptr)
        {
            // The sentence itself is the key passed to LocalizationDB::Dynamic, so changing its
            // wording changes what is looked up.
            const char* key = type == M::GoodsType::BACKGROUND  ? "이미 보유중인 테마입니다."
                              : type == M::GoodsType::FURNITURE ? "이미 보유중인 데코입니다."
                              : type == M::GoodsType::RESEARCHER_TITLE ? "이미 보유중인 칭호입니다."
                                                                       : "이미 보유하고 있습니다.";
            SetInfo(LocalizationDB::Dynamic(key), false);
            return;
        }
        break;
    case M::GoodsType::CHARACTER_SKIN:
    case M::GoodsType::LIVE2D_SKIN:
    case M::GoodsType::LIVE2D_SKIN_TICKET:
    {
        // For a ticket this is the number of the skin the ticket applies to, so ticket and skin
        // are tested against the same row and the same owned skin.
        const int skinType = product.goods.GetIntSubType();
        const CharacterSkinData* row = skinType != 0 ? characters.FindSkinData(skinType) : nullptr;
        if (row == nullptr)
            return;
        const M::CharacterSkin* held = nullptr;
        if (const auto& own = QeProductManager::Instance().GetOwnSkinList())
            for (const M::CharacterSkin& skin : *own)
                if (skin.characterSkinType == skinType)
                    held = &skin;
        // A skin held as EXPERIENCE counts as not held, so it can still be bought.
        const bool isHeld = held != nullptr && held->skinEnableType != M::SkinEnableType::EXPERIENCE;
        const bool ticket = type == M::GoodsType::LIVE2D_SKIN_TICKET;
        // Three cases follow for a held skin. If its Live2D is active, the Live2D skin and the
        // ticket are both refused here. If it is not active, the Live2D skin is refused by the
        // next test, while the ticket goes on, since adding Live2D to a held skin is its use. A
        // plain CHARACTER_SKIN skips this test and is refused by the next one.
        if (isHeld && type != M::GoodsType::CHARACTER_SKIN && held->activeLive2D)
        {
            SetInfo(LocalizationDB::Dynamic(ticket ? "이미 Live2D가 적용된 스킨입니다."
                                                   : "이미 보유중인 스킨입니다."),
                    false);
            return;
        }
        if (isHeld && !ticket)
        {
            SetInfo(LocalizationDB::Dynamic("이미 보유중인 스킨입니다."), false);
            return;
        }
        // Comes after the ownership tests, so a player who holds a skin that is no longer sold
        // reads that it is owned, not that it cannot be bought.
        if (product.purchaseMethod == M::PurchaseMethod::NONE)
        {
            SetInfo(LocalizationDB::Dynamic("구매 불가 스킨입니다."), true);
            return;
        }
        const std::string skinName = LocalizationDB::CharacterSkinName(skinType);
        if (IsCharacterOwned(row->p_characterClass()))
        {
            // A ticket needs the skin itself, so holding the character alone is not enough.
            if (ticket && !isHeld)
            {
                SetInfo(engine::FixKoreanParticles(
                            LocalizationDB::StringFormat("{0} 보유한 상태에서만 구매 가능", skinName)),
                        true);
                return;
            }
            // A skin with a parent can be bought only when the parent is in the list of owned
            // skins; 0 means no parent. Tickets skip this, because they have already been shown to
            // have their skin. With no list at all, the parent counts as missing.
            if (!ticket && row->p_parentSkin() != 0)
            {
                bool hasParent = false;
                if (const auto& own = QeProductManager::Instance().GetOwnSkinList())
                    for (const M::CharacterSkin& skin : *own)
                        hasParent = hasParent || skin.characterSkinType == row->p_parentSkin();
                if (!hasParent)
                {
                    SetInfo(engine::FixKoreanParticles(LocalizationDB::StringFormat(
                                "{0} {1} 보유한 상태에서만 구매 가능", skinName,
                                LocalizationDB::CharacterSkinName(row->p_parentSkin()))),
                            true);
                    return;
                }
            }
        }
        else if (RefuseMissingCharacter(row->p_characterClass()))
            return;
        break;
    }
    case M::GoodsType::CHARACTER_VOICE:
    case M::GoodsType::MONOLOGUE:
    {
        const bool voicePack = type == M::GoodsType::CHARACTER_VOICE;
        const ProductDB& products = GameDB::TableOf(GameDB::product);
        // Stays 0 when the voice or monologue has no row; the class lookup is then skipped and the
        // method returns below with the close button.
        int skinCode = 0;
        if (voicePack)
        {
            if (const CharacterVoiceType* voice = products.FindCharacterVoice(product.goods.subType()))
                skinCode = voice->p_skinCode;
        }
        else if (const MonologueType* monologue = products.FindMonologue(product.goods.subType()))
            skinCode = monologue->p_characterSkinType;
        const CharacterClassData* row =
            skinCode != 0 ? characters.FindClassDataBySkinType(skinCode, false) : nullptr;
        // A voice or monologue whose skin names no character: nothing to test ownership against,
        // so no line, and only the close button.
        if (row == nullptr)
            return;
        // Tested before the inventory, so a player without the character is led to buy it even
        // when the voice or monologue is already held.
        if (RefuseMissingCharacter(row->characterNum))
            return;
        if ((Inven() != nullptr ? Inven()->GetInvenGoods(type, product.goods.subType()) : nullptr) != nullptr)
        {
            SetInfo(LocalizationDB::Dynamic(voicePack ? "이미 보유중인 보이스입니다"
                                                      : "이미 보유중인 모놀로그입니다."),
                    false);
            return;
        }
        break;
    }
    default:
        break;
    }
    const std::string name = M::GoodsLookups::GetName(product.goods);
    // Reached when no test has refused. Goods of type OFFLINE are reserved rather than bought,
    // hence the different question.
    SetInfo(
        engine::FixKoreanParticles(LocalizationDB::StringFormat(
            type == M::GoodsType::OFFLINE ? "{0}(을)를 예약하시겠습니까?" : "{0} 구매하시겠습니까?", name)),
        false);
    // Takes the place of the close button set by SetData_Goods, since the setter resets both
    // buttons first.
    SetOnClick_Btn_Purchase(product, std::move(callback));
}

// Does not clear the dialog itself; _SetData has done so before calling it. The view is drawn
// first, so a skin missing from the list or the tables still shows its picture and texts, but no
// button and no line.
void QeUIL_Purchase_Popup::SetData_CharacterSkin(const std::vector<M::CharacterSkin>& skinList, int skinType,
                                                 QePurchaseManager::PurchaseCallback callback)
{
    ShowSkinView(skinType);
    const M::CharacterSkin* skin = nullptr;
    // If the list has the skin more than once, the last entry decides whether it is owned.
    for (const M::CharacterSkin& entry : skinList)
        if (entry.characterSkinType == skinType)
            skin = &entry;
    if (skin == nullptr)
        return;
    const CharacterSkinData* row = GameDB::TableOf(GameDB::character).FindSkinData(skinType);
    const M::Product* product = GameDB::TableOf(GameDB::product).FindCharacterSkin(skinType);
    if (row == nullptr || product == nullptr)
        return;
    CheckCharacterSkin(skinType, skin->owned, product->purchaseMethod == M::PurchaseMethod::NONE, *product,
                       *row, std::move(callback));
}

// The tests run in order of precedence and the first that fits decides line and button, so an
// owned skin is reported as owned even if it is also not for sale. Unlike SetData_Product, this
// path refuses products paid by CREDIT or MILEAGE and names the shop that sells them.
void QeUIL_Purchase_Popup::CheckCharacterSkin(int skinType, bool isOwnSkin, bool isLimitedProduct,
                                              const M::Product& product, const CharacterSkinData& skinData,
                                              QePurchaseManager::PurchaseCallback callback)
{
    const int characterClass = skinData.p_characterClass();
    const std::string skinName = LocalizationDB::CharacterSkinName(skinType);
    if (isOwnSkin)
    {
        SetInfo(LocalizationDB::Dynamic("이미 보유중인 스킨입니다."), false);
        SetOnClick_Btn_Action_Close();
    }
    else if (isLimitedProduct)
    {
        SetInfo(LocalizationDB::Dynamic("구매 불가 스킨입니다."), true);
        SetOnClick_Btn_Action_Close();
    }
    else if (product.purchaseMethod == M::PurchaseMethod::CREDIT)
    {
        SetInfo(LocalizationDB::Dynamic("크래딧샵에서 구매 가능한 스킨입니다."), true);
        SetOnClick_Btn_Action_Close();
    }
    else if (product.purchaseMethod == M::PurchaseMethod::MILEAGE)
    {
        SetInfo(LocalizationDB::Dynamic("마일리지샵에서 구매 가능한 스킨입니다."), true);
        SetOnClick_Btn_Action_Close();
    }
    else if (!IsCharacterOwned(characterClass))
        (void)RefuseMissingCharacter(characterClass);
    else
    {
        // Starts as true when there is no parent, and the owned list is then not searched. With
        // parent 1201 and owned skins 1101 and 1201 it becomes true at the second entry; with no
        // list it stays false.
        bool hasParent = skinData.p_parentSkin() == 0;
        if (const auto& own = QeProductManager::Instance().GetOwnSkinList(); own && !hasParent)
            for (const M::CharacterSkin& skin : *own)
                hasParent = hasParent || skin.characterSkinType == skinData.p_parentSkin();
        if (hasParent)
        {
            SetInfo(
                engine::FixKoreanParticles(LocalizationDB::StringFormat("{0} 구매하시겠습니까?", skinName)),
                false);
            SetOnClick_Btn_Purchase(product, std::move(callback));
        }
        else
        {
            SetInfo(engine::FixKoreanParticles(LocalizationDB::StringFormat(
                        "{0} {1} 보유한 상태에서만 구매 가능", skinName,
                        LocalizationDB::CharacterSkinName(skinData.p_parentSkin()))),
                    true);
            SetOnClick_Btn_Action_Close();
        }
    }
    // Runs after every branch, so the voice can be heard even when the skin cannot be bought.
    SetData_Voice(characterClass, std::string());
}

void QeUIL_Purchase_Popup::SetOnClick_Btn_Purchase(const M::Product& product,
                                                   QePurchaseManager::PurchaseCallback callback)
{
    ResetButton();
    // The product's price is rounded down, so 1200.9 is shown as 1200. A promotion for the product
    // replaces that figure with its sale price.
    int price = static_cast<int>(std::floor(product.price));
    if (const M::Promotion* promotion = QeProductManager::Instance().GetPromotion(product.productId))
        price = promotion->getSalePrice(product);
    if (engine::ui::UILabel* label = _priceLabel.Get())
        label->SetText(std::to_string(price));
    const std::string icon = PurcharseMethodExtension::GetSpriteName(product.purchaseMethod);
    if (engine::ui::UISprite* sprite = _priceIcon.Get())
        sprite->SetSpriteName(icon);
    // A payment method without an icon name ends here: ResetButton has already hidden both
    // buttons, and no purchase is stored.
    if (icon.empty())
        return;
    Show(_purchaseButton, true);
    // Laid out after the price and icon have been set and the button is visible, so the row
    // matches its new contents.
    if (engine::ui::UITable* table = _priceTable.Get())
        table->Reposition();
    const engine::Ref<QeUIL_Purchase_Popup> self(this);
    // The function holds its own copy of the product and the callback, so a later click does not
    // depend on the caller's record still existing. The pointer given to Purchase refers to that
    // copy.
    _purchase = [self, product, callback]
    {
        // The dialog closes before the purchase starts. If it is already gone the purchase still
        // goes ahead, because nothing after this needs the dialog.
        if (QeUIL_Purchase_Popup* popup = self.Get())
            popup->Close();
        QePurchaseManager::Instance().Purchase(
            &product,
            [callback](const QePurchaseManager::PurchaseResultPtr& result)
            {
                if (callback)
                    callback(result);
            },
            true);
    };
}

// Leaves the button's text alone. The label is shared between closing and going to the character,
// so each caller writes its own text afterwards.
void QeUIL_Purchase_Popup::SetOnClick_Btn_Action(std::function<void()> callback)
{
    ResetButton();
    Show(_actionButton, true);
    _action = std::move(callback);
}

void QeUIL_Purchase_Popup::SetOnClick_Btn_Action_Close()
{
    const engine::Ref<QeUIL_Purchase_Popup> self(this);
    SetOnClick_Btn_Action(
        [self]
        {
            if (QeUIL_Purchase_Popup* popup = self.Get())
                popup->Close();
        });
    if (engine::ui::UILabel* label = _actionLabel.Get())
        label->SetText(LocalizationDB::Dynamic("닫기"));
}

void QeUIL_Purchase_Popup::SetOnClick_Btn_Action_BuyCharacter(int characterClass)
{
    // On the character's own screen there is nowhere further to go, so the button just closes the
    // dialog and the red line above it stays as the explanation.
    if (QeUIManager::Instance().p_curUIScene() == QeE_UI_SCENE::L_Character_Detail)
    {
        SetOnClick_Btn_Action_Close();
        return;
    }
    const engine::Ref<QeUIL_Purchase_Popup> self(this);
    SetOnClick_Btn_Action(
        [self, characterClass]
        {
            if (QeUIL_Purchase_Popup* popup = self.Get())
                popup->Close();
            QeUIManager& ui = QeUIManager::Instance();
            // The scene is changed before the detail screen is asked for, and the character is
            // selected in it only if there is one. The greeting is played either way.
            ui.ChangeScene(QeE_UI_SCENE::L_Character_Detail, QeE_UI_PART::None);
            if (QeUIL_CharacterDetail* detail = ui.p_characterDetailUI())
                detail->SelectCharacter(characterClass, false, true);
            QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, characterClass, Situation::SELECT,
                                                 std::string(), false);
        });
    if (engine::ui::UILabel* label = _actionLabel.Get())
        label->SetText(LocalizationDB::Dynamic("캐릭터 구매하러"));
}

// The tags are laid out after the button is switched on so that it gets its place in the row.
void QeUIL_Purchase_Popup::SetOnClick_Btn_Voice(std::function<void()> callback)
{
    Show(_voiceButton, true);
    Reposition(_tags);
    _voicePress = std::move(callback);
}

// A number of 0 or less means there is no voice, and the button is left as it was. The number and
// name are kept in members and read at the time of the click, so the handler needs only the Ref.
void QeUIL_Purchase_Popup::SetData_Voice(int skinCode, std::string voiceName)
{
    if (skinCode <= 0)
        return;
    _voiceSkinCode = skinCode;
    _voiceName = std::move(voiceName);
    const engine::Ref<QeUIL_Purchase_Popup> self(this);
    SetOnClick_Btn_Voice(
        [self]
        {
            QeUIL_Purchase_Popup* popup = self.Get();
            if (popup == nullptr)
                return;
            // A count of 0 marks the start of a round, and the lines are mixed only then. Mixing
            // on each press could repeat one line and pass over another within the round.
            if (popup->_playSoundCount == 0)
                (void)popup->GetMixSounds();
            QeSoundManager::Instance().PlayVoice(
                QeE_VOICE_TYPE::CHARACTER, popup->_voiceSkinCode,
                popup->_voiceGroup[static_cast<size_t>(popup->_playSoundCount)], popup->_voiceName, false);
            // Six presses play positions 0 to 5. The sixth raises the count to 6, which is set
            // back to 0, so the seventh starts a newly mixed round and the index stays inside the
            // array.
            if (++popup->_playSoundCount >= static_cast<int>(popup->_voiceGroup.size()))
                popup->_playSoundCount = 0;
        });
}

void QeUIL_Purchase_Popup::SetData_Announce(const std::optional<QeAnnounceVoice>& announceType)
{
    if (!announceType)
        return;
    // The announcer voice is copied into the handler, so it does not depend on the caller's
    // optional after this returns.
    SetOnClick_Btn_Voice(
        [announce = *announceType]
        {
            QeSoundManager& sound = QeSoundManager::Instance();
            // Stops the running announcement first, so repeated presses restart the line instead
            // of layering it.
            sound.StopAnnounce();
            sound.PlayLobbyAnnounce(announce, QeE_ANNOUNCE_VOICE_TYPE::alarm_game_select);
        });
}

void QeUIL_Purchase_Popup::OnClick_Btn_Voice()
{
    if (_voicePress)
        _voicePress();
}

// Mixes _voiceGroup in place, starting from the order the last round left. Entries are only
// swapped, so each of the six situations still occurs exactly once in a round.
const std::array<Situation, 6>& QeUIL_Purchase_Popup::GetMixSounds()
{
    std::shared_ptr<engine::IRandom> random = engine::Services::Random();
    // Without a random source the lines keep their order rather than the client going down.
    if (random == nullptr)
        return _voiceGroup;
    // The 6 is the size of _voiceGroup and the index must stay below it, so this number has to
    // change together with kVoiceGroup.
    for (size_t i = 0; i < _voiceGroup.size(); ++i)
        std::swap(_voiceGroup[i], _voiceGroup[static_cast<size_t>(random->Range(0, 6))]);
    return _voiceGroup;
}

// Opens the panel on one press and closes it on the next. Its text was already written by
// SetGoodsInfo_Avatar, and Clear hides the panel again for the next goods.
void QeUIL_Purchase_Popup::OnClick_Btn_AvatarBuff()
{
    if (engine::SceneObject* panel = _avatarBuffInfo.Get())
        panel->SetActive(!panel->ActiveSelf());
}

#include "lobby/shop/QeUIL_Purchase_Popup.h"

#include "core/QeLogger.h"
#include "core/StringUtil.h"
#include "data/GameDB.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CosmeticTypes.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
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
#include "resources/sound/QeSoundEnums.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

#include <cmath>
#include <cstdio>

namespace M = Varnholt::Model;
using Situation = QeE_CHARACTER_SITUATION;

namespace
{

const QeInvenManager* Inven()
{
    return QePlayerInfo::Instance().p_invenManager().get();
}

constexpr engine::Rgba32 kRed{255, 0, 0, 255};
constexpr engine::Rgba32 kBlue{119, 202, 255, 255};
constexpr std::array<Situation, 6> kVoiceGroup{Situation::ABILITY, Situation::LOSE,  Situation::MEET,
                                               Situation::SELECT,  Situation::START, Situation::WIN};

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

void Reposition(const engine::Ref<engine::SceneObject>& object)
{
    if (engine::SceneObject* grid = object.Get())
        if (auto* layout = grid->GetComponent<engine::ui::UIGrid>())
            layout->Reposition();
}

bool IsSkinGoods(M::GoodsType type)
{
    return type == M::GoodsType::CHARACTER_SKIN || type == M::GoodsType::LIVE2D_SKIN;
}

} // namespace

void QeUIL_Purchase_Popup::_Awake()
{
    _voiceGroup = kVoiceGroup;
    engine::SceneObject* root = Owner();
    const engine::Ref<QeUIL_Purchase_Popup> self(this);
    auto object = [root](engine::Ref<engine::SceneObject>& ref, std::string_view name)
    { ref = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, name)); };
    (void)QeOverlayChildren::Find(root, "Texture_Deco_Theme", _textureDecoTheme);
    (void)QeOverlayChildren::Find(root, "Texture_Emoticon_Lantern", _textureEmoticonLantern);
    (void)QeOverlayChildren::Find(root, "Texture_Avatar", _textureAvatar);
    (void)QeOverlayChildren::Find(root, "Texture_Skin", _textureSkin);
    object(_researchTitle, "ResearchTitle");
    object(_offlineGoods, "OfflineGoods");
    object(_voiceTicket, "VoiceTicket");
    object(_avatarBuffInfo, "Sprite_AvatarBuffInfo");
    if (engine::SceneObject* buff = _avatarBuffInfo.Get())
    {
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

void QeUIL_Purchase_Popup::ResetButton()
{
    Show(_purchaseButton, false);
    Show(_actionButton, false);
    _purchase = nullptr;
    _action = nullptr;
}

void QeUIL_Purchase_Popup::ResetTag()
{
    Show(_voiceButton, false);
    Show(_live2DTag, false);
    Show(_avatarBuffButton, false);
}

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
    _playSoundCount = 0;
    _voiceSkinCode = 0;
    _voiceName.clear();
}

void QeUIL_Purchase_Popup::_SetData(const std::any& data)
{
    Clear();
    const PopupData* popup = std::any_cast<PopupData>(&data);
    if (popup == nullptr)
        return;
    if (popup->product)
        SetData_Product(*popup->product, popup->purchasedCallback);
    else if (popup->goods)
    {
        if (SetData_Goods(*popup->goods))
            SetOnClick_Btn_Action_Close();
    }
    else if (!popup->skinList.empty())
        SetData_CharacterSkin(popup->skinList, popup->skinType, popup->purchasedCallback);
}

void QeUIL_Purchase_Popup::SetDesc(const std::string& desc, const std::string& addDesc)
{
    engine::ui::UILabel* label = _desc.Get();
    if (label == nullptr)
        return;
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

bool QeUIL_Purchase_Popup::IsPurchaseShown() const
{
    return _purchaseButton && _purchaseButton->ActiveSelf();
}

bool QeUIL_Purchase_Popup::IsActionShown() const
{
    return _actionButton && _actionButton->ActiveSelf();
}

void QeUIL_Purchase_Popup::ShowSkinView(int skinType)
{
    ShowWidget(_textureSkin, true);
    if (engine::ui::UITexture* texture = _textureSkin.Get())
        texture->SetMainTexture(CharacterDB::GetSkinTexture(skinType, false));
    if (engine::ui::UILabel* name = _name.Get())
        name->SetText(LocalizationDB::CharacterSkinName(skinType));
    const std::string addKey = "skinDescAdd_" + FiveDigits(skinType);
    SetDesc(LocalizationDB::Dynamic("skinDesc_" + FiveDigits(skinType)),
            LocalizationDB::Contains(addKey) ? LocalizationDB::Dynamic(addKey) : std::string());
}

bool QeUIL_Purchase_Popup::SetData_Goods(const M::Goods& goods)
{
    QeOverlayChildren::SetActive(Owner(), true);
    const M::GoodsType type = goods.goodsType();
    if (IsSkinGoods(type))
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
        Show(_live2DTag, type == M::GoodsType::LIVE2D_SKIN);
        SetData_Voice(row->p_characterClass(), std::string());
        Reposition(_tags);
        return true;
    }
    if (type == M::GoodsType::CHARACTER_VOICE)
    {
        const CharacterVoiceType* voice =
            GameDB::TableOf(GameDB::product).FindCharacterVoice(goods.subType());
        if (voice == nullptr)
        {
            QeLogger::LogWarning("[PerchaseView.SetGoods] characterVoiceType is null : " + goods.subType());
            return false;
        }
        Show(_voiceTicket, true);
        if (engine::ui::UILabel* name = _name.Get())
            name->SetText(M::GoodsLookups::GetName(goods));
        SetDesc(M::GoodsLookups::GetDesc(goods), M::GoodsLookups::GetDescAdd(goods));
        SetData_Voice(voice->p_skinCode, voice->p_soundName);
        return true;
    }
    // The other goods show their name and descriptions; their own pictures belong to the shop.
    if (engine::ui::UILabel* name = _name.Get())
        name->SetText(M::GoodsLookups::GetName(goods));
    SetDesc(M::GoodsLookups::GetDesc(goods), M::GoodsLookups::GetDescAdd(goods));
    return true;
}

bool QeUIL_Purchase_Popup::IsCharacterOwned(int characterClass) const
{
    for (const M::Character& character : QeProductManager::Instance().GetOwnCharacterList())
        if (character.characterClass == characterClass &&
            character.characterPurchaseType != M::CharacterPurchaseType::TRIAL)
            return true;
    return false;
}

void QeUIL_Purchase_Popup::SetData_Product(const M::Product& product,
                                           QePurchaseManager::PurchaseCallback callback)
{
    QeOverlayChildren::SetActive(Owner(), true);
    Clear();
    if (!SetData_Goods(product.goods))
        return;
    SetOnClick_Btn_Action_Close();
    if (engine::ui::UILabel* name = _name.Get())
        name->SetText(M::GoodsLookups::GetName(product.goods));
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
        if ((Inven() != nullptr ? Inven()->GetInvenGoods(type, product.goods.subType()) : nullptr) != nullptr)
        {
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
        const int skinType = product.goods.GetIntSubType();
        const CharacterSkinData* row = skinType != 0 ? characters.FindSkinData(skinType) : nullptr;
        if (row == nullptr)
            return;
        const M::CharacterSkin* held = nullptr;
        if (const auto& own = QeProductManager::Instance().GetOwnSkinList())
            for (const M::CharacterSkin& skin : *own)
                if (skin.characterSkinType == skinType)
                    held = &skin;
        const bool isHeld = held != nullptr && held->skinEnableType != M::SkinEnableType::EXPERIENCE;
        const bool ticket = type == M::GoodsType::LIVE2D_SKIN_TICKET;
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
        if (product.purchaseMethod == M::PurchaseMethod::NONE)
        {
            SetInfo(LocalizationDB::Dynamic("구매 불가 스킨입니다."), true);
            return;
        }
        const std::string skinName = LocalizationDB::CharacterSkinName(skinType);
        if (IsCharacterOwned(row->p_characterClass()))
        {
            if (ticket && !isHeld)
            {
                SetInfo(engine::FixKoreanParticles(
                            LocalizationDB::StringFormat("{0} 보유한 상태에서만 구매 가능", skinName)),
                        true);
                return;
            }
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
        else if (characters.Find(row->p_characterClass()) != nullptr)
        {
            SetInfo(engine::FixKoreanParticles(LocalizationDB::StringFormat(
                        "{0} 보유하고 있지 않아요.", characters.GetCharacterName(row->p_characterClass()))),
                    true);
            SetOnClick_Btn_Action_BuyCharacter(row->p_characterClass());
            return;
        }
        break;
    }
    case M::GoodsType::CHARACTER_VOICE:
    {
        const CharacterVoiceType* voice =
            GameDB::TableOf(GameDB::product).FindCharacterVoice(product.goods.subType());
        const CharacterClassData* row =
            voice != nullptr ? characters.FindClassDataBySkinType(voice->p_skinCode, false) : nullptr;
        // A voice whose skin names no character: nothing to test ownership against, so no line.
        if (row == nullptr)
            return;
        if (!IsCharacterOwned(row->characterNum))
        {
            SetInfo(engine::FixKoreanParticles(LocalizationDB::StringFormat(
                        "{0} 보유하고 있지 않아요.", characters.GetCharacterName(row->characterNum))),
                    true);
            SetOnClick_Btn_Action_BuyCharacter(row->characterNum);
            return;
        }
        if ((Inven() != nullptr ? Inven()->GetInvenGoods(type, product.goods.subType()) : nullptr) != nullptr)
        {
            SetInfo(LocalizationDB::Dynamic("이미 보유중인 보이스입니다"), false);
            return;
        }
        break;
    }
    default:
        break;
    }
    const std::string name = M::GoodsLookups::GetName(product.goods);
    SetInfo(
        engine::FixKoreanParticles(LocalizationDB::StringFormat(
            type == M::GoodsType::OFFLINE ? "{0}(을)를 예약하시겠습니까?" : "{0} 구매하시겠습니까?", name)),
        false);
    SetOnClick_Btn_Purchase(product, std::move(callback));
}

void QeUIL_Purchase_Popup::SetData_CharacterSkin(const std::vector<M::CharacterSkin>& skinList, int skinType,
                                                 QePurchaseManager::PurchaseCallback callback)
{
    ShowSkinView(skinType);
    const M::CharacterSkin* skin = nullptr;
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

void QeUIL_Purchase_Popup::CheckCharacterSkin(int skinType, bool isOwnSkin, bool isLimitedProduct,
                                              const M::Product& product, const CharacterSkinData& skinData,
                                              QePurchaseManager::PurchaseCallback callback)
{
    const CharacterDB& characters = GameDB::TableOf(GameDB::character);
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
    {
        if (characters.Find(characterClass) != nullptr)
        {
            SetInfo(engine::FixKoreanParticles(LocalizationDB::StringFormat(
                        "{0} 보유하고 있지 않아요.", characters.GetCharacterName(characterClass))),
                    true);
            SetOnClick_Btn_Action_BuyCharacter(characterClass);
        }
    }
    else
    {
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
    SetData_Voice(characterClass, std::string());
}

void QeUIL_Purchase_Popup::SetOnClick_Btn_Purchase(const M::Product& product,
                                                   QePurchaseManager::PurchaseCallback callback)
{
    ResetButton();
    int price = static_cast<int>(std::floor(product.price));
    if (const M::Promotion* promotion = QeProductManager::Instance().GetPromotion(product.productId))
        price = promotion->getSalePrice(product);
    if (engine::ui::UILabel* label = _priceLabel.Get())
        label->SetText(std::to_string(price));
    const std::string icon = PurcharseMethodExtension::GetSpriteName(product.purchaseMethod);
    if (engine::ui::UISprite* sprite = _priceIcon.Get())
        sprite->SetSpriteName(icon);
    if (icon.empty())
        return;
    Show(_purchaseButton, true);
    if (engine::ui::UITable* table = _priceTable.Get())
        table->Reposition();
    const engine::Ref<QeUIL_Purchase_Popup> self(this);
    _purchase = [self, product, callback]
    {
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
            ui.ChangeScene(QeE_UI_SCENE::L_Character_Detail, QeE_UI_PART::None);
            if (QeUIL_CharacterDetail* detail = ui.p_characterDetailUI())
                detail->SelectCharacter(characterClass, false, true);
            QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, characterClass, Situation::SELECT,
                                                 std::string(), false);
        });
    if (engine::ui::UILabel* label = _actionLabel.Get())
        label->SetText(LocalizationDB::Dynamic("캐릭터 구매하러"));
}

void QeUIL_Purchase_Popup::SetData_Voice(int skinCode, std::string voiceName)
{
    if (skinCode <= 0)
        return;
    _voiceSkinCode = skinCode;
    _voiceName = std::move(voiceName);
    Show(_voiceButton, true);
    Reposition(_tags);
}

void QeUIL_Purchase_Popup::OnClick_Btn_Voice()
{
    if (_voiceSkinCode <= 0)
        return;
    if (_playSoundCount == 0)
        (void)GetMixSounds();
    QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, _voiceSkinCode,
                                         _voiceGroup[static_cast<size_t>(_playSoundCount)], _voiceName,
                                         false);
    if (++_playSoundCount >= static_cast<int>(_voiceGroup.size()))
        _playSoundCount = 0;
}

const std::array<Situation, 6>& QeUIL_Purchase_Popup::GetMixSounds()
{
    std::shared_ptr<engine::IRandom> random = engine::Services::Random();
    // Without a random source the lines keep their order rather than the client going down.
    if (random == nullptr)
        return _voiceGroup;
    for (size_t i = 0; i < _voiceGroup.size(); ++i)
        std::swap(_voiceGroup[i], _voiceGroup[static_cast<size_t>(random->Range(0, 6))]);
    return _voiceGroup;
}

void QeUIL_Purchase_Popup::OnClick_Btn_AvatarBuff()
{
    if (engine::SceneObject* panel = _avatarBuffInfo.Get())
        panel->SetActive(!panel->ActiveSelf());
}

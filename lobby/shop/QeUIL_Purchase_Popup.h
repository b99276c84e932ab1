#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/Character.h"
#include "model/records/Goods.h"
#include "model/records/Product.h"
#include "model/state/QePurchaseManager.h"
#include "ui/screens/QeUIPopup.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CharacterSkinData;
struct QeAnnounceVoice;
enum class QeE_CHARACTER_SITUATION : int32_t;

namespace engine
{
class TextureAsset;
}
namespace engine::ui
{
class UILabel;
class UISprite;
class UITable;
class UITexture;
} // namespace engine::ui

// The goods detail and buy dialog (popup Purchase, template "UIL_Purchase_Popup"): given a
// product, goods or a skin of a list, it shows the goods in the view of its kind (a skin's
// illustration, a room's furniture or theme, a lantern or emoticon, an avatar with its bonus, a
// voice or monologue ticket, a researcher title, an offline goods), its name and description with
// their tags, says in its information line whether the player may buy it (owned, character
// missing, base skin missing, not for sale, sold in another shop), and offers a price button that
// buys through the purchase manager, or an action button (close, or go and buy the character). The
// voice button plays the character's lines in a shuffled order, or an announcer's line. Main
// thread only.
class QeUIL_Purchase_Popup : public QeUIPopup
{
public:
    struct PopupData
    {
        std::optional<Varnholt::Model::Product> product;
        std::optional<Varnholt::Model::Goods> goods;
        std::vector<Varnholt::Model::CharacterSkin> skinList;
        int skinType = 0;
        QePurchaseManager::PurchaseCallback purchasedCallback;
    };

    void _Awake() override;
    // Takes a PopupData: its product, else its goods, else a non-empty skin list decides; anything
    // else leaves the popup cleared.
    void _SetData(const std::any& data) override;
    void _Close() override {}

    void SetData_Product(const Varnholt::Model::Product& product,
                         QePurchaseManager::PurchaseCallback callback);
    // Shows the goods in the view of its kind and ends with the close button; false (no button)
    // when a skin's or a voice's row is missing.
    bool SetData_Goods(const Varnholt::Model::Goods& goods);
    void SetData_CharacterSkin(const std::vector<Varnholt::Model::CharacterSkin>& skinList, int skinType,
                               QePurchaseManager::PurchaseCallback callback);
    void CheckCharacterSkin(int skinType, bool isOwnSkin, bool isLimitedProduct,
                            const Varnholt::Model::Product& product, const CharacterSkinData& skinData,
                            QePurchaseManager::PurchaseCallback callback);
    void SetOnClick_Btn_Purchase(const Varnholt::Model::Product& product,
                                 QePurchaseManager::PurchaseCallback callback);
    void SetOnClick_Btn_Action(std::function<void()> callback);
    void SetOnClick_Btn_Action_Close();
    void SetOnClick_Btn_Action_BuyCharacter(int characterClass);
    // The voice button shown and wired to `callback`.
    void SetOnClick_Btn_Voice(std::function<void()> callback);
    void SetData_Voice(int skinCode, std::string voiceName);
    // An announcer's (or a monologue's) line on the voice button; nothing for a missing row.
    void SetData_Announce(const std::optional<QeAnnounceVoice>& announceType);
    void OnClick_Btn_AvatarBuff();
    // Shuffles the voice group in place (each position swapped with a uniform one of six) and
    // answers it.
    const std::array<QeE_CHARACTER_SITUATION, 6>& GetMixSounds();
    void SetDesc(const std::string& desc, const std::string& addDesc);

    // The goods views, each showing its view, the name and the description. The skin's and the
    // voice pack's answer false when their row is missing.
    bool SetGoodsInfo_Skin(const Varnholt::Model::Goods& goods);
    void SetGoodsInfo_SkinTicket(const Varnholt::Model::Goods& goods);
    void SetGoodsInfo_Emoticon_Lantern(const Varnholt::Model::Goods& goods);
    bool SetGoodsInfo_VoicePack(const Varnholt::Model::Goods& goods);
    void SetGoodsInfo_Deco_Theme(const Varnholt::Model::Goods& goods);
    void SetGoodsInfo_Announce(const Varnholt::Model::Goods& goods);
    void SetGoodsInfo_Avatar(const Varnholt::Model::Goods& goods);
    void SetGoodsInfo_Monologue(const Varnholt::Model::Goods& goods);
    void SetGoodsInfo_ResearcherTitle(const Varnholt::Model::Goods& goods);
    void SetGoodsInfo_Offline(const Varnholt::Model::Goods& goods);
    void ResetButton();
    void ResetTag();
    void Clear();

    // What the information line, the price and the buttons show now.
    std::string p_info() const;
    bool IsPurchaseShown() const;
    bool IsActionShown() const;
    int p_playSoundCount() const { return _playSoundCount; }
    // The voice button's press (tests and the toolkit).
    void OnClick_Btn_Voice();

private:
    void SetInfo(const std::string& text, bool red);
    void SetName(const std::string& name);
    void ShowSkinView(int skinType);
    // The texture widget shown with the picture, as large as its frame in the template allows
    // without changing the picture's proportions.
    void ShowTexture(const engine::Ref<engine::ui::UITexture>& widget,
                     std::shared_ptr<engine::TextureAsset> texture);
    bool IsCharacterOwned(int characterClass) const;
    // The refusal of a character the player does not own, with the way to buy it; false (nothing
    // shown) when the character is owned or has no class row.
    bool RefuseMissingCharacter(int characterClass);

    engine::Ref<engine::ui::UITexture> _textureDecoTheme;
    engine::Ref<engine::ui::UITexture> _textureEmoticonLantern;
    engine::Ref<engine::ui::UITexture> _textureAvatar;
    engine::Ref<engine::ui::UITexture> _textureSkin;
    engine::Ref<engine::SceneObject> _researchTitle;
    engine::Ref<engine::SceneObject> _offlineGoods;
    engine::Ref<engine::ui::UITexture> _textureOffline;
    engine::Ref<engine::SceneObject> _voiceTicket;
    engine::Ref<engine::ui::UITexture> _textureVoice;
    engine::Ref<engine::ui::UISprite> _voiceMark;
    engine::Ref<engine::ui::UISprite> _titleIcon;
    engine::Ref<engine::ui::UISprite> _titleLabel;
    engine::Ref<engine::SceneObject> _avatarBuffInfo;
    engine::Ref<engine::ui::UILabel> _avatarBuffDesc;
    engine::Ref<engine::SceneObject> _tags;
    engine::Ref<engine::SceneObject> _live2DTag;
    engine::Ref<engine::SceneObject> _voiceButton;
    engine::Ref<engine::SceneObject> _avatarBuffButton;
    engine::Ref<engine::ui::UILabel> _name;
    engine::Ref<engine::ui::UILabel> _desc;
    engine::Ref<engine::ui::UILabel> _info;
    engine::Ref<engine::SceneObject> _purchaseButton;
    engine::Ref<engine::ui::UITable> _priceTable;
    engine::Ref<engine::ui::UISprite> _priceIcon;
    engine::Ref<engine::ui::UILabel> _priceLabel;
    engine::Ref<engine::SceneObject> _actionButton;
    engine::Ref<engine::ui::UILabel> _actionLabel;

    // Each picture widget's size in the template: the frame its pictures are fitted into.
    struct Frame
    {
        engine::Ref<engine::ui::UITexture> widget;
        int width = 0;
        int height = 0;
    };
    std::vector<Frame> _frames;

    std::array<QeE_CHARACTER_SITUATION, 6> _voiceGroup;
    int _playSoundCount = 0;
    int _voiceSkinCode = 0;
    std::string _voiceName;
    std::function<void()> _voicePress;
    std::function<void()> _purchase;
    std::function<void()> _action;
};

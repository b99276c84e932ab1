#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/Goods.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PriceLabel;
class TessTweenButton;
struct RouletteGoods;
namespace Varnholt::Model
{
struct CharacterSkin;
struct Product;
} // namespace Varnholt::Model
namespace engine
{
class Material;
class TextureAsset;
namespace ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// One card of the older lobby's goods lists: the goods' picture (a sprite, a texture, or a framed
// character cut-out for skins), its name, a tag for moving-portrait and voice goods, and one line
// below: the price, an owned mark, the amount or a draw prize's kind. The owning screen fills it;
// every fill starts from a reset card. Parts are found by child name on first use ("Texture",
// "Sprite", "Tag", "Frame", "Price", "Desc", "Name"); a missing part is left out. Main thread only.
class LobbyGoodsCard : public engine::Component
{
public:
    enum class State
    {
        NONE = 0,
        PURCHASE_ABLE = 1,
        ALREADY_HAVE = 2,
        NO_PERMISSION = 3,
    };

    // The three marks over the picture.
    struct Tag
    {
        engine::Ref<engine::ui::UISprite> live;
        engine::Ref<engine::ui::UISprite> liveTicket;
        engine::Ref<engine::ui::UISprite> voicePack;

        void Find(engine::SceneObject* tagRoot);
        void Reset();
        void SetLiveTag(bool on);
        void SetLiveTicketTag(bool on);
        void SetVoicePackTag(bool on);
    };

    // The card's frame.
    struct Bg
    {
        static constexpr const char* SHOP_BG = "Shop_Bg";
        static constexpr const char* POWCAMP_BG = "PowCampBg";
        enum class BGType
        {
            POWCAMP = 0,
            ITEM = 1,
        };

        engine::Ref<engine::ui::UISprite> fade;
        engine::Ref<engine::ui::UISprite> bg;
        engine::Ref<engine::ui::UITexture> liveTicketBg;

        void Find(engine::SceneObject* frameRoot);
        void Reset();
        void SetBG(BGType type);
        void SetTicketBg(bool on);
        void SetFade(bool on);
    };

    static constexpr engine::Vector2 MIN_SIZE{80.0f, 50.0f};
    static constexpr engine::Vector2 MAX_SIZE{220.0f, 284.0f};
    static constexpr engine::Rect DEFAULT_RECT{0.0f, 0.0f, 1.0f, 1.0f};
    // x, y, width, height of the cut-out window; stored as min and max corners.
    static constexpr engine::Rect SKIN_RECT{0.129f, 0.04f, 0.129f + 0.72f, 0.04f + 0.93f};
    static constexpr int SKIN_WIDTH = 218;
    static constexpr int SKIN_HEIGHT = 282;
    static constexpr const char* SHADER_NAME = "Unlit/Transparent Masked";
    static constexpr const char* MASK_TEXTURE = "256";

    LobbyGoodsCard() = default;
    LobbyGoodsCard(const LobbyGoodsCard& other);
    ~LobbyGoodsCard() override;

    void SetProduct(const Varnholt::Model::Product& product);
    void SetGoods(const Varnholt::Model::Goods& goods);
    void SetRouletteGoods(const RouletteGoods& rouletteGoods);
    // The card's click handlers become exactly these.
    void SetOnClick(std::vector<std::function<void()>> ed);

    void Reset();
    void Init();
    void RenderGoods(const Varnholt::Model::Goods* goods);
    void RenderTag(Varnholt::Model::GoodsType goodsType);
    bool CheckPurchaseAble(const Varnholt::Model::Product& product);
    static bool IsHaveGoods(const Varnholt::Model::Goods& goods);
    void RenderPrice(const Varnholt::Model::Product& product);
    void RenderAlreadyHave();
    void RenderAmount(const Varnholt::Model::Goods& goods);
    void RenderLimitType(const RouletteGoods& rouletteGoods);
    static bool CheckExperianceSkin(const Varnholt::Model::CharacterSkin& skin);

    State state = State::NONE;
    std::optional<Varnholt::Model::Goods> goodsCache;

    engine::Ref<engine::ui::UITexture> uiTexture;
    engine::Ref<engine::ui::UISprite> uiSprite;
    Tag tags;
    Bg bg;
    engine::Ref<PriceLabel> priceLabel;
    engine::Ref<engine::ui::UILabel> descLabel;
    engine::Ref<engine::ui::UILabel> nameLabel;
    engine::Ref<TessTweenButton> button;
    std::string shader;
    std::shared_ptr<engine::TextureAsset> maskTex;
    std::shared_ptr<engine::Material> mat;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<LobbyGoodsCard>(*this); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowDesc(const std::string& text);
    void SizePicture(engine::ui::UITexture* texture, engine::ui::UISprite* sprite);
    void MakeCharacterCutOut();
    bool _inReset = false;
};

#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "lobby/shell/QeUIL_Lobby.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine
{
class TextureAsset;
namespace ui
{
class UILabel;
class UITexture;
} // namespace ui
} // namespace engine
namespace Varnholt::Model
{
struct Product;
struct Promotion;
} // namespace Varnholt::Model
enum class ProductName : int32_t;
class QeUIL_ExpiredTimeLabel;
class QeUIL_Lobby_EventBannerPopupViewer;

// The base of the offer pages the offer queue shows, one page object per kind, made on first need
// under the queue's "Center" and reused. A page is given one queued offer at a time; it marks the
// offer as shown, fills itself from the offer's product, promotion and banner entry, and its button
// and its countdown move the queue on. Main thread only.
class QeUIL_Lobby_EventBannerPopup_Base : public engine::Component
{
public:
    // One queued offer, as the lobby screen builds it.
    using PopupInfo = QeUIL_Lobby::PopupInfo;

    // What a page shows of the banner entry of its offer's product name: the entry's sort order,
    // name and worth texts (already looked up), its popup picture and, for a skin pack, the skin's
    // picture and profile picture (null where the entry has none).
    struct BannerEntry
    {
        int32_t sortOrder = 0;
        std::string name;
        std::string worth;
        std::shared_ptr<const engine::TextureAsset> popupTexture;
        std::shared_ptr<const engine::TextureAsset> skinTexture;
        std::shared_ptr<const engine::TextureAsset> skinThumTexture;
    };
    using BannerEntrySource = std::function<BannerEntry(ProductName)>;
    // The banner configuration answers the entries unless a source is installed (tests script
    // theirs; null restores the configuration).
    static void InstallBannerEntrySource(BannerEntrySource source);
    [[nodiscard]] static BannerEntry FindBannerEntry(ProductName productName);

    // Records the offer and marks it as shown since sign-in; each kind then fills itself.
    virtual void SetData(const PopupInfo& info);
    virtual void OnClick_Btn_Buy() = 0;

    // The queue that made the page; its Close moves on.
    void SetViewer(QeUIL_Lobby_EventBannerPopupViewer* viewer);
    [[nodiscard]] const PopupInfo& p_popupInfo() const { return _popupInfo; }

    // The product's price text: the store's localised price for a real-money product, else the
    // sale price (the product's price cut to a whole number when `salePrice` is 0) as a plain number.
    [[nodiscard]] static std::string DisplayPrice(const Varnholt::Model::Product& product, int32_t salePrice);

protected:
    [[nodiscard]] ProductName OfferName() const;
    // The offer's product in the product table, or null.
    [[nodiscard]] const Varnholt::Model::Product* OfferProduct() const;
    // Moves the queue on (the queue's Close).
    void MoveQueueOn();
    // Counts `label` down to the end of the product's promotion, moving the queue on when it comes;
    // hides it when the product has no promotion with an end.
    void UpdateDate(QeUIL_ExpiredTimeLabel* label, const Varnholt::Model::Product* product);
    // Wires the child "Btn_Buy" to OnClick_Btn_Buy and sets its "Label_Buy" to the looked-up key.
    void WireBuyButton(const std::string& labelKey);
    // The label and texture of a descendant, or null.
    engine::ui::UILabel* Label(const std::string& name) const;
    engine::ui::UITexture* Texture(const std::string& name) const;
    static void SetText(engine::ui::UILabel* label, const std::string& text);
    static void SetPicture(engine::ui::UITexture* texture, const std::shared_ptr<const engine::TextureAsset>& picture);
    // The countdown label of the named descendant, added when the layout lacks it.
    QeUIL_ExpiredTimeLabel* TimeLabel(const std::string& name) const;

    PopupInfo _popupInfo;

private:
    engine::Ref<QeUIL_Lobby_EventBannerPopupViewer> _viewer;
};

#pragma once

#include "core/QeSingleton.h"

#include <string>
#include <string_view>

namespace engine
{
class SceneObject;
}
namespace Varnholt::Model
{
struct CharacterSkin;
struct Product;
} // namespace Varnholt::Model
enum class ProductName : int32_t;
class QeUIL_ShopItem;

// Turns a product of the catalogue into a filled shop cell: the renderer of its kind of goods
// writes name, picture, price and currency icon, marks sales and discounts, locks what cannot be
// bought with a short reason (a later reason replaces an earlier one), and wires the click to the
// matching confirmation and QePurchaseManager::Purchase. It keeps nothing between calls. Main
// thread only.
class QeShopItemBuildManager : public QeSingleton<QeShopItemBuildManager>
{
public:
    using Product = Varnholt::Model::Product;

    // A missing product (logged) and pack goods hide the cell.
    void RenderCategoryShopItem(QeUIL_ShopItem* cell, std::string_view productId);
    void RenderCharacter(QeUIL_ShopItem* cell, const Product* product, std::string_view productId);
    // Finds the catalogue's skin record of the product, then draws it as below.
    void RenderSkin(QeUIL_ShopItem* cell, const Product* product);
    void RenderSkin(QeUIL_ShopItem* cell, const Varnholt::Model::CharacterSkin& skin);
    void RenderVoicePack(QeUIL_ShopItem* cell, const Product* product);
    void RenderPotential(QeUIL_ShopItem* cell, const Product* product);
    void RenderProduct(QeUIL_ShopItem* cell, const Product* product, ProductName productName,
                       bool isPurchasableToday);
    void RenderMembership(QeUIL_ShopItem* cell, ProductName productName, const std::string& tagText);
    // When `flag`: the cover follows `isFade`, and a non-empty text locks the cell with it.
    void CheckActiveLock(QeUIL_ShopItem* cell, bool flag, const std::string& lockText, bool isFade);

    void OnClickItem(const Product* product);
    void OnClickCharacterItem(const Product* product);
    void OnClickSkinItem(int skinType);
    void OnClickVoiceItem(const Product* product);
    void OnClickPotentialItem(const Product* product);
    // A banner's button buys the product as its cell would.
    void AddOnClickItem(const Product* product, engine::SceneObject* button);

private:
    friend class QeSingleton<QeShopItemBuildManager>;
    QeShopItemBuildManager() = default;
};

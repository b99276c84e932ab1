#pragma once

#include <memory>
#include <string>

namespace Varnholt::Model
{
struct Product;
}

// The platform store's view of an IAP product: its price as the store shows it to this player
// (currency and format are the store's). The app installs the store it runs against; tests install
// a scripted one. Without one installed every price text is empty. Main thread only.
class IStorePrice
{
public:
    virtual ~IStorePrice() = default;

    // The localised price text of the product, or the empty text when the store does not know it.
    virtual std::string GetLocalizedPrice(const Varnholt::Model::Product& product) const = 0;

    // The installed store, or one that knows no product.
    static const IStorePrice& Current();
    // Installs a store (null uninstalls it). The previous one is released.
    static void Install(std::shared_ptr<const IStorePrice> store);
};

#pragma once

#include "net/api/ProductApi.h"

#include <functional>
#include <memory>
#include <string>

// The platform store's purchase of a real-money (IAP) product, beside its price texts
// (IStorePrice). The store takes the payment and has the game server grant the goods; it answers
// once, on the main thread, with what became of it. The app installs the store it runs against;
// without one (every desktop build) each purchase answers NotSupported at once, and tests install
// a scripted one. Main thread only.
class IStorePurchase
{
public:
    struct Answer
    {
        enum class Outcome
        {
            // This platform has no store: nothing was paid and nothing sent.
            NotSupported,
            // The player left the store's dialog.
            Cancelled,
            // The store or the grant failed; `message` says why.
            Failed,
            // Paid and granted; `result` is the game server's answer to the grant.
            Purchased,
        };
        Outcome outcome = Outcome::NotSupported;
        std::string message;
        std::shared_ptr<ProductApi::PurchaseResult> result;
    };
    using Callback = std::function<void(Answer)>;

    virtual ~IStorePurchase() = default;

    // Starts the store's purchase of the product; `answer` runs exactly once.
    virtual void Purchase(const Varnholt::Model::Product& product, Callback answer) = 0;

    // The installed store, or the one that answers NotSupported.
    static IStorePurchase& Current();
    // Installs a store (null puts the default back).
    static void Install(std::shared_ptr<IStorePurchase> store);
};

/*
 * Routes purchases to the installed store, or to a default that answers on the spot.
 */
#include "model/state/IStorePurchase.h"

#include <utility>

namespace
{

class NoStore final : public IStorePurchase
{
public:
    void Purchase(const Varnholt::Model::Product&, Callback answer) override
    {
        // A default Answer already carries NotSupported. The callback runs before Purchase
        // returns, so callers must be ready for that.
        if (answer)
            answer(Answer{});
    }
};

std::shared_ptr<IStorePurchase>& Installed()
{
    static std::shared_ptr<IStorePurchase> store;
    return store;
}

} // namespace

IStorePurchase& IStorePurchase::Current()
{
    static NoStore none;
    const std::shared_ptr<IStorePurchase>& store = Installed();
    return store ? *store : static_cast<IStorePurchase&>(none);
}

void IStorePurchase::Install(std::shared_ptr<IStorePurchase> store)
{
    Installed() = std::move(store);
}

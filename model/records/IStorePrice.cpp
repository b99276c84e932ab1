/*
 * Keeps one process-wide store pointer, which Install replaces and Current reads, falling back to
 * a static store that answers every product with the empty text.
 */
#include "model/records/IStorePrice.h"

namespace
{

class NoStore final : public IStorePrice
{
public:
    std::string GetLocalizedPrice(const Varnholt::Model::Product&) const override { return {}; }
};

std::shared_ptr<const IStorePrice>& Installed()
{
    static std::shared_ptr<const IStorePrice> store;
    return store;
}

} // namespace

const IStorePrice& IStorePrice::Current()
{
    static const NoStore none;
    const std::shared_ptr<const IStorePrice>& store = Installed();
    // The reference shares no ownership, so don't hold it across an Install, which may release the
    // store.
    return store ? *store : static_cast<const IStorePrice&>(none);
}

void IStorePrice::Install(std::shared_ptr<const IStorePrice> store)
{
    Installed() = std::move(store);
}

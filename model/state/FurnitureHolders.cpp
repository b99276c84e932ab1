/*
 * Keeps the installed furniture holders in one static slot and falls back to an object whose
 * holders are all null.
 */
#include "model/state/FurnitureHolders.h"

#include <utility>

namespace
{
class NoHolders final : public IFurnitureHolders
{
public:
    engine::SceneObject* BackwardFurniture() override { return nullptr; }
    engine::SceneObject* ForwardFurniture() override { return nullptr; }
    engine::SceneObject* LobbyFurnitureHolder() override { return nullptr; }
};

std::shared_ptr<IFurnitureHolders>& Installed()
{
    static std::shared_ptr<IFurnitureHolders> installed;
    return installed;
}
} // namespace

void IFurnitureHolders::Install(std::shared_ptr<IFurnitureHolders> holders)
{
    Installed() = std::move(holders);
}

IFurnitureHolders& IFurnitureHolders::Current()
{
    static NoHolders none;
    // The slot is checked at each call, so a later install or a null takes effect at the next
    // request.
    return Installed() ? *Installed() : none;
}

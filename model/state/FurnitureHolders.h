#pragma once

#include <memory>

namespace engine
{
class SceneObject;
} // namespace engine

// Where furniture pictures sit: the avatar room's rear and front holders and the lobby
// background's holder. The lobby-decoration screens own them and install an answer at start-up;
// until then every holder is null (a piece then stays where it is, logged). Each answer is valid
// within the call that asked; nothing keeps it across frames. Main thread only.
class IFurnitureHolders
{
public:
    virtual ~IFurnitureHolders() = default;
    // The avatar-room screen's `p_backwardFurniture`.
    [[nodiscard]] virtual engine::SceneObject* BackwardFurniture() = 0;
    // The avatar-room screen's `p_forwardFurniture`.
    [[nodiscard]] virtual engine::SceneObject* ForwardFurniture() = 0;
    // The lobby background's `p_furnitureHolder`.
    [[nodiscard]] virtual engine::SceneObject* LobbyFurnitureHolder() = 0;

    // Null restores the default.
    static void Install(std::shared_ptr<IFurnitureHolders> holders);
    [[nodiscard]] static IFurnitureHolders& Current();
};

#pragma once

#include "data/tables/ProductDB.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Ref.h"
#include "model/records/LabType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Component;
class ObjectTemplate;
class SceneObject;
namespace ui
{
class UITexture;
}
} // namespace engine

class SDInteraction;

// The picture of one furniture piece: a texture widget in the furniture holder of the lobby
// background or of an avatar room, with an interaction spot (made from the template "Interaction")
// for avatar-room furniture that offers one. The picture's object is made with the picture and
// destroyed with it; the spot is made once, when first needed, and reused by later furniture.
// Main thread only.
class QeFurnitureInstnace
{
public:
    static constexpr std::string_view OCCERED_INST = "FurnitureInstnace";
    static constexpr std::string_view FREE_INST = "Free";
    static constexpr std::string_view TEXTURE_PATH = "Furniture";
    static constexpr std::string_view INTERACTION_TEMPLATE = "Interaction";
    // From this panel number on, avatar-room furniture stands in front of the avatars.
    static constexpr int32_t FORWARD_PANEL = 40;

    // The picture's object at the origin of the active scene with scale 1 and a texture widget,
    // fully opaque and disabled, named "FurnitureInstnace".
    QeFurnitureInstnace();
    ~QeFurnitureInstnace();
    QeFurnitureInstnace(const QeFurnitureInstnace&) = delete;
    QeFurnitureInstnace& operator=(const QeFurnitureInstnace&) = delete;

    // Places and shows the picture for the furniture (nothing for null): under its holder, with
    // its goods picture at native size, its top-left corner at (p_x, p_y) and its pivot then
    // moved to the centre; for an AVATAR lab and a row with an interaction, the spot with that
    // kind's behaviour placed at (p_interactPosX, p_interactPosY) of the room.
    void LoadFurniture(Varnholt::Model::LabType labtype, const FurnitureType* furniture);
    // Clears the texture and names the picture "Free"; an active spot is deactivated and loses
    // its behaviour (the spot itself is kept).
    void Release();
    // Loads the picture again.
    void OnUpdateWebResource(Varnholt::Model::LabType labtype, std::string_view key,
                             const FurnitureType* furniture);

    void SetDepth(int depth);
    [[nodiscard]] int GetDepth() const;
    // The picture's object, or null once it is gone.
    [[nodiscard]] engine::SceneObject* GetTransfrom() const;
    // The widget's width and height in pixels.
    [[nodiscard]] engine::Vector2 GetSize() const;

    // For the decoration screens and tests: the spot (null before it was needed) and the
    // behaviour of the current furniture (null when it has none).
    [[nodiscard]] engine::SceneObject* InteractObject() const;
    [[nodiscard]] engine::Component* InteractComponent() const;
    [[nodiscard]] engine::ui::UITexture* Texture() const;

private:
    void LoadInteraction(const FurnitureType& furniture, engine::SceneObject* holder);
    // Deactivates the spot and destroys its behaviour.
    void DropInteraction();

    engine::Ref<engine::ui::UITexture> _uiTexture;
    std::shared_ptr<engine::ObjectTemplate> _interactionTemplate;
    engine::Ref<engine::SceneObject> _interactObject;
    engine::Ref<engine::Component> _interactComponent;
};

// One furniture piece of the lobby background or an avatar room: its lab, its furniture row and
// its picture. The furniture manager of the decoration screens recycles pieces: it releases them
// into a free queue and re-targets them with LoadFurnitrue. Main thread only.
class QeFurnitureInfo
{
public:
    Varnholt::Model::LabType p_labType = Varnholt::Model::LabType::NONE;
    // Kept when the piece is released.
    int64_t p_labNum = 0;

    // The row is copied: the piece does not depend on the table it came from living on.
    QeFurnitureInfo(Varnholt::Model::LabType labType, int64_t labNum, const FurnitureType* furnitureType);

    // The furniture shown; null while the piece is free.
    [[nodiscard]] const FurnitureType* p_furnitureType() const { return _furniture ? &*_furniture : nullptr; }
    [[nodiscard]] QeFurnitureInstnace& instance() { return *_instance; }
    [[nodiscard]] const QeFurnitureInstnace& instance() const { return *_instance; }

    // Re-targets the piece: stores the three values and loads the picture again.
    void LoadFurnitrue(Varnholt::Model::LabType labType, int64_t labNum, const FurnitureType* furnitureType);
    // p_labType NONE, no furniture, then the picture is released.
    void Release();
    // Loads the picture again with the stored values.
    void OnUpdateWebResource(std::string_view key);

    // The drawing order (ascending = back to front), as the decoration screens have always
    // compared: 1 for a null other or when either piece has no furniture (on both sides, so such
    // pieces have no place of their own), else by p_panelNum and then p_sortingOrder, the lower
    // first (-1, 0 or 1). Not a strict weak order once a piece without furniture takes part: sort
    // with DrawOrder instead.
    [[nodiscard]] int CompareTo(const QeFurnitureInfo* other) const;

    // The order to sort pieces by: CompareTo for two pieces with furniture, and every piece
    // without furniture (and every null) after every piece with one. A strict weak order.
    struct DrawOrder
    {
        bool operator()(const QeFurnitureInfo* a, const QeFurnitureInfo* b) const;
        bool operator()(const std::shared_ptr<QeFurnitureInfo>& a,
                        const std::shared_ptr<QeFurnitureInfo>& b) const
        {
            return (*this)(a.get(), b.get());
        }
    };
    // Sorts back to front by DrawOrder.
    static void Sort(std::vector<std::shared_ptr<QeFurnitureInfo>>& pieces);

private:
    std::optional<FurnitureType> _furniture;
    std::unique_ptr<QeFurnitureInstnace> _instance;
};

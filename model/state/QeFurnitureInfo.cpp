/*
 * Joins the data of a placed piece of furniture to the scene object that draws it. QeFurnitureInfo
 * keeps its own copy of the furniture record and passes it to its QeFurnitureInstnace, which sets
 * the parent, texture, position and, in the avatar room, an interaction spot. Release empties the
 * record and the texture but keeps the scene objects, so a later load can use them again. A
 * resource update runs the same load with the stored record. Sorting puts placed pieces in panel
 * order and empty ones last.
 */
#include "model/state/QeFurnitureInfo.h"

#include "core/QeLogger.h"
#include "data/GoodsResource.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Pivot.h"
#include "engine/ui/UITexture.h"
#include "model/records/Goods.h"
#include "model/state/FurnitureHolders.h"
#include "model/state/SDInteraction.h"
#include "resources/QeResourceManager.h"

#include <algorithm>
#include <utility>

using Varnholt::Model::GoodsType;
using Varnholt::Model::LabType;

namespace
{

// Avatar-room pieces go to the front holder from FORWARD_PANEL upwards and to the rear one below
// it; every other lab type uses the lobby holder. The result is null when the screen concerned has
// supplied none.
engine::SceneObject* HolderOf(LabType labtype, const FurnitureType& furniture)
{
    IFurnitureHolders& holders = IFurnitureHolders::Current();
    if (labtype == LabType::AVATAR)
        return furniture.p_panelNum >= QeFurnitureInstnace::FORWARD_PANEL ? holders.ForwardFurniture()
                                                                          : holders.BackwardFurniture();
    return holders.LobbyFurnitureHolder();
}

// Compares instead of subtracting, because the difference of two distant 32-bit values can
// overflow.
int Compare(int32_t a, int32_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// QeFurnitureInstnace
// ---------------------------------------------------------------------------------------------

QeFurnitureInstnace::QeFurnitureInstnace()
{
    // The scene object exists from construction on, but its texture stays disabled until a load
    // has given it a picture and a place.
    engine::SceneObject* object = engine::SceneObject::Create(std::string(OCCERED_INST));
    object->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    object->SetLocalPosition(engine::Vector3());
    engine::ui::UITexture* texture = object->GetComponent<engine::ui::UITexture>();
    if (texture == nullptr)
        texture = object->AddComponent<engine::ui::UITexture>();
    texture->SetAlpha(1.0f);
    texture->SetEnabled(false);
    _uiTexture = texture;
}

QeFurnitureInstnace::~QeFurnitureInstnace()
{
    // The object is reached through the texture handle, so nothing is destroyed here if the
    // texture is already gone.
    if (engine::SceneObject* object = GetTransfrom())
        engine::Destroy(object);
}

void QeFurnitureInstnace::LoadFurniture(LabType labtype, const FurnitureType* furniture)
{
    engine::ui::UITexture* texture = _uiTexture.Get();
    // Without a record or a live texture the call changes nothing, including whatever picture is
    // already showing.
    if (furniture == nullptr || texture == nullptr)
        return;
    engine::SceneObject* picture = texture->Owner();

    engine::SceneObject* holder = HolderOf(labtype, *furniture);
    // The picture takes the holder's space as it is (scale 1 there): under a UI root, whose scale
    // is tiny, keeping its world scale would blow it up to fill the screen.
    if (holder != nullptr && picture->Parent() != holder)
    {
        picture->SetParent(holder, false);
        picture->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        picture->SetLocalRotation(engine::Quaternion::Identity());
    }
    else
        QeLogger::LogError("[QeFurnitureInstnace.LoadFurniture] no furniture holder for furniture {0}",
                           furniture->p_code);

    texture->SetMainTexture(Varnholt::Resource::GoodsResource::Get(GoodsType::FURNITURE, furniture->p_type)
                                ->GetTexture(furniture->p_type));
    // Sizes the rectangle to the new texture, so it has to follow the texture change and precede
    // the placement that depends on the size.
    texture->MakePixelPerfect();

    // The stored x and y name the top-left corner, so the pivot sits there while the position is
    // set and moves to the centre afterwards with the rectangle kept. For example, a picture 100
    // wide at x = 10 covers 10 to 110; with the pivot centred first it would cover -40 to 60.
    texture->SetPivot(engine::ui::Pivot::TopLeft);
    picture->SetLocalPosition(
        engine::Vector3(static_cast<float>(furniture->p_x), static_cast<float>(furniture->p_y), 0.0f));
    texture->SetPivotKeepingRect(engine::ui::Pivot::Center);

    texture->SetEnabled(true);
    picture->SetName(std::string(OCCERED_INST));

    // An instance is reused for different pieces, so a piece without interaction must also remove
    // what the previous one left behind.
    if (labtype == LabType::AVATAR && furniture->p_interactType != InteractType::NONE)
        LoadInteraction(*furniture, holder);
    else
        DropInteraction();
}

// Switches the spot off but keeps it for the next interactive piece, while the behaviour is
// destroyed because it belongs to one kind of interaction.
void QeFurnitureInstnace::DropInteraction()
{
    engine::SceneObject* spot = _interactObject.Get();
    if (spot != nullptr && spot->ActiveSelf())
        spot->SetActive(false);
    if (engine::Component* behaviour = _interactComponent.Get())
        engine::Destroy(behaviour);
    // Emptied so that InteractComponent does not hand out the destroyed behaviour.
    _interactComponent = nullptr;
}

void QeFurnitureInstnace::LoadInteraction(const FurnitureType& furniture, engine::SceneObject* holder)
{
    engine::SceneObject* picture = GetTransfrom();
    // Loaded once and kept by this instance; a failed load leaves it empty and is tried again at
    // the next interactive piece that still lacks a spot.
    if (!_interactionTemplate)
        _interactionTemplate = QeResourceManager::Instance().LoadPrefab(std::string(INTERACTION_TEMPLATE),
                                                                        QeE_PRELOAD_TYPE::None);
    engine::SceneObject* spot = _interactObject.Get();
    if (spot == nullptr)
    {
        if (!_interactionTemplate)
        {
            QeLogger::LogError("[QeFurnitureInstnace.LoadFurniture] the template \"Interaction\" is missing");
            // The picture is already in place by now, so a missing template costs the piece only
            // its interaction.
            return;
        }
        // The spot starts under the holder, not the picture, because the interaction position is
        // applied while it sits there. Without a holder the picture's own parent serves instead.
        spot = _interactionTemplate->Instantiate(holder != nullptr ? holder : picture->Parent());
        _interactObject = spot;
    }
    else
    {
        spot->SetActive(true);
        // A reused spot still hangs under the picture from its last load, so it is moved back out
        // before being positioned again.
        spot->SetParent(holder != nullptr ? holder : picture->Parent());
    }

    // A piece loaded again while in use (a reload, a re-target without release) keeps one
    // behaviour on its spot, not one per load.
    if (engine::Component* previous = _interactComponent.Get())
        engine::Destroy(previous);
    _interactComponent = nullptr;
    if (InteractTypeExtension::Behaviour behaviour =
            InteractTypeExtension::Interaction(furniture.p_interactType))
    {
        const InteractTypeExtension::Attached attached = behaviour(*spot);
        _interactComponent = attached.component;
        // A behaviour may attach a component without a positionable interaction; the spot then
        // keeps the position it has.
        if (attached.interaction != nullptr)
            attached.interaction->SetPosition(furniture.p_interactPosX, furniture.p_interactPosY);
    }
    else
        QeLogger::LogError("[QeFurnitureInstnace.LoadFurniture] no interaction behaviour for kind {0}",
                           static_cast<int32_t>(furniture.p_interactType));
    // Keeps its place in the room: its position becomes relative to the picture.
    spot->SetParent(picture);
}

// Frees the piece for reuse without destroying its picture object. The name changes to FREE_INST
// here and back to OCCERED_INST at the next load, which shows in the scene which instances are in
// use.
void QeFurnitureInstnace::Release()
{
    if (engine::ui::UITexture* texture = _uiTexture.Get())
    {
        texture->SetMainTexture(nullptr);
        texture->Owner()->SetName(std::string(FREE_INST));
    }
    engine::SceneObject* spot = _interactObject.Get();
    if (spot != nullptr && spot->ActiveSelf())
        DropInteraction();
}

// Repeats the whole load whichever key was updated, so size and position also follow a texture
// that has since changed.
void QeFurnitureInstnace::OnUpdateWebResource(LabType labtype, std::string_view /*key*/,
                                              const FurnitureType* furniture)
{
    LoadFurniture(labtype, furniture);
}

void QeFurnitureInstnace::SetDepth(int depth)
{
    engine::ui::UITexture* texture = _uiTexture.Get();
    // Writes the depth only when it differs, sparing the texture a needless change.
    if (texture != nullptr && texture->Depth() != depth)
        texture->SetDepth(depth);
}

int QeFurnitureInstnace::GetDepth() const
{
    const engine::ui::UITexture* texture = _uiTexture.Get();
    // A missing texture also reads as 0, so this value alone does not prove that the piece is
    // alive.
    return texture != nullptr ? texture->Depth() : 0;
}

// Null once the texture is gone, so callers have to check the result.
engine::SceneObject* QeFurnitureInstnace::GetTransfrom() const
{
    const engine::ui::UITexture* texture = _uiTexture.Get();
    return texture != nullptr ? texture->Owner() : nullptr;
}

engine::Vector2 QeFurnitureInstnace::GetSize() const
{
    const engine::ui::UITexture* texture = _uiTexture.Get();
    if (texture == nullptr)
        return {};
    return engine::Vector2(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
}

engine::SceneObject* QeFurnitureInstnace::InteractObject() const
{
    return _interactObject.Get();
}

engine::Component* QeFurnitureInstnace::InteractComponent() const
{
    return _interactComponent.Get();
}

engine::ui::UITexture* QeFurnitureInstnace::Texture() const
{
    return _uiTexture.Get();
}

// ---------------------------------------------------------------------------------------------
// QeFurnitureInfo
// ---------------------------------------------------------------------------------------------

QeFurnitureInfo::QeFurnitureInfo(LabType labType, int64_t labNum, const FurnitureType* furnitureType)
    : _instance(std::make_unique<QeFurnitureInstnace>())
{
    LoadFurnitrue(labType, labNum, furnitureType);
}

// Copies the record, so the caller's may go away afterwards. The old copy is emptied before the
// pointer is read, so it must refer to a record outside this object.
void QeFurnitureInfo::LoadFurnitrue(LabType labType, int64_t labNum, const FurnitureType* furnitureType)
{
    p_labType = labType;
    p_labNum = labNum;
    _furniture.reset();
    if (furnitureType != nullptr)
        _furniture = *furnitureType;
    // Passes the stored copy, the same one a later resource update will use.
    _instance->LoadFurniture(p_labType, p_furnitureType());
}

void QeFurnitureInfo::Release()
{
    p_labType = LabType::NONE;
    _furniture.reset();
    _instance->Release();
}

void QeFurnitureInfo::OnUpdateWebResource(std::string_view key)
{
    // After Release there is no record, so the update ends at the null check in LoadFurniture and
    // a freed piece stays free.
    _instance->OnUpdateWebResource(p_labType, key, p_furnitureType());
}

// Orders by panel first and by sorting order only within a panel: panel 1 with order 9 comes
// before panel 2 with order 0. If either side has no record the answer is 1 in both directions, so
// a sort must not rely on this method alone.
int QeFurnitureInfo::CompareTo(const QeFurnitureInfo* other) const
{
    if (other == nullptr || !_furniture || !other->_furniture)
        return 1;
    const int byPanel = Compare(_furniture->p_panelNum, other->_furniture->p_panelNum);
    return byPanel != 0 ? byPanel : Compare(_furniture->p_sortingOrder, other->_furniture->p_sortingOrder);
}

// Gives std::sort the consistent order it requires by handling missing records before CompareTo is
// asked. A placed piece precedes a null or empty one, and two of the latter count as equal.
bool QeFurnitureInfo::DrawOrder::operator()(const QeFurnitureInfo* a, const QeFurnitureInfo* b) const
{
    const bool aPlaced = a != nullptr && a->p_furnitureType() != nullptr;
    const bool bPlaced = b != nullptr && b->p_furnitureType() != nullptr;
    if (aPlaced && bPlaced)
        return a->CompareTo(b) < 0;
    return aPlaced && !bPlaced;
}

void QeFurnitureInfo::Sort(std::vector<std::shared_ptr<QeFurnitureInfo>>& pieces)
{
    // The sort is not stable, so pieces that share both panel and sorting order may end up either
    // way round.
    std::sort(pieces.begin(), pieces.end(), DrawOrder());
}

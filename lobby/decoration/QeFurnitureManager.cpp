/*
 * Keeps the furniture placed in the labs, with pieces moving between a list in use and a queue of
 * released ones waiting for reuse. Adding a piece takes one from the queue or makes it, removes
 * what it overlaps, sorts the depths and tells the listeners; removing or clearing releases pieces
 * back to the queue. The list in use holds pieces of several labs at once, so most steps filter by
 * lab number or type. Placing changes only this state: the inventory's lab is rewritten by Commit.
 */
#include "lobby/decoration/QeFurnitureManager.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/LabGoodsLookups.h"
#include "data/tables/ProductDB.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/decoration/SavedLab.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

using Varnholt::Model::LabGoodsLookups;
using Varnholt::Model::LabType;

// Where a piece sits and how much of it counts for overlapping.
QeFurnitureManager::Rect BoxOf(const QeFurnitureInfo& piece)
{
    const QeFurnitureInstnace& instance = piece.instance();
    QeFurnitureManager::Rect box;
    if (const engine::SceneObject* object = instance.GetTransfrom())
    {
        box.x = object->LocalPosition().x;
        box.y = object->LocalPosition().y;
    }
    const engine::Vector2 size = instance.GetSize();
    // Only 70 percent of each side counts, so pieces may cover each other a little. Widths of 100
    // and 50 become 70 and 35, and the two meet on this axis once their centres are at most 52.5
    // apart.
    box.width = size.x * 0.7f;
    box.height = size.y * 0.7f;
    return box;
}

// Writes only a depth that differs, so a refresh leaves pieces that already fit untouched.
void SetDepthIfChanged(QeFurnitureInstnace& instance, int32_t depth)
{
    if (instance.GetDepth() != depth)
        instance.SetDepth(depth);
}

} // namespace

void QeFurnitureManager::Install()
{
    // Each call of the factory makes a new manager, so placed and released pieces are not carried
    // from one to the next.
    AccountSeams::InstallFurnitureFactory([] { return std::make_shared<QeFurnitureManager>(); });
}

void QeFurnitureManager::InitThemeFurniture()
{
    // Emptied before the lab is looked up, so that without a theme lab no earlier furniture
    // remains in the lists.
    _usingFurnitureList.clear();
    _freeFurnitureQueue.clear();
    _onFurnitureListUpdate.Clear();
    const std::shared_ptr<QeInvenManager>& inven = QePlayerInfo::Instance().p_invenManager();
    const Varnholt::Model::LabGoods* themeLab = inven ? inven->GetThemeLab() : nullptr;
    if (themeLab == nullptr)
    {
        QeLogger::LogWarning(
            "[QeFurnitureManager.InitThemeFurniture] no theme lab: the lobby shows no furniture");
        return;
    }
    // A copy: placing pieces must not depend on the inventory's list staying as it is.
    const Varnholt::Model::LabGoods lab = *themeLab;
    InitFurniture(lab);
}

void QeFurnitureManager::InitFurniture(const Varnholt::Model::LabGoods& lab)
{
    // Clears by type and not by number: pieces of any lab of this type make way for this one. It
    // comes before the early returns, so a lab without furniture ends up empty instead of keeping
    // the old pieces.
    Clear(lab.labType);
    const BackgroundType* background = LabGoodsLookups::Background(lab);
    if (background != nullptr && !background->p_hasFurniture)
        return;
    if (!lab.labComponentList || lab.labComponentList->empty())
        return;
    const ProductDB& products = GameDB::TableOf(GameDB::product);
    for (const Varnholt::Model::LabComponentGoods& component : *lab.labComponentList)
    {
        if (component.goodsType != Varnholt::Model::GoodsType::FURNITURE)
            continue;
        // A component with no row in the product table is skipped. The order of the list matters,
        // because a later piece pushes out an earlier one it overlaps on the same panel.
        if (const FurnitureType* row = products.FindFurniture(component.subType))
            AddFurniture(lab.labType, lab.labNum, row);
    }
}

void QeFurnitureManager::InitAvatarRoomFurniture(int64_t labNum)
{
    const std::shared_ptr<QeInvenManager>& inven = QePlayerInfo::Instance().p_invenManager();
    const Varnholt::Model::LabGoods* lab = inven ? inven->GetLab(labNum) : nullptr;
    if (lab == nullptr)
    {
        QeLogger::LogWarning("[QeFurnitureManager.InitAvatarRoomFurniture] no lab {0}", labNum);
        return;
    }
    const Varnholt::Model::LabGoods copy = *lab;
    InitFurniture(copy);
}

void QeFurnitureManager::Commit(int64_t labNum)
{
    const std::shared_ptr<QeInvenManager>& inven = QePlayerInfo::Instance().p_invenManager();
    Varnholt::Model::LabGoods* lab = inven ? SavedLab::Find(*inven, labNum) : nullptr;
    if (lab == nullptr)
        return;
    // All furniture leaves the saved lab first and the placed pieces are added back below, so
    // pieces taken away in the meantime disappear while goods of other types stay.
    if (lab->labComponentList)
        std::erase_if(*lab->labComponentList, [](const Varnholt::Model::LabComponentGoods& component)
                      { return component.goodsType == Varnholt::Model::GoodsType::FURNITURE; });
    for (const std::shared_ptr<QeFurnitureInfo>& placed : _usingFurnitureList)
    {
        const FurnitureType* row = placed->p_furnitureType();
        // The list also holds pieces of other labs, which must not be written into this one.
        if (placed->p_labNum != labNum || row == nullptr)
            continue;
        const Varnholt::Model::InvenGoods* owned =
            inven->GetInvenGoods(Varnholt::Model::GoodsType::FURNITURE, row->p_type);
        if (owned == nullptr)
        {
            QeLogger::LogWarning("[QeFurnitureManager.Commit] furniture " + row->p_type +
                                 " is not owned: left out of the room");
            continue;
        }
        lab->AddComponent(labNum, *owned);
    }
    // Saves even when nothing was added back, so a room that has been emptied is stored as empty.
    SavedLab::Save(*lab, "[QeFurnitureManager.Commit]");
}

void QeFurnitureManager::Clear(LabType labType)
{
    std::vector<std::shared_ptr<QeFurnitureInfo>> kept;
    for (std::shared_ptr<QeFurnitureInfo>& piece : _usingFurnitureList)
    {
        if (piece->p_labType == labType)
        {
            // Released before it is queued, so whatever waits in the queue is ready to be loaded
            // with another furniture row.
            piece->Release();
            _freeFurnitureQueue.push_back(std::move(piece));
        }
        else
        {
            kept.push_back(std::move(piece));
        }
    }
    _usingFurnitureList = std::move(kept);
}

std::shared_ptr<QeFurnitureInfo> QeFurnitureManager::FindPlaced(int64_t labNum,
                                                                const FurnitureType* furniture) const
{
    if (furniture == nullptr)
        return nullptr;
    for (const std::shared_ptr<QeFurnitureInfo>& piece : _usingFurnitureList)
    {
        const FurnitureType* row = piece->p_furnitureType();
        // Compares codes and not row addresses, so a copied row finds its piece too; RemoveOverlap
        // relies on this.
        if (row != nullptr && piece->p_labNum == labNum && row->p_code == furniture->p_code)
            return piece;
    }
    return nullptr;
}

bool QeFurnitureManager::Exist(int64_t labNum, const FurnitureType* furniture) const
{
    return FindPlaced(labNum, furniture) != nullptr;
}

void QeFurnitureManager::AddFurniture(LabType labType, int64_t labNum, const FurnitureType* furniture)
{
    // A lab holds at most one piece of each furniture code; adding it again changes nothing and
    // raises no event.
    if (furniture == nullptr || Exist(labNum, furniture))
        return;
    std::shared_ptr<QeFurnitureInfo> piece;
    if (_freeFurnitureQueue.empty())
    {
        piece = std::make_shared<QeFurnitureInfo>(labType, labNum, furniture);
    }
    else
    {
        // Pieces are released to the back and taken from the front, so the one waiting longest is
        // reused first.
        piece = std::move(_freeFurnitureQueue.front());
        _freeFurnitureQueue.pop_front();
        piece->LoadFurnitrue(labType, labNum, furniture);
    }
    // Needs the piece loaded, since its position and size make the box. The piece joins the list
    // only afterwards and before RefreshDepth, which gives depths only to pieces in the list. Each
    // piece pushed out raises its own update, at a time when the new one is not yet listed.
    RemoveOverlap(*piece);
    _usingFurnitureList.push_back(piece);
    RefreshDepth(labNum);
    _onFurnitureListUpdate.Raise();
}

void QeFurnitureManager::RemoveOverlap(const QeFurnitureInfo& furnitureInfo)
{
    const FurnitureType* row = furnitureInfo.p_furnitureType();
    if (row == nullptr)
        return;
    const Rect box = BoxOf(furnitureInfo);
    // Collected first and removed after the loop, because RemoveFurniture erases from the list
    // being walked here.
    std::vector<std::pair<int64_t, FurnitureType>> overlapped;
    for (const std::shared_ptr<QeFurnitureInfo>& placed : _usingFurnitureList)
    {
        const FurnitureType* other = placed->p_furnitureType();
        // Only pieces of the same lab and panel can push each other out.
        if (other == nullptr || placed->p_labNum != furnitureInfo.p_labNum || other->p_code == row->p_code ||
            other->p_panelNum != row->p_panelNum)
            continue;
        if (AABB(box, BoxOf(*placed)))
            overlapped.emplace_back(placed->p_labNum, *other);
    }
    for (const auto& [labNum, other] : overlapped)
        RemoveFurniture(labNum, &other);
}

bool QeFurnitureManager::AABB(const Rect& a, const Rect& b)
{
    // Takes x and y as the centres of the boxes. Both axes have to meet, and edges that just touch
    // count as overlapping.
    return std::fabs(a.x - b.x) <= (a.width + b.width) * 0.5f &&
           std::fabs(a.y - b.y) <= (a.height + b.height) * 0.5f;
}

void QeFurnitureManager::RemoveFurniture(int64_t labNum, const FurnitureType* furniture)
{
    // This pointer is a copy that keeps the piece alive while its list entry is erased, so it can
    // still be released and queued.
    const std::shared_ptr<QeFurnitureInfo> found = FindPlaced(labNum, furniture);
    if (!found)
        return;
    std::erase_if(_usingFurnitureList,
                  [&](const std::shared_ptr<QeFurnitureInfo>& piece) { return piece == found; });
    found->Release();
    _freeFurnitureQueue.push_back(found);
    _onFurnitureListUpdate.Raise();
}

void QeFurnitureManager::RefreshDepth(int64_t labNum)
{
    // Sorts the whole list, so the pieces picked out for this lab below are already in drawing
    // order.
    QeFurnitureInfo::Sort(_usingFurnitureList);
    std::vector<QeFurnitureInfo*> lab;
    for (const std::shared_ptr<QeFurnitureInfo>& piece : _usingFurnitureList)
    {
        if (piece->p_labNum == labNum)
            lab.push_back(piece.get());
    }
    if (lab.size() <= 2)
    {
        FullDepthRefresh(lab);
        return;
    }
    // With three or more pieces the two ends are pinned to the limits, and the inner ones move
    // only if they do not fit between their neighbours.
    SetDepthIfChanged(lab.front()->instance(), MIN_DEPTH);
    SetDepthIfChanged(lab.back()->instance(), MAX_DEPTH);
    try
    {
        // The neighbour before has already been settled in this pass, while the one after still
        // has its old depth. If that old depth is not far enough above, AutoDepth throws and the
        // whole lab is spaced out anew.
        for (size_t i = 1; i + 1 < lab.size(); ++i)
            AutoDepth(lab[i]->instance(), lab[i - 1]->instance().GetDepth(),
                      lab[i + 1]->instance().GetDepth());
    }
    catch (const UnableDepthException&)
    {
        FullDepthRefresh(lab);
    }
}

void QeFurnitureManager::FullDepthRefresh(const std::vector<QeFurnitureInfo*>& furnitures)
{
    // Also keeps the division below from dividing by zero.
    if (furnitures.empty())
        return;
    // Spreads the pieces evenly from MIN_DEPTH up: over a range of 100, three pieces get a step of
    // 33 and sit at 0, 33 and 66 above it. With more pieces than the range has units, the step is
    // 0 and they all share MIN_DEPTH.
    const int32_t step = (MAX_DEPTH - MIN_DEPTH) / static_cast<int32_t>(furnitures.size());
    for (size_t i = 0; i < furnitures.size(); ++i)
        SetDepthIfChanged(furnitures[i]->instance(), step * static_cast<int32_t>(i) + MIN_DEPTH);
}

void QeFurnitureManager::AutoDepth(QeFurnitureInstnace& furniture, int32_t front, int32_t back)
{
    const int32_t depth = furniture.GetDepth();
    // The depth must lie strictly between the neighbours; one equal to either is moved.
    if (front < depth && depth < back)
        return;
    // A whole number fits between only if the gap exceeds 1: 10 and 20 give 15, while 10 and 11,
    // or neighbours in reverse order, end in the exception.
    if (back - front > 1)
    {
        SetDepthIfChanged(furniture, (front + back) / 2);
        return;
    }
    throw UnableDepthException();
}

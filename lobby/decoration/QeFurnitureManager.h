#pragma once

#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"
#include "model/records/LabGoods.h"
#include "model/state/AccountSeams.h"
#include "model/state/QeFurnitureInfo.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// The furniture pieces drawn in the decorated rooms: the lobby's own background (the theme lab)
// and the avatar room being shown. Turns a lab's furniture components into placed pieces, keeps
// pieces of one panel from overlapping (the piece placed last stays) and orders the pieces'
// drawing depths between 100 and 400. Released pieces wait in a free queue and are reused first in,
// first out. One per sign-in (the player info makes it). Main thread only.
class QeFurnitureManager final : public IFurnitureManager
{
public:
    static constexpr int32_t MIN_DEPTH = 100;
    static constexpr int32_t MAX_DEPTH = 400;

    // AutoDepth's signal that two neighbours leave no depth between them.
    class UnableDepthException : public std::exception
    {
    };

    struct Rect
    {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };

    // Registers this manager as the one the player info makes at each sign-in.
    static void Install();

    bool IsEmpty() const override { return _usingFurnitureList.empty() && _freeFurnitureQueue.empty(); }

    // Drops every piece, the free queue and the listeners (a new lobby scene makes new widgets),
    // then places the furniture of the inventory's theme lab; without a theme lab nothing is placed.
    void InitThemeFurniture();
    // Clears the lab's type, then places the lab's furniture components in list order, unless its
    // background row takes no furniture. Components that name no furniture row are skipped.
    void InitFurniture(const Varnholt::Model::LabGoods& lab);
    // Places the furniture of the inventory's lab of that number (the avatar room being shown),
    // after clearing the previous avatar room's; the theme's pieces stay. An unknown lab places
    // nothing.
    void InitAvatarRoomFurniture(int64_t labNum);
    // Rewrites the inventory's lab's furniture components from the placed pieces (one per piece,
    // in placed order; other components stay) and saves the lab. The inventory keeps the new
    // components whatever the answer; the next save sends them again. A placed piece whose goods
    // the player no longer owns is left out, logged. An unknown lab sends nothing.
    void Commit(int64_t labNum);
    // Releases every placed piece of the lab type into the free queue; no listener runs.
    void Clear(Varnholt::Model::LabType labType);
    // Places a piece (reusing the oldest free one), removes what it overlaps on its panel,
    // re-orders the lab's depths and tells the listeners. A piece already placed in the lab, or no
    // furniture, changes nothing.
    void AddFurniture(Varnholt::Model::LabType labType, int64_t labNum, const FurnitureType* furniture);
    // Releases a placed piece into the free queue and tells the listeners; depths stay.
    void RemoveFurniture(int64_t labNum, const FurnitureType* furniture);
    [[nodiscard]] bool Exist(int64_t labNum, const FurnitureType* furniture) const;
    // Removes the placed pieces of the same lab and panel (another furniture) that the piece's box
    // (70 % of its widget, centred on its position) overlaps.
    void RemoveOverlap(const QeFurnitureInfo& furnitureInfo);
    // Touching boxes overlap.
    [[nodiscard]] static bool AABB(const Rect& a, const Rect& b);
    // Sorts every placed piece back to front and fits the lab's depths: first 100, last 400, each
    // middle one kept when strictly between its neighbours, else moved to their midpoint; when no
    // depth fits (or with two pieces or fewer) the lab is spread evenly.
    void RefreshDepth(int64_t labNum);
    // Depth 100 + i * (300 / count) for piece i.
    static void FullDepthRefresh(const std::vector<QeFurnitureInfo*>& furnitures);
    // Throws UnableDepthException when back - front leaves no room.
    static void AutoDepth(QeFurnitureInstnace& furniture, int32_t front, int32_t back);

    [[nodiscard]] engine::Subscription AddOnFurnitureListUpdate(std::function<void()> listener)
    {
        return _onFurnitureListUpdate.Add(std::move(listener));
    }
    // The placed pieces in the order of the last sort, and the free ones, for the screens and tests.
    [[nodiscard]] const std::vector<std::shared_ptr<QeFurnitureInfo>>& p_usingFurnitureList() const
    {
        return _usingFurnitureList;
    }
    [[nodiscard]] size_t FreeCount() const { return _freeFurnitureQueue.size(); }

private:
    [[nodiscard]] std::shared_ptr<QeFurnitureInfo> FindPlaced(int64_t labNum,
                                                              const FurnitureType* furniture) const;

    engine::ui::EventList<> _onFurnitureListUpdate;
    std::vector<std::shared_ptr<QeFurnitureInfo>> _usingFurnitureList;
    std::deque<std::shared_ptr<QeFurnitureInfo>> _freeFurnitureQueue;
};

#pragma once

#include "engine/platform/Point2.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "lobby/event/banner/QeUIL_Lobby_EventBanner_Base.h"

#include <map>
#include <vector>

class TouchGesture;
namespace engine::ui
{
class UIGrid;
}

// The lobby's banner strip: one banner at a time out of the list the lobby hands it, a page dot
// per banner, the next banner every 5 s, swipes to either side, a banner dropped when its end
// comes, and a tap that leads to what the shown banner offers. It runs (auto-advance, swipe, tap
// and expiry watches) only while its object is active; hiding it stops all of them. Made once by
// the lobby from "UIL_EventBannerViewer" and reused. Main thread only.
class QeUIL_Lobby_EventBannerViewer : public engine::Component
{
public:
    using BannerInfo = QeUIL_Lobby_EventBanner_Base::BannerInfo;

    VH_NESTED_ENUM(QeE_BANNER_TYPE, int32_t, None = 0, Normal = 1, PromotionPack = 2, SkinPack = 3,
                   ConfiremdPickUp = 4)

    static constexpr double AUTO_SHOW_BANNER_COOLTIME = 5.0;

    // The kind of banner that shows a product name; None has no banner object.
    static QeE_BANNER_TYPE GetBannerType(ProductName productName);

    // (Re)starts the strip on the list, sorted, at its first banner; an empty list hides it.
    void SetData(std::vector<BannerInfo> bannerInfos);
    void ShowNextBanner();
    void ShowPrevBanner();
    // Replaces the pending move to the next banner with one 5 s from now.
    void AutoShowNextBanner();
    void SetBannerData(int idx);
    // The banner's tap; a press that moved more than 10 px is a drag and taps nothing.
    void OnClick_Btn();
    // Stops every watch and the pending move.
    void Clear();

    [[nodiscard]] const std::vector<BannerInfo>& p_infoList() const { return _infoList; }
    [[nodiscard]] int p_curBannerIdx() const { return _curBannerIdx; }
    [[nodiscard]] bool p_isCanOnClick() const { return _isCanOnClick; }
    // The banner object of a kind, or null before one was needed.
    [[nodiscard]] QeUIL_Lobby_EventBanner_Base* BannerOf(QeE_BANNER_TYPE type) const;
    [[nodiscard]] size_t BannerObjectCount() const { return _bannerDic.size(); }
    [[nodiscard]] const std::vector<engine::Ref<engine::SceneObject>>& p_pageObjList() const
    {
        return _pageObjList;
    }
    [[nodiscard]] const std::vector<engine::Ref<engine::SceneObject>>& p_pageSelectedObjList() const
    {
        return _pageSelectedObjList;
    }

    // The strip's order: entries with a begin time first, the later begin first; equal begins,
    // and entries without one, by the smaller sort order.
    static bool SortBanner(const BannerInfo& x, const BannerInfo& y);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine CheckingSwipe();
    // Schedules the removal of the entry that ends first.
    void CheckingExpiredTime();
    QeUIL_Lobby_EventBanner_Base* CreateBanner(QeE_BANNER_TYPE type);

    engine::Ref<TouchGesture> _bannerTouchGesture;
    engine::Ref<engine::SceneObject> _btnObj;
    engine::Ref<engine::SceneObject> _itemsObjTr;
    engine::Ref<engine::ui::UIGrid> _pageGrid;
    std::vector<engine::Ref<engine::SceneObject>> _pageObjList;
    std::vector<engine::Ref<engine::SceneObject>> _pageSelectedObjList;
    int _curBannerIdx = 0;
    std::map<QeE_BANNER_TYPE, engine::Ref<QeUIL_Lobby_EventBanner_Base>> _bannerDic;
    std::vector<BannerInfo> _infoList;
    bool _isCanOnClick = false;
    engine::Point2 _pressPosition;
    engine::TimedCallId _nextBannerCall = 0;
    engine::TimedCallId _expiryCall = 0;
};

#pragma once

#include "engine/reflect/Enum.h"
#include "lobby/shop/QeUIL_ShopBannerItem.h"
#include "lobby/shop/QeUIL_ShopCategoryItem.h"

#include <map>
#include <vector>

class QeUI_Dot;
class TouchGesture;
namespace engine::ui
{
class UIGrid;
}

// The featured tab's strip of pack banners: the two fixed packs (the beginners' pack and the
// second character pack), the new-character pack and the promoted packs, the latest promotion
// first. One banner shows at a time with a dot per banner; the cursors, swipes and a 5 s
// auto-advance (restarted by every move) turn the pages, as the lobby's strip does. It runs only
// while shown: hiding it stops the swipe watch and the pending advance. Main thread only.
class QeUIL_ShopBannerViewer : public QeUIL_ShopCategoryItem
{
public:
    using BannerInfo = QeUIL_ShopBannerItem_Base::BannerInfo;

    VH_NESTED_ENUM(QeE_BANNER_TYPE, int32_t, None = 0, Normal = 1, SkinPack = 2)

    static constexpr double AUTO_SHOW_BANNER_COOLTIME = 5.0;

    QeUIL_ShopBannerViewer() = default;
    QeUIL_ShopBannerViewer(const QeUIL_ShopBannerViewer& other) : QeUIL_ShopCategoryItem(other) {}

    static QeE_BANNER_TYPE GetBannerType(ProductName productName);
    // The later promotion begin first; equal begins by the smaller sort order.
    static bool SortBanner(const BannerInfo& x, const BannerInfo& y);
    // The sold-out rule of the two fixed packs.
    static bool IsPurchased(ProductName productName);

    // Finds the widgets and wires the cursors.
    void Init() override;
    // Only (BANNER, no data): rebuilds, sorts and shows the list from its first banner.
    void SetData(QeE_CATEGORY_TYPE category, const std::any& data) override;
    void SetBannerData(int index);
    void OnClickLeftCursor();
    void OnClickRightCursor();
    // Stops the swipe watch and the pending advance.
    void Clear();

    const std::vector<BannerInfo>& p_infoList() const { return _infoList; }
    int p_curBannerIdx() const { return _curBannerIdx; }
    QeUIL_ShopBannerItem_Base* BannerOf(QeE_BANNER_TYPE type) const;
    const std::vector<engine::Ref<QeUI_Dot>>& p_dotList() const { return _dotList; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_ShopBannerViewer>(*this);
    }

protected:
    void OnDisable() override;

private:
    void BuildInfoList();
    void CreateBannerItems();
    void ShowDots();

    engine::Ref<TouchGesture> _touchGesture;
    engine::Ref<engine::SceneObject> _bannerListObjTr;
    engine::Ref<engine::ui::UIGrid> _dotGrid;
    std::map<QeE_BANNER_TYPE, engine::Ref<QeUIL_ShopBannerItem_Base>> _bannerDic;
    std::vector<BannerInfo> _infoList;
    std::vector<engine::Ref<QeUI_Dot>> _dotList;
    int _curBannerIdx = 0;
    engine::TimedCallId _nextBannerCall = 0;
};

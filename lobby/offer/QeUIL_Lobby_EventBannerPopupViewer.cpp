/*
 * Runs a list of offers through one popup, a page at a time. _SetData copies and sorts the list,
 * makes the missing pages and shows the first offer; each Close then advances _curInfoIdx and
 * refills a page through UpdateData, or hands over to the base class to close the popup. Pages are
 * kept by kind, so offers of one kind share a page.
 */
#include "lobby/offer/QeUIL_Lobby_EventBannerPopupViewer.h"

#include "core/QeLogger.h"
#include "data/tables/QeProductConfig.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_DailyPack.h"
#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_FirstInApp.h"
#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_PromotionPack.h"
#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_SkinPack.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <string>

namespace
{

// Goes by the enumerator's name, so renaming a product can change its page.
bool IsDailyPack(ProductName name)
{
    return engine::Enum<ProductName>::Name(name).find("DAILY_PACK") != std::string_view::npos;
}

} // namespace

// The first match wins: a product that counts as both skin and league-up gets the skin page.
QeUIL_Lobby_EventBannerPopupViewer::QeE_POPUP_TYPE QeUIL_Lobby_EventBannerPopupViewer::GetPopupType(ProductName productName)
{
    if (QeProductConfig::IsActuationSkinProduct(productName))
        return QeE_POPUP_TYPE::SkinPack;
    if (QeProductConfig::IsLeagueUpProduct(productName))
        return QeE_POPUP_TYPE::PromotionPack;
    if (IsDailyPack(productName))
        return QeE_POPUP_TYPE::DailyPack;
    if (productName == ProductName::FIRST_IAP)
        return QeE_POPUP_TYPE::FirstInApp;
    return QeE_POPUP_TYPE::None;
}

void QeUIL_Lobby_EventBannerPopupViewer::_Awake()
{
    _centerObjTr = engine::Ref<engine::SceneObject>(Owner()->FindDescendant("Center"));
    if (!_centerObjTr)
        QeLogger::LogError("[QeUIL_Lobby_EventBannerPopupViewer] Not found child : Center");
}

void QeUIL_Lobby_EventBannerPopupViewer::_SetData(const std::any& data)
{
    // The pointer form of any_cast returns null for another type instead of throwing.
    const auto* list = std::any_cast<std::vector<PopupInfo>>(&data);
    if (list == nullptr)
    {
        QeLogger::LogError("[QeUIL_Lobby_EventBannerPopupViewer] the data is no list of offers");
        return;
    }
    _isClosing = false;
    _infos = *list;
    _curInfoIdx = 0;
    // A stable sort keeps the lobby's order among equals: sort orders 3, 1, 3 put the second offer
    // first, then the first and the third.
    std::stable_sort(_infos.begin(), _infos.end(),
                     [](const PopupInfo& a, const PopupInfo& b)
                     {
                         return QeUIL_Lobby_EventBannerPopup_Base::FindBannerEntry(static_cast<ProductName>(a.productName)).sortOrder <
                                QeUIL_Lobby_EventBannerPopup_Base::FindBannerEntry(static_cast<ProductName>(b.productName)).sortOrder;
                     });
    CreatePopups();
    UpdateData();
}

void QeUIL_Lobby_EventBannerPopupViewer::CreatePopups()
{
    engine::SceneObject* center = _centerObjTr.Get();
    if (center == nullptr)
        return;
    for (const PopupInfo& info : _infos)
    {
        const QeE_POPUP_TYPE type = GetPopupType(static_cast<ProductName>(info.productName));
        // Skips kinds made at an earlier opening or earlier in this list: three daily offers make
        // one page.
        if (type == QeE_POPUP_TYPE::None || GetPopup(type) != nullptr)
            continue;
        QeUIL_Lobby_EventBannerPopup_Base* page = nullptr;
        switch (type)
        {
        case QeE_POPUP_TYPE::PromotionPack:
            page = CreateUI<QeUIL_Lobby_EventBannerPopup_PromotionPack>(center, "UIL_EventBannerPopup_PromotionPack");
            break;
        case QeE_POPUP_TYPE::FirstInApp:
            page = CreateUI<QeUIL_Lobby_EventBannerPopup_FirstInApp>(center, "UIL_EventBannerPopup_FirstInapp");
            break;
        case QeE_POPUP_TYPE::SkinPack:
            page = CreateUI<QeUIL_Lobby_EventBannerPopup_SkinPack>(center, "UIL_EventBannerPopup_SkinPack");
            break;
        case QeE_POPUP_TYPE::DailyPack:
            page = CreateUI<QeUIL_Lobby_EventBannerPopup_DailyPack>(center, "UIL_EventBannerPopup_Dailypack");
            break;
        case QeE_POPUP_TYPE::None:
            break;
        }
        if (page == nullptr)
        {
            QeLogger::LogError("[QeUIL_Lobby_EventBannerPopupViewer] no page of kind " +
                               std::string(engine::Enum<QeE_POPUP_TYPE>::Name(type)));
            // The kind is not stored, so a later offer of it or the next opening tries again.
            continue;
        }
        page->SetViewer(this);
        _popupDic[type] = engine::Ref<QeUIL_Lobby_EventBannerPopup_Base>(page);
    }
}

void QeUIL_Lobby_EventBannerPopupViewer::UpdateData()
{
    if (_curInfoIdx < 0 || _curInfoIdx >= static_cast<int>(_infos.size()))
        return;
    // A copy, which stays valid even if the page's handling reaches _Close and empties the list.
    const PopupInfo info = _infos[static_cast<size_t>(_curInfoIdx)];
    const QeE_POPUP_TYPE current = GetPopupType(static_cast<ProductName>(info.productName));
    // The others hide first, so that a page hidden now has finished before the next one fills.
    for (auto& [type, page] : _popupDic)
        if (type != current && page)
            page->Owner()->SetActive(false);
    if (QeUIL_Lobby_EventBannerPopup_Base* page = GetPopup(current))
    {
        // Two offers of the same kind in a row reuse the page without hiding it in between.
        page->Owner()->SetActive(true);
        page->SetData(info);
    }
}

QeUIL_Lobby_EventBannerPopup_Base* QeUIL_Lobby_EventBannerPopupViewer::GetPopup(QeE_POPUP_TYPE type) const
{
    // Null also when the page was made but its object is gone.
    const auto found = _popupDic.find(type);
    return found != _popupDic.end() ? found->second.Get() : nullptr;
}

void QeUIL_Lobby_EventBannerPopupViewer::Close()
{
    // A page's countdown or purchase answer may come after the queue has closed.
    if (_isClosing || !Owner()->ActiveSelf())
        return;
    // With three offers, the first two closes move to index 1 and 2 and show a page; the third
    // reaches 3 and ends the queue.
    ++_curInfoIdx;
    if (QeUIManager::Instance().p_curUIScene() == QeE_UI_SCENE::L_Lobby &&
        _curInfoIdx < static_cast<int>(_infos.size()))
    {
        UpdateData();
        return;
    }
    // Set before the base close, so that a Close arriving during the fade returns at the top.
    _isClosing = true;
    QeUIPopup::Close();
}

void QeUIL_Lobby_EventBannerPopupViewer::_Close()
{
    _infos.clear();
    _curInfoIdx = 0;
    // The popup object is reused, so the flag must be down again or its next close would be
    // ignored.
    _isClosing = false;
}

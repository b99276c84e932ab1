#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "lobby/shell/QeUIL_Lobby.h"
#include "ui/screens/QeUIPopup.h"

#include <cstdint>
#include <map>
#include <vector>

class QeUIL_Lobby_EventBannerPopup_Base;
enum class ProductName : int32_t;

// The offer queue (popup kind EventBanner, template "UIL_EventBannerPopupViewer"): the lobby opens
// it with the list of offers it built (std::vector<QeUIL_Lobby::PopupInfo>), and it shows them one
// page at a time in sort order. Each close (its close button and dim background, the back key, a
// page's button or countdown) moves on to the next offer while the lobby is the current screen;
// otherwise, or after the last offer, the popup closes and the queue is emptied. Made once by the
// popup manager and reused; its pages are made per kind on first need. Main thread only.
class QeUIL_Lobby_EventBannerPopupViewer : public QeUIPopup
{
public:
    using PopupInfo = QeUIL_Lobby::PopupInfo;

    VH_NESTED_ENUM(QeE_POPUP_TYPE, int32_t, None = 0, PromotionPack = 1, FirstInApp = 2, SkinPack = 3, DailyPack = 4)

    // The page kind of a product name; None (no page) for names that have none.
    [[nodiscard]] static QeE_POPUP_TYPE GetPopupType(ProductName productName);

    void Close() override;
    void _Awake() override;
    // Declined, so that the framework closes, which moves on.
    bool _OnBack() override { return false; }
    // Takes a std::vector<PopupInfo>; anything else is logged and ignored.
    void _SetData(const std::any& data) override;
    void _Close() override;

    // Makes the pages of the kinds in the queue that are not made yet.
    void CreatePopups();
    // Shows the page of the current offer with that offer and hides the others.
    void UpdateData();

    [[nodiscard]] const std::vector<PopupInfo>& p_infos() const { return _infos; }
    [[nodiscard]] int p_curInfoIdx() const { return _curInfoIdx; }
    // The page of a kind, or null while none is made.
    [[nodiscard]] QeUIL_Lobby_EventBannerPopup_Base* GetPopup(QeE_POPUP_TYPE type) const;

private:
    engine::Ref<engine::SceneObject> _centerObjTr;
    std::map<QeE_POPUP_TYPE, engine::Ref<QeUIL_Lobby_EventBannerPopup_Base>> _popupDic;
    std::vector<PopupInfo> _infos;
    int _curInfoIdx = 0;
    // The framework's close has begun: a later close (a countdown ending during the fade) does
    // nothing more.
    bool _isClosing = false;
};

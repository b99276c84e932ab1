/*
 * Shows a sorted list of offers one banner at a time and moves between them by timer, swipe and
 * expiry. SetData is the entry point: it stops the previous run, makes one reusable banner object
 * per kind, shows index 0 and starts the watches. Page moves go through SetBannerData, which wraps
 * the index, refills the matching object and restarts the timer. The drag watch and the click
 * handler share one flag, so that a swipe is not also taken as a tap. When an entry ends, the
 * strip drops it and calls SetData again with the rest.
 */
#include "lobby/event/banner/QeUIL_Lobby_EventBannerViewer.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/TouchGesture.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "lobby/event/banner/BannerPaging.h"
#include "lobby/event/banner/QeUIL_Lobby_EventBanners.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <cmath>

namespace
{
using BannerType = QeUIL_Lobby_EventBannerViewer::QeE_BANNER_TYPE;

// Has to name the same kinds as the switch in CreateBanner, which gives up when it gets null from
// here.
const char* TemplateOf(BannerType type)
{
    switch (type)
    {
    case BannerType::Normal:
        return "UIL_EventBanner_Normal";
    case BannerType::PromotionPack:
        return "UIL_EventBanner_PromotionPack";
    case BannerType::SkinPack:
        return "UIL_EventBanner_SkinPack";
    case BannerType::ConfiremdPickUp:
        return "UIL_EventBanner_ConfirmedPickUp";
    default:
        return nullptr;
    }
}

// The primary pointer: the first touch, else the mouse with its left button.
bool PrimaryPointerHeld(engine::Point2& position)
{
    const engine::InputState& input = *engine::Services::Input();
    // A finger that lifts in this frame no longer counts as held, and the mouse is asked only when
    // no active touch is left.
    for (const engine::Touch& touch : input.Touches())
    {
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
            continue;
        position = touch.position;
        return true;
    }
    if (input.GetMouseButton(0))
    {
        position = input.MousePosition();
        return true;
    }
    return false;
}

float Distance(engine::Point2 a, engine::Point2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
} // namespace

BannerType QeUIL_Lobby_EventBannerViewer::GetBannerType(ProductName productName)
{
    // The first match wins, so a product that passes both the skin test and a package test gets
    // the skin banner.
    if (QeProductConfig::IsActuationSkinProduct(productName))
        return BannerType::SkinPack;
    if (QeProductConfig::IsLeagueUpProduct(productName) || QeProductConfig::IsDailyPackage(productName))
        return BannerType::PromotionPack;
    if (productName == ProductName::NEW_CHARACTER_PACK || productName == ProductName::FIRST_IAP)
        return BannerType::Normal;
    if (productName == ProductName::CONFIRMED_PICK_UP)
        return BannerType::ConfiremdPickUp;
    return BannerType::None;
}

bool QeUIL_Lobby_EventBannerViewer::SortBanner(const BannerInfo& x, const BannerInfo& y)
{
    // Begin times are compared only when both entries have one, so the fallback value of
    // GetBeginTime never enters the order. Begins at 09:00, 10:00 and none come out as 10:00,
    // 09:00, none.
    const bool xHas = x.HasBeginTime();
    const bool yHas = y.HasBeginTime();
    if (xHas != yHas)
        return xHas;
    if (xHas && x.GetBeginTime() != y.GetBeginTime())
        return x.GetBeginTime() > y.GetBeginTime();
    return x.bannerConfig.GetOrderNum() < y.bannerConfig.GetOrderNum();
}

void QeUIL_Lobby_EventBannerViewer::Awake()
{
    engine::SceneObject* root = Owner();
    _bannerTouchGesture = GetComponent<TouchGesture>();
    if (!_bannerTouchGesture)
        _bannerTouchGesture = root->AddComponent<TouchGesture>();
    _btnObj = QeUIButton::EventClick(root, "Btn_EventBanner", [this] { OnClick_Btn(); });
    _itemsObjTr = QeObjectFinder::FindChild(root, "Items");
    if (!_itemsObjTr)
        QeLogger::LogError("Not found child in " + root->Name() + " : Items");
    if (engine::SceneObject* grid = QeObjectFinder::FindChild(root, "Grid_Page"))
    {
        _pageGrid = grid->GetComponent<engine::ui::UIGrid>();
        const std::vector<engine::SceneObject*> dots = grid->Children();
        // The first dot is the pattern that SetData clones. Both lists get an entry even if the
        // selection mark is missing, so one index means the same page in each.
        if (!dots.empty())
        {
            _pageObjList.emplace_back(dots.front());
            _pageSelectedObjList.emplace_back(QeObjectFinder::FindChild(dots.front(), "Sprite_Selected"));
        }
    }
    if (_pageObjList.empty())
        QeLogger::LogError("Not found child in " + root->Name() + " : Grid_Page's dot");
}

void QeUIL_Lobby_EventBannerViewer::OnDisable()
{
    Clear();
}

void QeUIL_Lobby_EventBannerViewer::Clear()
{
    // This ends the drag watch; the swipe watch runs on the gesture component and has to be
    // stopped separately. The list and the banner objects stay, but it takes a SetData call to
    // start the watches again.
    StopAllRoutines();
    BannerPaging::StopSwipes(_bannerTouchGesture.Get());
    BannerPaging::CancelAdvance(*this, _nextBannerCall);
    CancelInvoke(_expiryCall);
    _expiryCall = 0;
}

QeUIL_Lobby_EventBanner_Base* QeUIL_Lobby_EventBannerViewer::BannerOf(QeE_BANNER_TYPE type) const
{
    const auto found = _bannerDic.find(type);
    return found != _bannerDic.end() ? found->second.Get() : nullptr;
}

// Each kind has its own class, and CreateUI takes that class as a template argument, so the kind
// has to be switched on here as well as in TemplateOf. Gives null for a kind without a template or
// when the Items parent was not found.
QeUIL_Lobby_EventBanner_Base* QeUIL_Lobby_EventBannerViewer::CreateBanner(QeE_BANNER_TYPE type)
{
    const char* name = TemplateOf(type);
    if (name == nullptr || !_itemsObjTr)
        return nullptr;
    QeUIManager& ui = QeUIManager::Instance();
    switch (type)
    {
    case BannerType::Normal:
        return ui.CreateUI<QeUIL_Lobby_EventBanner_Normal>(_itemsObjTr.Get(), name);
    case BannerType::PromotionPack:
        return ui.CreateUI<QeUIL_Lobby_EventBanner_PromotionPack>(_itemsObjTr.Get(), name);
    case BannerType::SkinPack:
        return ui.CreateUI<QeUIL_Lobby_EventBanner_SkinPack>(_itemsObjTr.Get(), name);
    case BannerType::ConfiremdPickUp:
        return ui.CreateUI<QeUIL_Lobby_EventBanner_ConfirmedPickUp>(_itemsObjTr.Get(), name);
    default:
        return nullptr;
    }
}

void QeUIL_Lobby_EventBannerViewer::SetData(std::vector<BannerInfo> bannerInfos)
{
    // Has to come before the list changes: the pending expiry call holds an index into the old
    // list.
    Clear();
    if (bannerInfos.empty())
    {
        _infoList.clear();
        Owner()->SetActive(false);
        return;
    }
    Owner()->SetActive(true);
    _infoList = std::move(bannerInfos);
    // Entries equal in begin time and order number keep the order in which they were handed in.
    std::stable_sort(_infoList.begin(), _infoList.end(), SortBanner);

    for (const BannerInfo& info : _infoList)
    {
        const BannerType type = GetBannerType(info.productName);
        // Entries of one kind share one object, which is kept for later calls too. A kind whose
        // creation fails is not stored, so the next entry of that kind tries again.
        if (type == BannerType::None || _bannerDic.count(type) != 0)
            continue;
        if (QeUIL_Lobby_EventBanner_Base* banner = CreateBanner(type))
            _bannerDic.emplace(type, banner);
        else
            QeLogger::LogError("[QeUIL_Lobby_EventBannerViewer] no banner template for {0}",
                               engine::Enum<BannerType>::Name(type));
    }

    // Page dots only grow: clones of the first dot, each with its own selection mark.
    if (!_pageObjList.empty() && _pageObjList.front())
    {
        engine::SceneObject* source = _pageObjList.front().Get();
        // With 1 dot and 4 entries this adds 3; a later list of 2 keeps all 4 dots, and the loop
        // below hides the last 2.
        while (_pageObjList.size() < _infoList.size())
        {
            engine::SceneObject* copy = source->Clone(source->Parent(), {.name = source->Name()});
            _pageObjList.emplace_back(copy);
            _pageSelectedObjList.emplace_back(QeObjectFinder::FindChild(copy, "Sprite_Selected"));
        }
        for (size_t i = 0; i < _pageObjList.size(); ++i)
            if (_pageObjList[i])
                _pageObjList[i]->SetActive(i < _infoList.size());
    }
    // Runs after the dots are switched on or off, so the layout works on the final set.
    if (engine::ui::UIGrid* grid = _pageGrid.Get())
        grid->Reposition();

    SetBannerData(0);

    // The watches are started only below, so they need a SetData call made while the strip and its
    // parents are active.
    if (!Owner()->ActiveInHierarchy())
        return;
    BannerPaging::WatchSwipes(
        _bannerTouchGesture.Get(), *this, [this] { ShowNextBanner(); }, [this] { ShowPrevBanner(); });
    (void)StartRoutine(CheckingSwipe());
    CheckingExpiredTime();
}

void QeUIL_Lobby_EventBannerViewer::SetBannerData(int idx)
{
    const int count = static_cast<int>(_infoList.size());
    if (count == 0)
        return;
    _curBannerIdx = BannerPaging::WrapIndex(idx, count);
    const BannerInfo& current = _infoList[static_cast<size_t>(_curBannerIdx)];
    const BannerType type = GetBannerType(current.productName);
    // Switches off the other kinds and refills the shared object even when the kind stays the
    // same, because the entry behind it may differ.
    for (auto& [kind, banner] : _bannerDic)
    {
        QeUIL_Lobby_EventBanner_Base* object = banner.Get();
        if (object == nullptr)
            continue;
        object->Owner()->SetActive(kind == type);
        if (kind == type)
            object->SetData(current);
    }
    for (size_t i = 0; i < _pageSelectedObjList.size(); ++i)
        if (_pageSelectedObjList[i])
            _pageSelectedObjList[i]->SetActive(static_cast<int>(i) == _curBannerIdx);
    // Every move ends here, so a banner reached by a swipe also gets its full wait. With a single
    // entry the timer just shows index 0 again.
    AutoShowNextBanner();
}

void QeUIL_Lobby_EventBannerViewer::AutoShowNextBanner()
{
    BannerPaging::RestartAdvance(*this, _nextBannerCall, [this] { ShowNextBanner(); },
                                 AUTO_SHOW_BANNER_COOLTIME);
}

// From index 2 of 3 banners this asks for 3, which SetBannerData wraps to 0.
void QeUIL_Lobby_EventBannerViewer::ShowNextBanner()
{
    SetBannerData(_curBannerIdx + 1);
}

void QeUIL_Lobby_EventBannerViewer::ShowPrevBanner()
{
    SetBannerData(_curBannerIdx - 1);
}

// Looks at the pointer once per frame and decides whether the current press may still count as a
// tap. A press that went beyond the limit stays a drag even if it comes back, and the flag
// outlives the release so that a click arriving then is still judged by it.
engine::Routine QeUIL_Lobby_EventBannerViewer::CheckingSwipe()
{
    bool wasHeld = false;
    while (true)
    {
        engine::Point2 position;
        const bool held = PrimaryPointerHeld(position);
        // The UI camera also hears presses injected into it (the command line's taps), which the
        // frame's input never holds.
        const std::optional<engine::Vector2> down = engine::ui::UICamera::PrimaryPointerDownPosition();
        // A new press discards the verdict on the previous one. Distance is measured in a straight
        // line from the press position: with a limit of 10, a move by (6, 8) is exactly 10 and
        // still a tap, while (7, 8) is about 10.6 and a drag.
        if (down || (held && !wasHeld))
        {
            _isCanOnClick = true;
            _pressPosition = down ? engine::Point2{down->x, down->y} : position;
        }
        else if (held &&
                 Distance(position, _pressPosition) > static_cast<float>(TouchGesture::CHECK_SWIPE_DIST))
            _isCanOnClick = false;
        // Lets only the first held frame count as the start of a press; otherwise the start would
        // follow the finger and no drag would be noticed.
        wasHeld = held;
        co_await engine::NextFrame{};
    }
}

void QeUIL_Lobby_EventBannerViewer::CheckingExpiredTime()
{
    // The earliest end among the entries that have one; an entry without an end never expires.
    std::optional<size_t> earliest;
    engine::json::Instant end{};
    for (size_t i = 0; i < _infoList.size(); ++i)
    {
        const std::optional<engine::json::Instant> expires = _infoList[i].GetExpiredTime();
        // Strictly earlier, so of two entries with equal ends the one nearer the front is removed
        // first.
        if (expires && (!earliest || *expires < end))
        {
            earliest = i;
            end = *expires;
        }
    }
    if (!earliest)
        return;
    // An end already past gives 0 instead of a negative wait. If several ends have passed, the
    // entries go one after another, as each SetData schedules the next removal.
    const auto wait = end - engine::Services::WallClock()->UtcNow();
    const double seconds = wait > std::chrono::system_clock::duration::zero()
                               ? std::chrono::duration<double>(wait).count()
                               : 0.0;
    // A timed call rather than a routine: restarting the strip stops every routine of it, and the
    // watch would stop itself while running. A wait of 0 runs in the next frame.
    const size_t index = *earliest;
    // The index stays valid because _infoList changes only in SetData, which cancels this call
    // first.
    _expiryCall = Invoke(
        [this, index]
        {
            // This call is already running, so its id is dropped before SetData reaches Clear,
            // which would otherwise try to cancel it.
            _expiryCall = 0;
            std::vector<BannerInfo> remaining = _infoList;
            if (index < remaining.size())
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
            // Removing the last entry passes an empty list, which hides the strip.
            SetData(std::move(remaining));
        },
        seconds);
}

void QeUIL_Lobby_EventBannerViewer::OnClick_Btn()
{
    // A press that went down in this very frame (a quick tap, or a click injected as one) reaches
    // the click before the drag check has seen it, and cannot have been dragged.
    if (engine::ui::UICamera::PrimaryPointerDownThisFrame())
        _isCanOnClick = true;
    // The empty test protects the access below; for a list with entries, SetData has already put
    // _curBannerIdx in range.
    if (!_isCanOnClick || _infoList.empty())
        return;
    const BannerInfo& current = _infoList[static_cast<size_t>(_curBannerIdx)];
    // Chosen by product and not by banner kind, because NEW_CHARACTER_PACK and FIRST_IAP share the
    // Normal kind but lead to different places.
    switch (current.productName)
    {
    case ProductName::CONFIRMED_PICK_UP:
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Technology,
                                            QeE_UI_PART::L_Technology_ConfirmedPickUp);
        break;
    case ProductName::FIRST_IAP:
        (void)LobbyShellSeams::Sources().OpenEventPopup(
            engine::Enum<Varnholt::Model::AttendanceEventRecord::EventID>::ToUnderlying(
                Varnholt::Model::AttendanceEventRecord::EventID::FIRST_INAPP));
        break;
    default:
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Recommend);
        break;
    }
}

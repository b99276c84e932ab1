#pragma once

#include "engine/platform/WallClock.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/BroadcastRoom.h"
#include "model/records/BroadcastType.h"
#include "ui/screens/QeUIPart.h"
#include "ui/screens/QeUIScene.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <any>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QeUIL_DropDown_Panel;
class QeUIScrollView;
class QeDropDownValue;
namespace engine
{
class ObjectTemplate;
}
namespace engine::ui
{
class UILabel;
class UISprite;
class UITable;
class UITexture;
class UIGrid;
class UIScrollView;
} // namespace engine::ui

class QeUIL_VHLivePart_VHLive;
class QeUIL_VHLivePart_WaitingRoom;
class QeUIL_VHLivePart_Help;

// The lobby's live screen (L_VHLive): the live broadcast rooms streamers registered, filtered by
// stream language, and the streamer programme's pages. Of its three tabs the waiting-room tab is
// hidden at once, so only the live list and the help show. Every back key goes on to the lobby.
// Main thread only.
class QeUIL_VHLive : public QeUIScene
{
public:
    void _Awake() override;
    void _Start() override {}
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override {}
    bool _OnBack() override { return false; }

    void OnClick_Tab_VHLive();
    void OnClick_Tab_WaitingRoom();
    void OnClick_Tab_Help();

    [[nodiscard]] QeUIL_VHLivePart_VHLive* p_partVHLive() const { return _partVHLive.Get(); }
    [[nodiscard]] QeUIL_VHLivePart_WaitingRoom* p_partWaitingRoom() const { return _partWaitingRoom.Get(); }
    [[nodiscard]] QeUIL_VHLivePart_Help* p_partHelp() const { return _partHelp.Get(); }

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<QeUIL_VHLive>(); }

private:
    engine::Ref<QeUIL_VHLivePart_VHLive> _partVHLive;
    engine::Ref<QeUIL_VHLivePart_WaitingRoom> _partWaitingRoom;
    engine::Ref<QeUIL_VHLivePart_Help> _partHelp;
};

// One concept tag of a row: its text and a frame and label in the tag's colour.
class QeUIL_VHLivePart_VHLive_Item_Tag : public engine::Component
{
public:
    // Tags 1 to 4 grey, 5 to 7 yellow, 8 red; another number leaves the colours alone.
    void SetData(QeE_VHLIVE_CONCEPT_TYPE tagType);
    [[nodiscard]] engine::ui::UILabel* p_label() const { return _label.Get(); }
    [[nodiscard]] engine::ui::UISprite* p_frameSprite() const { return _frameSprite.Get(); }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_VHLivePart_VHLive_Item_Tag>();
    }

protected:
    void Awake() override;

private:
    void Bind();
    engine::Ref<engine::ui::UISprite> _frameSprite;
    engine::Ref<engine::ui::UILabel> _label;
};

// One row of the live list: a room's title, streamer, league, language, platform, age and tags, and
// the watch button, which asks before it opens the stream's address in the browser. The banner
// row the list adds itself shows the streaming service's logo instead of a league and no age.
class QeUIL_VHLivePart_VHLive_Item : public QeUIScrollViewItem
{
public:
    void _Init() override;
    void SetData(const std::any& data) override;
    // Shows the room (the scroll view's binding goes through SetData).
    void SetRoom(const Varnholt::Model::BroadcastRoom& room);
    void OnClick_Btn_Watching();

    // "{h}h {m}m" of the time since the start: the whole hours (cut) and the minutes within the
    // hour; an age of 0 or less (a start in the future) shows the minutes alone.
    [[nodiscard]] static std::string FormatAge(std::chrono::system_clock::duration age);

    [[nodiscard]] const std::optional<Varnholt::Model::BroadcastRoom>& p_broadcastRoom() const
    {
        return _broadcastRoom;
    }
    [[nodiscard]] const std::vector<engine::Ref<QeUIL_VHLivePart_VHLive_Item_Tag>>& p_tagList() const
    {
        return _tagList;
    }

    std::unique_ptr<engine::Component> Clone() const override
    {
        // A row binds its own widgets: nothing of the copied row's bindings may carry over.
        return std::make_unique<QeUIL_VHLivePart_VHLive_Item>();
    }

private:
    void Clear();
    void LayoutTags();

    engine::Ref<engine::ui::UILabel> _roomTitleLabel;
    engine::Ref<engine::ui::UISprite> _leagueIconSprite;
    engine::Ref<engine::ui::UISprite> _leagueNumSprite;
    engine::Ref<engine::ui::UILabel> _nickNameLabel;
    engine::Ref<engine::ui::UILabel> _languageLabel;
    engine::Ref<engine::ui::UILabel> _platformLabel;
    engine::Ref<engine::ui::UILabel> _timeLabel;
    engine::Ref<engine::ui::UILabel> _watchingBtnLabel;
    engine::Ref<engine::ui::UITable> _tagTable;
    std::vector<engine::Ref<QeUIL_VHLivePart_VHLive_Item_Tag>> _tagList;
    std::optional<Varnholt::Model::BroadcastRoom> _broadcastRoom;
    engine::TimedCallId _pendingLayout = 0;
    bool _bound = false;
};

// The live list with its language filter. A filter change asks the server again, but at most
// once in 6 s: a change sooner than that waits 5 s before it asks. The banner row always comes
// first. The registration button shows for streamers only.
class QeUIL_VHLivePart_VHLive : public QeUIPart
{
public:
    static constexpr int REQUEST_THROTTLE_SECONDS = 6;
    static constexpr float REQUEST_DELAY_SECONDS = 5.0f;

    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

    // Ignored for a value that is not a broadcast language.
    void SelectDropDown(const QeDropDownValue& type);
    // The rooms of the manager for the filter, banner first, into the list (no request).
    void UpdateRooms(QeE_BROADCAST_LANGUAGE language);
    // The same with the drop-down's choice; nothing when it is no broadcast language.
    void UpdateRooms();
    void OnClick_Btn_Refresh();
    void OnClick_Btn_DropDown();
    void OnClick_Btn_Registration();

    // The list the rows show for a filter, in order, without the banner: one language in the
    // reverse of the given order, or for All the viewer's language first, then by language
    // value, then newest first.
    [[nodiscard]] static std::vector<Varnholt::Model::BroadcastRoom>
    RoomsFor(const std::vector<Varnholt::Model::BroadcastRoom>& rooms, QeE_BROADCAST_LANGUAGE language,
             QeE_BROADCAST_LANGUAGE viewerLanguage);

    [[nodiscard]] const std::shared_ptr<std::vector<Varnholt::Model::BroadcastRoom>>& p_shownRooms() const
    {
        return _shownRooms;
    }
    [[nodiscard]] QeUIScrollView* p_scrollView() const { return _scrollView.Get(); }
    [[nodiscard]] QeUIL_DropDown_Panel* p_languageDropDown() const { return _languageDropDown.Get(); }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_VHLivePart_VHLive>();
    }

protected:
    void Awake() override;
    void Start() override;

private:
    void Bind();
    const Varnholt::Model::BroadcastRoom& BannerRoom();

    engine::Ref<engine::SceneObject> _registrationBtnObj;
    engine::Ref<engine::ui::UILabel> _selectedDropBoxLabel;
    engine::Ref<QeUIL_DropDown_Panel> _languageDropDown;
    engine::Ref<QeUIScrollView> _scrollView;
    std::optional<Varnholt::Model::BroadcastRoom> _twitchBannerRoom;
    std::optional<engine::UtcTime> _lastRequestBroadcastListAllTime;
    std::shared_ptr<std::vector<Varnholt::Model::BroadcastRoom>> _shownRooms;
    bool _bound = false;
    bool _filled = false;
};

// The streamer programme's three pages (programme, benefits, application) and the link button of
// the last two, whose addresses are entries of the text tables.
class QeUIL_VHLivePart_Help : public QeUIPart
{
public:
    VH_NESTED_ENUM(QeE_Part, int32_t, Program = 0, Benefits = 1, Apply = 2)

    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

    void ShowPage(QeE_Part page);
    void OnClick_Btn_Detail();
    // The benefits picture of the viewer's broadcast language.
    [[nodiscard]] static std::string BenefitTextureName(QeE_BROADCAST_LANGUAGE language);
    [[nodiscard]] QeE_Part p_page() const { return _page; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_VHLivePart_Help>();
    }

protected:
    void Awake() override;
    void Start() override;

private:
    void Bind();

    engine::Ref<engine::SceneObject> _detailBtnObj;
    engine::Ref<engine::ui::UILabel> _detailBtnLabel;
    engine::Ref<engine::ui::UIScrollView> _scrollView;
    engine::Ref<engine::ui::UITable> _pageTable;
    engine::Ref<engine::SceneObject> _programObj;
    engine::Ref<engine::ui::UITexture> _programTexture;
    engine::Ref<engine::SceneObject> _benefitObj;
    engine::Ref<engine::ui::UITexture> _benefitTexture;
    engine::Ref<engine::SceneObject> _applyObj;
    QeE_Part _page = QeE_Part::Program;
    bool _bound = false;
    bool _textured = false;
};

// The waiting-room part: its tab is hidden, and it does nothing when shown or closed.
class QeUIL_VHLivePart_WaitingRoom : public QeUIPart
{
public:
    void _ChangePart() override {}
    void _ClosePart() override {}
    bool _OnBack() override { return false; }
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_VHLivePart_WaitingRoom>();
    }
};

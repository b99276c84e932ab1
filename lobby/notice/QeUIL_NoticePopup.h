#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/Notice.h"
#include "net/api/ApiEndpoint.h"
#include "ui/screens/QeUIPopup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QeTextureLoader;
namespace engine
{
struct Texture2D;
namespace ui
{
class UIGrid;
class UILabel;
class UITexture;
} // namespace ui
} // namespace engine

// The promotion notices: one tab per notice, the selected notice's picture and up to two buttons
// that open a web page or move to a lobby screen. The first popup of the first lobby visit and the
// navigation bar's notice entry both open it with no data (popup kind Notice). The notices are
// asked for once per popup object (again only after a failed answer) and the tabs are made once;
// later openings show the same tabs. Which notices the player opened is kept on the device by
// picture hash ("NoticeList"), and tabs whose picture is not marked carry a new mark. Closing it
// goes on with the first-visit chain. Main thread only.
class QeUIL_NoticePopup : public QeUIPopup
{
public:
    // The answer of the registration-key request.
    struct TransferKey
    {
        std::string key;
        VH_JSON_FRIEND_RECORD(TransferKey, (key))
        VH_JSON_FRIEND_RECORD_EXTERN(TransferKey)
    };
    // The issued key signs the player in at the partner's site: never logged in the clear.
    static constexpr ApiEndpoint<TransferKey> kRegistrationIssue{ApiMethod::GET, "/kelvo/registration/issue", 0,
                                                                 "key"};

    // The box of a link the key cannot be given to, or of a failed key request.
    static constexpr const char* kLinkFailedKey = "연동이 실패했습니다.";
    static constexpr const char* kTabPrefix = "Promosion_";

    // Wires the two buttons, finds the widgets and the tab template, adds the texture loader and
    // hides both buttons.
    void _Awake() override;
    // Every opening; the data is not read. The first opening (and each after a failed answer)
    // asks the server; the others show the tabs already made.
    void _SetData(const std::any& data) override;
    // After the fade-out: clears the picture, then the event popup on the first lobby visit while
    // an attendance event runs, otherwise the account's reward and dormancy notes.
    void _Close() override;

    // Shows the first notice (selected, not marked read), or closes the popup without notices.
    void ShowUI();
    // Shows the selected notice: its buttons, then its picture.
    void OnClick_TabButton();
    // Places the selected notice's buttons by its button count; a count other than 0, 1 or 2
    // leaves them as they were.
    void SetButtonFormat();
    // The picture callback: a picture replaces the one shown, none clears the widget.
    void SetMainTexture(std::shared_ptr<const engine::Texture2D> texture);

    // A button whose link holds "http://" or "https://" opens it; any other link names an action.
    void OnClick_NoticeEvent_1();
    void OnClick_NoticeEvent_2();
    // The first link may take a registration key: a link holding "{0}" gets the issued key as
    // {0} and the nickname as {1}, both escaped, and only when it is an https address. The second
    // link is opened as it stands. Addresses open only through the shell, which takes http and
    // https alone.
    void GoBtnLink1();
    void GoBtnLink2();
    // Runs the action the link names; a text that names none does nothing.
    void GoBtnEvent1();
    void GoBtnEvent2();

    // Runs the action of that exact name; false (nothing done) for a name not in the table.
    bool RunAction(std::string_view actionName);
    // Whether the name is one of the action table's fourteen.
    [[nodiscard]] static bool IsAction(std::string_view actionName);

    // The link with {0} and {1} filled in, each value escaped as one URL segment.
    [[nodiscard]] static std::string FillKeyLink(std::string_view link, std::string_view key,
                                                 std::string_view nickname);
    // Whether a key may be filled into the link: an https address.
    [[nodiscard]] static bool CanTakeKey(std::string_view link);

    // The promotion notices of the last answer, in its order; none before a successful answer.
    [[nodiscard]] const std::optional<std::vector<Varnholt::Model::Notice>>& p_promotions() const
    {
        return _promotions;
    }
    [[nodiscard]] const std::optional<Varnholt::Model::Notice>& p_selectedNotice() const { return _selectedNotice; }
    // The tabs made, in notice order.
    [[nodiscard]] std::vector<engine::SceneObject*> Tabs() const;

private:
    void OnNotices(std::vector<Varnholt::Model::Notice> notices);
    void MakeTabs();
    // The tab step: the tab's notice is shown and marked read.
    void OnTab(size_t index);
    void RefreshNewMarks();
    // On the popup manager's open stack: not closed (or closing) since it was opened.
    [[nodiscard]] bool IsOpen() const;
    void RequestKeyAndOpen(std::string link);
    static void OpenLink(const std::string& link);
    static void ShowLinkFailed();

    engine::Ref<engine::SceneObject> _goBtnNotice_1;
    engine::Ref<engine::SceneObject> _goBtnNotice_2;
    engine::Ref<engine::ui::UILabel> _lblBtnNotice_1;
    engine::Ref<engine::ui::UILabel> _lblBtnNotice_2;
    engine::Ref<engine::ui::UITexture> _texNotice;
    engine::Ref<QeTextureLoader> _textureLoader;
    engine::Ref<engine::ui::UIGrid> _grid;
    engine::Ref<engine::SceneObject> _goOrgTabButton;

    std::optional<std::vector<Varnholt::Model::Notice>> _promotions;
    std::optional<Varnholt::Model::Notice> _selectedNotice;
    std::vector<engine::Ref<engine::SceneObject>> _tabs;
    // Counts picture loads, so that a picture of a notice no longer selected is dropped.
    uint64_t _pictureLoad = 0;
};

#pragma once

#include "engine/json/Instant.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/EventList.h"
#include "net/api/AuthProvider.h"
#include "net/api/OldAuthCheckResult.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui
{
class UIInput;
class UILabel;
class UIToggle;
} // namespace engine::ui
class QeUIScrollView;
class QeUITabButton;
class QeUIS_TransferAccount;

// The pages of the account-transfer popup; None stays empty.
VH_ENUM(QeE_TRANSFER_TYPE, int32_t, None = 0, NoticeTransfer_Android = 1, NoticeTransfer_IOS = 2,
        CodeIssue = 3, NoticeMigration = 4, Migration_Android = 5, Migration_IOS = 6, CodeEnter = 7,
        SelectUserAccount = 8, Count = 9)

// One page of the popup. A page hides itself when it wakes; the root shows it (Show), running
// its wiring (_SetUI) on the first showing only. Main thread only.
class QeUIS_TransferAccount_Base : public engine::Component
{
public:
    [[nodiscard]] virtual QeE_TRANSFER_TYPE GetType() const { return QeE_TRANSFER_TYPE::None; }
    virtual void _OnBackPopup() {}
    virtual void _SetUI() {}
    virtual void _Show();
    virtual void _Close();

    // The provider of the answer's identity, EMAIL counting as HALVANE_ANDROID; NONE without a
    // root or an answer.
    [[nodiscard]] AuthProvider p_provider() const;
    [[nodiscard]] bool p_doUISetting() const { return _doUISetting; }
    [[nodiscard]] QeUIS_TransferAccount* p_root() const { return _root.Get(); }

    void Show(QeUIS_TransferAccount* root);
    void OnBack() { _OnBackPopup(); }
    // Shows another page through the root; the page's own type changes nothing.
    void ChangeUI(QeE_TRANSFER_TYPE type);

protected:
    friend class QeUIS_TransferAccount;
    void Awake() override;

    // The answer the root holds, or null.
    [[nodiscard]] const OldAuthCheckResult* Answer() const;
    void RunExit() const;
    // The label's text from the text tables.
    void SetText(const std::string& label, const std::string& key) const;
    // A QeUIButton with the click sound; its caption (child "Label") from the key unless empty.
    engine::SceneObject* WireButton(const std::string& name, const std::string& captionKey,
                                    std::function<void()> action);
    // Opens an address taken from the answer in the system browser (http and https only).
    static void OpenAddress(const std::string& address);

    engine::Ref<QeUIS_TransferAccount> _root;
    bool _doUISetting = false;
};

class QeUIS_TransferAccount_NoticeTransfer_Android final : public QeUIS_TransferAccount_Base
{
public:
    QeE_TRANSFER_TYPE GetType() const override { return QeE_TRANSFER_TYPE::NoticeTransfer_Android; }
    void _OnBackPopup() override { RunExit(); }
    void _SetUI() override;
};

class QeUIS_TransferAccount_NoticeTransfer_IOS final : public QeUIS_TransferAccount_Base
{
public:
    QeE_TRANSFER_TYPE GetType() const override { return QeE_TRANSFER_TYPE::NoticeTransfer_IOS; }
    void _OnBackPopup() override { RunExit(); }
    void _SetUI() override;
};

// Issues a transfer code and counts down its validity ("mm:ss") while shown.
class QeUIS_TransferAccount_CodeIssue final : public QeUIS_TransferAccount_Base
{
public:
    QeE_TRANSFER_TYPE GetType() const override { return QeE_TRANSFER_TYPE::CodeIssue; }
    void _OnBackPopup() override;
    void _SetUI() override;
    void OnClick_Generate();

    [[nodiscard]] bool p_updateTime() const { return _updateTime; }
    // Minutes (0 to 59) and whole seconds of a remaining time, two digits each.
    [[nodiscard]] static std::string CountdownText(std::chrono::system_clock::duration remaining);

protected:
    void Update() override;

private:
    engine::Ref<engine::ui::UILabel> _lblTime;
    engine::Ref<engine::ui::UILabel> _lblCode;
    bool _updateTime = false;
    engine::json::Instant _dateTime{};
};

class QeUIS_TransferAccount_NoticeMigration final : public QeUIS_TransferAccount_Base
{
public:
    QeE_TRANSFER_TYPE GetType() const override { return QeE_TRANSFER_TYPE::NoticeMigration; }
    void _OnBackPopup() override { RunExit(); }
    void _SetUI() override;
    void _Show() override;

private:
    engine::Ref<engine::ui::UIToggle> _toggle;
    engine::Subscription _toggleChange;
};

class QeUIS_TransferAccount_Migration_Android final : public QeUIS_TransferAccount_Base
{
public:
    QeE_TRANSFER_TYPE GetType() const override { return QeE_TRANSFER_TYPE::Migration_Android; }
    void _OnBackPopup() override { ChangeUI(QeE_TRANSFER_TYPE::NoticeMigration); }
    void _SetUI() override;
};

class QeUIS_TransferAccount_Migration_IOS final : public QeUIS_TransferAccount_Base
{
public:
    QeE_TRANSFER_TYPE GetType() const override { return QeE_TRANSFER_TYPE::Migration_IOS; }
    void _OnBackPopup() override { ChangeUI(QeE_TRANSFER_TYPE::NoticeMigration); }
    void _SetUI() override;
};

// Takes a transfer code issued elsewhere.
class QeUIS_TransferAccount_CodeEnter final : public QeUIS_TransferAccount_Base
{
public:
    QeE_TRANSFER_TYPE GetType() const override { return QeE_TRANSFER_TYPE::CodeEnter; }
    void _OnBackPopup() override;
    void _SetUI() override;
    void _Show() override;
    void OnClick_Enter();
    // The partner's customer-service page for the partner sign-in's account.
    void OnClick_CS();

    // The partner page's address: the partner base, "&roleId=", the unique number, "&nickName=guest"
    // and the unique number again, "&gameVersion=" and the version, the appended values
    // percent-encoded.
    [[nodiscard]] static std::string PartnerSupportAddress(const std::string& base,
                                                           const std::string& uniqueNum,
                                                           const std::string& gameVersion);

private:
    engine::Ref<engine::ui::UIInput> _input;
};

class QeUIS_TransferAccount_SelectUserAccount_Item;

// Lists the accounts the server names for the player and confirms the chosen one.
class QeUIS_TransferAccount_SelectUserAccount final : public QeUIS_TransferAccount_Base
{
public:
    QeE_TRANSFER_TYPE GetType() const override { return QeE_TRANSFER_TYPE::SelectUserAccount; }
    void _OnBackPopup() override { ChangeUI(QeE_TRANSFER_TYPE::Migration_Android); }
    void _SetUI() override;
    void _Show() override;
    void SelectItem(QeUIS_TransferAccount_SelectUserAccount_Item* item);
    void OnClick_Confirm();

    [[nodiscard]] QeUIS_TransferAccount_SelectUserAccount_Item* p_selectItem() const
    {
        return _selectItem.Get();
    }
    [[nodiscard]] QeUIScrollView* p_scrollView() const { return _scr.Get(); }

private:
    engine::Ref<engine::ui::UILabel> _lblNickName;
    engine::Ref<QeUIScrollView> _scr;
    engine::Ref<engine::SceneObject> _goItemBase;
    engine::Ref<QeUIS_TransferAccount_SelectUserAccount_Item> _selectItem;
    std::shared_ptr<std::vector<UserApi::WholeNickname>> _list;
};

// One account of the list: its nickname and how long ago it was last used.
class QeUIS_TransferAccount_SelectUserAccount_Item final : public QeUIScrollViewItem
{
public:
    void _Init() override;
    void SetData(const std::any& data) override;
    void OnClick_Btn_Select();

    [[nodiscard]] const std::optional<UserApi::WholeNickname>& p_info() const { return _info; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIS_TransferAccount_SelectUserAccount_Item>(*this);
    }

private:
    std::optional<UserApi::WholeNickname> _info;
    engine::Ref<engine::ui::UILabel> _lblNicName;
    engine::Ref<engine::ui::UILabel> _lblTime;
    engine::Ref<QeUIS_TransferAccount_SelectUserAccount> _root;
};

// The account-transfer popup: shows one page at a time for the server's answer about an account
// of the older sign-in system, and runs the exit action (the start-up goes on) after a transfer
// or when the player goes on without one. It never hides itself. Children: "Button_Close" and
// the pages, found by their names. Hidden from its creation until the first Show. Main thread only.
class QeUIS_TransferAccount : public engine::Component
{
public:
    using ExitCall = std::function<void()>;

    // Stores the answer and the exit action and shows the first page for the answer's provider
    // (or runs the exit action at once for a provider without one).
    void SetNoticeTransferInfo(const OldAuthCheckResult& result, ExitCall exitCall);
    void Show(QeE_TRANSFER_TYPE type);
    void OnClick_Btn_Close();
    [[nodiscard]] bool OnBack();
    void Close();

    [[nodiscard]] QeUIS_TransferAccount_Base* p_curPopup() const { return _curPopup.Get(); }
    [[nodiscard]] const ExitCall& p_exitCall() const { return _exitCall; }
    [[nodiscard]] const std::optional<OldAuthCheckResult>& p_result() const { return _authCheckResult; }
    [[nodiscard]] QeUIS_TransferAccount_Base* Page(QeE_TRANSFER_TYPE type) const;

protected:
    void Awake() override;

private:
    void FindPages();

    std::array<engine::Ref<QeUIS_TransferAccount_Base>, 9> _transferPopup;
    engine::Ref<QeUIS_TransferAccount_Base> _curPopup;
    ExitCall _exitCall;
    std::optional<OldAuthCheckResult> _authCheckResult;
    bool _found = false;
};

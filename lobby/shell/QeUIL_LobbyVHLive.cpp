/*
 * Drives a small box that offers a streamer to register a broadcast room, or to extend one that is
 * already live. Show decides from the player's flag and the room's state whether the box stays
 * open and with which texts. Both buttons and the auto-close timer end in Close, which sets a flag
 * in QePlayerInfo that makes later Show calls hide the box while it stays set.
 */
#include "lobby/shell/QeUIL_LobbyVHLive.h"

#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "model/state/QePlayerInfo.h"
#include "ui/widgets/QeUIButton.h"

#include <chrono>

namespace
{
engine::ui::UILabel* LabelOf(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* child = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
    return child != nullptr ? child->GetComponent<engine::ui::UILabel>() : nullptr;
}
} // namespace

void QeUIL_LobbyVHLive::Awake()
{
    Init();
}

void QeUIL_LobbyVHLive::Init()
{
    if (_isInit)
        return;
    _isInit = true;
    engine::SceneObject* root = Owner();
    _descLabel = LabelOf(root, "Label_Desc");
    engine::SceneObject* registration =
        QeUIButton::EventClick(root, "Button_Registration", [this] { OnClickRegistration(); });
    _btnLabel = LabelOf(registration, "Label");
    (void)QeUIButton::EventClick(root, "Button_Close", [this] { Close(); });
}

void QeUIL_LobbyVHLive::Show()
{
    // Show does not depend on Awake having run; the flag in Init makes the second call do nothing.
    Init();
    engine::SceneObject* box = Owner();
    box->SetActive(true);
    ILobbyShellSources& sources = LobbyShellSeams::Sources();
    const ILobbyShellSources::OwnBroadcast own = sources.OwnBroadcastRoom();
    // These exits hide the box directly instead of through Close, so the alarm flag is untouched
    // and a later Show can still open it.
    if (QePlayerInfo::Instance().broadcastAlarmOff || !own.isStreamer || !own.hasSavedRoom ||
        sources.HasMatchEndedThisRun())
    {
        box->SetActive(false);
        return;
    }
    std::string desc;
    std::string button;
    if (own.isLive)
    {
        // A room without a start time is taken as just opened: nothing to extend yet.
        const auto now = engine::Services::WallClock()->UtcNow();
        // A room started at 12:00 keeps the box hidden at 12:59 and offers the extension from
        // 13:00.
        if (!own.startDtm || now - *own.startDtm < std::chrono::minutes(60))
        {
            box->SetActive(false);
            return;
        }
        desc = LocalizationDB::Dynamic("VHBC_QuickPopup_Guide_Extend1");
        button = LocalizationDB::Dynamic("VHBC_QuickPopup_Btn_Extend");
    }
    else
    {
        desc = LocalizationDB::Dynamic("VHBC_QuickPopup_Guide_Register1");
        button = LocalizationDB::Dynamic("VHBC_QuickPopup_Btn_Register");
    }
    if (engine::ui::UILabel* label = _descLabel.Get())
        label->SetText(desc);
    if (engine::ui::UILabel* label = _btnLabel.Get())
        label->SetText(button);
    // Drops the timer of an earlier Show, which would otherwise close this showing too soon.
    CancelInvoke();
    (void)Invoke([this] { Close(); }, kAutoCloseSeconds);
}

void QeUIL_LobbyVHLive::OnClickRegistration()
{
    // The same request serves both offers, registering and extending.
    LobbyShellSeams::Sources().CreateOwnBroadcastRoom();
    Close();
}

void QeUIL_LobbyVHLive::Close()
{
    QePlayerInfo::Instance().broadcastAlarmOff = true;
    Owner()->SetActive(false);
}

void QeUIL_LobbyVHLive::OnDisable()
{
    // A timer left pending could otherwise run Close on a hidden box and set the alarm flag.
    CancelInvoke();
}

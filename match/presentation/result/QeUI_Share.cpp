/*
 * Runs the life of a share card: binding, showing, taking a screenshot, handing the picture on,
 * and closing. Both buttons end in the Capture routine, which hides the controls, asks for the
 * picture, waits for its file and passes it to the share sheet or to the platform's save path.
 * Share first reports the result to the server and captures once the answer is in. The flag
 * _calledCaptureScreenshot ties this together: while it is set, new presses and the back action
 * are refused, so each way out of a capture has to clear it. Derived cards add their contents
 * through the virtual hooks.
 */
#include "match/presentation/result/QeUI_Share.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/TessAndroidLibsBridge.h"
#include "core/TessFileHandler.h"
#include "core/TessPermissionChecker.h"
#include "data/tables/CosmeticTypes.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/AndroidPlatform.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Files.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/Services.h"
#include "engine/platform/Shell.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/presentation/SkinRenderer.h"
#include "net/api/QuestApi.h"
#include "services/QeGameManager.h"
#include "ui/popup/PopUpControl.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace
{
constexpr double kAfterCaptureWait = 0.3;
constexpr float kLoadingCloseTime = 10.0f;

// Builds the file name from local time, zero-padded and with dashes instead of colons, which
// Windows does not allow in file names. A capture at 7:08 and 9 seconds ends in "_07-08-09.jpg".
std::string CaptureName()
{
    using namespace std::chrono;
    const engine::LocalTime now = engine::Services::WallClock()->LocalNow();
    // Rounding down to whole days splits the time: the day gives the calendar date, and what
    // remains since its midnight gives hours, minutes and seconds.
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{floor<seconds>(now - day)};
    char text[64];
    std::snprintf(
        text, sizeof text, "%s%04d-%02u-%02u_%02lld-%02lld-%02lld.jpg", QeUI_Share::kScreenshotPrefix,
        static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<long long>(time.hours().count()), static_cast<long long>(time.minutes().count()),
        static_cast<long long>(time.seconds().count()));
    return text;
}

// Only the app's own folders are shown in the file browser.
bool IsUnderAppData(const std::string& folder)
{
    std::error_code error;
    // Resolves links and dot segments in the part of the path that exists and accepts a tail that
    // does not exist yet. An error in either path counts as not being under the root.
    const std::filesystem::path root =
        std::filesystem::weakly_canonical(engine::Services::Folders()->DataPath(), error);
    if (error || root.empty())
        return false;
    const std::filesystem::path path = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return false;
    // Compares whole path components, not characters. With the root /data/app, /data/app/Pics
    // passes because the root is used up and "Pics" remains; /data/app2 fails at its second
    // component, and /data/app itself fails because nothing remains.
    const auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end() && pathAt != path.end();
}

// Does nothing when there is no loading overlay. The overlay receives its closing time along with
// the request.
void ShowLoading(bool show)
{
    if (auto* loading = QeUIManager::Instance().p_loading())
        loading->Show(show, kLoadingCloseTime);
}
} // namespace

void QeUI_Share::Awake()
{
    engine::SceneObject* root = Owner();
    // The click handlers hold a reference and ask it for the card at each press, so a press after
    // the card is gone is ignored.
    engine::Ref<QeUI_Share> self(this);
    closeBtnObj = QeUIButton::EventClick(root, "Button_Close",
                                         [self]
                                         {
                                             if (QeUI_Share* card = self.Get())
                                                 card->OnClick_Btn_Close();
                                         });
    shareBtnObj = QeUIButton::EventClick(root, "Button_Share",
                                         [self]
                                         {
                                             if (QeUI_Share* card = self.Get())
                                                 card->OnClick_Btn_Share();
                                         });
    captureBtnObj = QeUIButton::EventClick(root, "Button_Capture",
                                           [self]
                                           {
                                               if (QeUI_Share* card = self.Get())
                                                   card->OnClick_Btn_Capture();
                                           });
    if (engine::SceneObject* renderer = QeObjectFinder::FindChild(root, "SkinRenderer"))
        skinRenderer = renderer->GetComponent<SkinRenderer>();
    (void)QeOverlayChildren::Find(root, "Sprite_QR", qrCodeSprite);
    // Last, so a derived card finds the buttons, the renderer and the QR sprite already bound.
    _Awake();
}

void QeUI_Share::Start()
{
    SetQRCodeSprite();
    if (SkinRenderer* renderer = skinRenderer.Get())
        QeUIManager::Instance().PadSkinSize(renderer->Owner(), 1.5f, 53.0f);
}

void QeUI_Share::Show(Callback endCall)
{
    _endCall = std::move(endCall);
    // Set before the object is activated: a derived Start may run as a result, and QeUIB_Share
    // hides itself there if the card is not marked as shown.
    _isShown = true;
    Owner()->SetActive(true);
    SetInfo();
    // Brings the controls back in case the last showing was closed in the middle of a capture,
    // which had hidden them. _Show comes after it and has the last word on what is visible.
    OnUIForCapture();
    _Show();
}

void QeUI_Share::Close()
{
    // Only this card's own captures, shared or not: the folder also keeps the notice pictures,
    // and another card's captures are that card's to delete.
    const std::string folder = TessFileHandler::GetWritablePath();
    for (const std::string& name : _captureNames)
    {
        const std::string path = folder + "/" + name;
        // A capture that was moved to the gallery or the pictures folder, or whose file never
        // appeared, is no longer at this path and is skipped. Captures that were only shared are
        // still here and are deleted.
        if (!engine::Files::Exists(path))
            continue;
        if (const engine::Result<void> deleted = engine::Files::Delete(path); !deleted)
            QeLogger::LogError("[QeUI_Share.Close] " + deleted.ErrorMessage());
    }
    _captureNames.clear();
    // Hiding the card ends a capture that still waits for its file; it must not stay marked as
    // running, or the card would refuse its back action and every capture from then on.
    if (_calledCaptureScreenshot)
    {
        _calledCaptureScreenshot = false;
        ShowLoading(false);
    }
    _isShown = false;
    // The derived card does its own closing while the object is still active; the end callback
    // runs last, when the card is already hidden.
    _Close();
    Owner()->SetActive(false);
    // Taken first: the callback may show the card again with a new one.
    Callback endCall = std::move(_endCall);
    _endCall = nullptr;
    if (endCall)
        endCall();
}

// Null hides both sprites. Otherwise each one is shown and named on its own, so a layout may have
// either without the other.
void QeUI_Share::SetTitleSprite(const ResearcherTitleType* titleType)
{
    engine::ui::UISprite* title = _titleSprite.Get();
    engine::ui::UISprite* label = _titleLabelSprite.Get();
    if (titleType == nullptr)
    {
        if (title != nullptr)
            QeOverlayChildren::SetActive(title->Owner(), false);
        if (label != nullptr)
            QeOverlayChildren::SetActive(label->Owner(), false);
        return;
    }
    if (title != nullptr)
    {
        QeOverlayChildren::SetActive(title->Owner(), true);
        title->SetSpriteName(titleType->p_texture);
    }
    if (label != nullptr)
    {
        QeOverlayChildren::SetActive(label->Owner(), true);
        label->SetSpriteName(titleType->GetTitleLabelSpriteName());
    }
}

void QeUI_Share::SetQRCodeSprite()
{
    if (engine::ui::UISprite* qr = qrCodeSprite.Get())
        qr->SetSpriteName("Boast_QR_RE");
}

// Goes through the back action, so a running capture refuses the button too. The answer only
// matters to the back key and is dropped.
void QeUI_Share::OnClick_Btn_Close()
{
    (void)_OnBack();
}

void QeUI_Share::OnClick_Btn_Share()
{
    // The buttons are hidden while a capture runs; a press that still arrives must not send a
    // report whose answer would start another capture afterwards.
    if (_calledCaptureScreenshot)
        return;
    // The result has been reported once already, so later presses go straight to the capture.
    // Closing the card does not clear this flag.
    if (_isSended)
    {
        CaptureScreenshot(true);
        return;
    }
    // One report at a time: a second press while it is out would report the share twice.
    if (IsShareReportOut())
        return;
    _shareReportOut = true;
    _shareReportSentAt = engine::Time::RealtimeSinceStartup();
    engine::Ref<QeUI_Share> self(this);
    QuestApi::RequestShareGameResult(
        [self](std::shared_ptr<QuestApi::ShareGameResult>)
        {
            QeUI_Share* card = self.Get();
            if (card == nullptr)
                return;
            // Both flags are updated before the check for a hidden card, so a report answered
            // after closing still counts as sent at the next showing.
            card->_shareReportOut = false;
            card->_isSended = true;
            // A card closed meanwhile keeps the report and captures nothing.
            if (!card->_calledCaptureScreenshot && card->Owner()->ActiveInHierarchy())
                card->CaptureScreenshot(true);
        },
        [self](const RequestDelegateError&)
        {
            // The request layer has logged the error; the next press tries again.
            if (QeUI_Share* card = self.Get())
                card->_shareReportOut = false;
        });
}

// A report counts as out only for kShareReportWait seconds after it was sent, so a request that is
// never answered does not block the button for good. Real time is used, which a paused or slowed
// game clock does not affect.
bool QeUI_Share::IsShareReportOut() const
{
    return _shareReportOut && engine::Time::RealtimeSinceStartup() - _shareReportSentAt < kShareReportWait;
}

void QeUI_Share::OnClick_Btn_Capture()
{
    if (!_calledCaptureScreenshot)
        CaptureScreenshot(false);
}

// The routine needs an active card: hiding the card ends it, so a hidden one is turned away here,
// before any flag is set or control is hidden.
void QeUI_Share::CaptureScreenshot(bool want_share)
{
    if (!Owner()->ActiveInHierarchy())
    {
        QeLogger::LogWarning("[QeUI_Share] a hidden card captures nothing");
        return;
    }
    StartRoutine(Capture(want_share));
}

void QeUI_Share::SetButtonsShown(bool shown)
{
    QeOverlayChildren::SetActive(closeBtnObj.Get(), shown);
    QeOverlayChildren::SetActive(shareBtnObj.Get(), shown);
    QeOverlayChildren::SetActive(captureBtnObj.Get(), shown);
}

void QeUI_Share::OnUIForCapture()
{
    SetButtonsShown(true);
}

void QeUI_Share::OffUIForCapture()
{
    SetButtonsShown(false);
}

// The controls go before the end of the frame is awaited, so the captured frame is drawn without
// them. They return once the file exists or the wait has run out, and both ways out take down the
// overlay and clear the flag.
engine::Routine QeUI_Share::Capture(bool want_share)
{
    _calledCaptureScreenshot = true;
    OffUIForCapture();
    co_await engine::WaitForEndOfFrame{};

    const std::string name = CaptureName();
    const std::string path = TessFileHandler::GetWritablePath() + "/" + name;
    // Noted before the picture is requested, so that Close can also delete the file of a capture
    // it interrupts.
    _captureNames.push_back(name);
    engine::ScreenCapture::CaptureScreenshot(path);
    // The overlay is raised only after this pause, which keeps it away from the frame that was
    // asked for.
    co_await engine::WaitForSecondsRealtime{kAfterCaptureWait};

    // The wait ends with the overlay: a file that never comes must not leave the card without
    // its controls and refusing to close.
    ShowLoading(true);
    const double deadline = engine::Time::RealtimeSinceStartup() + kCaptureFileWait;
    // Named, not a temporary: GCC 12 destroys a temporary awaitable twice when it holds at once.
    const engine::WaitUntil fileWritten{[path, deadline]
                                        {
                                            return engine::Files::Exists(path) ||
                                                   engine::Time::RealtimeSinceStartup() >= deadline;
                                        }};
    co_await fileWritten;
    OnUIForCapture();
    // The wait above ends for either of two reasons, so the file is checked again to tell them
    // apart.
    if (!engine::Files::Exists(path))
    {
        QeLogger::LogError("[QeUI_Share.CaptureScreenshot] the capture " + name + " was not written");
        ShowLoading(false);
        // This path leaves before the clean-up at the end of the routine and has to do it itself.
        // The failure message appears for a share as well as for a save.
        _calledCaptureScreenshot = false;
        FailSaveToGallery();
        co_return;
    }
    // A file that exists may still be being written; the pause gives the writer time to finish
    // before the picture is moved or shared.
    co_await engine::WaitForSecondsRealtime{kAfterCaptureWait};

    if (want_share)
        Share(path);
    else
        SaveCapture(path, name);
    ShowLoading(false);
    _calledCaptureScreenshot = false;
}

void QeUI_Share::SaveCapture(const std::string& path, const std::string& name)
{
    if (engine::AndroidPlatform::Get()->IsSupported())
        MoveFile_Android(path, name);
    else
        MoveFile_PC(path, name);
}

// The file is shared from where it was written and stays there until Close deletes it. That also
// holds on a platform without a share sheet, where the log names the path.
void QeUI_Share::Share(const std::string& filePath)
{
    if (!engine::AndroidPlatform::Get()->IsSupported())
    {
        QeLogger::LogWarning("[QeUI_Share.Share] this platform has no share sheet; the capture stays in " +
                             filePath);
        return;
    }
    TessAndroidLibsBridge::Instance()->Share_Image(LocalizationDB::Dynamic("공유"), filePath);
}

void QeUI_Share::MoveFile_Android(const std::string& fromPath, const std::string& imageName)
{
    TessPermissionChecker* permissions = TessPermissionChecker::Instance();
    if (permissions->HasPermission_ReadAndWrite())
    {
        MoveToGallery(fromPath, imageName);
        return;
    }
    // The answer may come after this call has returned and after the card is gone, so the handler
    // takes the path and name by value and the card by reference.
    engine::Ref<QeUI_Share> self(this);
    permissions->AskPermission_ReadAndWrite(
        [self, fromPath, imageName](bool granted)
        {
            QeUI_Share* card = self.Get();
            if (card == nullptr)
                return;
            if (granted)
            {
                card->MoveToGallery(fromPath, imageName);
                return;
            }
            card->FailSaveToGallery();
            // Nobody can use the picture after a refusal, so it is deleted at once. Its name stays
            // in the list, which does no harm because Close skips files that do not exist.
            if (const engine::Result<void> deleted = engine::Files::Delete(fromPath); !deleted)
                QeLogger::LogError("[QeUI_Share.MoveFile_Android] " + deleted.ErrorMessage());
        });
}

// Success is announced from the bridge's callback and not here, so the message waits until the
// move is reported done.
void QeUI_Share::MoveToGallery(const std::string& fromPath, const std::string& imageName)
{
    engine::Ref<QeUI_Share> self(this);
    TessAndroidLibsBridge::Instance()->MoveFile(fromPath, imageName,
                                                [self]
                                                {
                                                    if (QeUI_Share* card = self.Get())
                                                        card->SuccessSaveToGallery();
                                                });
}

// Moving the file, rather than copying it, takes it out of the folder Close cleans up, so the
// saved picture outlives the card. A failure to make the folder or to move the file shows the
// failure message and ends here; the capture then stays behind for Close.
void QeUI_Share::MoveFile_PC(const std::string& fromPath, const std::string& imageName)
{
    const std::string folder = engine::Services::Folders()->DataPath() + "/" + kDesktopFolder;
    if (const engine::Result<void> made = engine::Files::CreateDirectories(folder); !made)
    {
        QeLogger::LogError("[QeUI_Share.MoveFile_PC] the folder could not be made: " + made.ErrorMessage());
        FailSaveToGallery();
        return;
    }
    if (const engine::Result<void> moved = engine::Files::Move(fromPath, folder + "/" + imageName); !moved)
    {
        QeLogger::LogError("[QeUI_Share.MoveFile_PC] " + imageName + " could not be saved: " + moved.ErrorMessage());
        FailSaveToGallery();
        return;
    }
    // The picture is saved whether or not a file browser shows up.
    if (!IsUnderAppData(folder) || !engine::Services::Shell()->OpenFolder(folder))
        QeLogger::LogWarning("[QeUI_Share.MoveFile_PC] the folder of saved pictures could not be shown");
    SuccessSaveToGallery();
}

void QeUI_Share::MoveFile_IOS(const std::string&)
{
}

// Success is announced in the lobby and in the match; in other scenes it passes without a message.
void QeUI_Share::SuccessSaveToGallery()
{
    ShowSaveMessage("HV_SHARE_FILESAVE_01", false);
}

// Failure is announced in whatever scene is loaded, so that a lost picture does not go unnoticed.
void QeUI_Share::FailSaveToGallery()
{
    ShowSaveMessage("HV_SHARE_SAVEFAIL_ANDROID", true);
}

// The lobby comes first and uses its message box, whatever inOtherScenes says. Elsewhere the popup
// is used, and inOtherScenes decides whether a scene other than the match gets it: with false such
// a scene shows nothing.
void QeUI_Share::ShowSaveMessage(const std::string& key, bool inOtherScenes)
{
    const QeGameManager& game = QeGameManager::Instance();
    if (game.IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
    {
        if (QeUIG_BoxBase* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>())
            box->ShowMessageFromGameText(key, QeE_MESSAGE_BOX_TYPE::OK);
        else
            QeLogger::LogWarning("[QeUI_Share] no message box for " + key);
        return;
    }
    if (!inOtherScenes && !game.IsLoadedScene(QeE_GAMESCENE_TYPE::Ingame))
        return;
    PopUpControl* popup = PopUpControl::inst();
    if (popup == nullptr)
    {
        QeLogger::LogWarning("[QeUI_Share] no popup for " + key);
        return;
    }
    // The popup takes finished text, so the key is looked up here, while the lobby's box is given
    // the key itself.
    popup->CustomSimplePopup(ButtonCountType::ONE, PopupTitleType::NOTITLE, "", LocalizationDB::Dynamic(key),
                             "확인", "취소", nullptr, nullptr);
}

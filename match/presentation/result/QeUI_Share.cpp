#include "match/presentation/result/QeUI_Share.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/TessFileHandler.h"
#include "data/tables/CosmeticTypes.h"
#include "engine/platform/Files.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/characters/SkinRenderer.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace
{
constexpr double kAfterCaptureWait = 0.3;
constexpr float kLoadingCloseTime = 10.0f;

std::string CaptureName()
{
    using namespace std::chrono;
    const engine::LocalTime now = engine::Services::WallClock()->LocalNow();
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

void ShowLoading(bool show)
{
    if (auto* loading = QeUIManager::Instance().p_loading())
        loading->Show(show, kLoadingCloseTime);
}
} // namespace

void QeUI_Share::Awake()
{
    engine::SceneObject* root = Owner();
    engine::Ref<QeUI_Share> self(this);
    closeBtnObj = QeUIButton::EventClick(root, "Button_Close",
                                         [self]
                                         {
                                             if (QeUI_Share* card = self.Get())
                                                 card->OnClick_Btn_Close();
                                         });
    // Sharing reports the share and hands the capture to the platform's share sheet, which this
    // build does not have yet: the button says so.
    shareBtnObj = QeUIButton::EventClick(
        root, "Button_Share", [] { QeLogger::LogWarning("[QeUI_Share] sharing is not available here"); });
    captureBtnObj = QeUIButton::EventClick(root, "Button_Capture",
                                           [self]
                                           {
                                               if (QeUI_Share* card = self.Get())
                                                   card->OnClick_Btn_Capture();
                                           });
    if (engine::SceneObject* renderer = QeObjectFinder::FindChild(root, "SkinRenderer"))
        skinRenderer = renderer->GetComponent<SkinRenderer>();
    (void)QeOverlayChildren::Find(root, "Sprite_QR", qrCodeSprite);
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
    Owner()->SetActive(true);
    SetInfo();
    OnUIForCapture();
    _Show();
}

void QeUI_Share::Close()
{
    // Only the cards' own captures: the folder also keeps the notice pictures and other files.
    const std::filesystem::path folder = TessFileHandler::GetWritablePath();
    if (engine::Files::IsDirectory(folder))
    {
        const auto deleted = engine::Files::DeleteMatching(folder, kScreenshotPattern);
        if (!deleted)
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
    _Close();
    Owner()->SetActive(false);
    // Taken first: the callback may show the card again with a new one.
    Callback endCall = std::move(_endCall);
    _endCall = nullptr;
    if (endCall)
        endCall();
}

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

void QeUI_Share::OnClick_Btn_Close()
{
    (void)_OnBack();
}

void QeUI_Share::OnClick_Btn_Capture()
{
    if (!_calledCaptureScreenshot)
        CaptureScreenshot(false);
}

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

engine::Routine QeUI_Share::Capture(bool want_share)
{
    (void)want_share;
    _calledCaptureScreenshot = true;
    OffUIForCapture();
    co_await engine::WaitForEndOfFrame{};

    const std::string name = CaptureName();
    const std::string path = TessFileHandler::GetWritablePath() + "/" + name;
    _captureNames.push_back(name);
    engine::ScreenCapture::CaptureScreenshot(path);
    co_await engine::WaitForSecondsRealtime{kAfterCaptureWait};

    // The overlay closes itself after a while should the file never come; the card can still
    // be closed then.
    ShowLoading(true);
    // Named, not a temporary: GCC 12 destroys a temporary awaitable twice when it holds at once.
    const engine::WaitUntil fileWritten{[path] { return engine::Files::Exists(path); }};
    co_await fileWritten;
    OnUIForCapture();
    co_await engine::WaitForSecondsRealtime{kAfterCaptureWait};

    ShowLoading(false);
    _calledCaptureScreenshot = false;
}

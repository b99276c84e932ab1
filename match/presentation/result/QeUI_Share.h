#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
} // namespace ui
} // namespace engine
struct ResearcherTitleType;
class SkinRenderer;

// The base of every share card: a screen composed to be captured (a character, a title, a
// name), with a close, a share and a capture button and a QR sprite. The derived card fills it
// (SetInfo) and finds its own parts (_Awake). A capture hides the buttons, has the engine write
// the screen to "VhScreenshot_" + local time "yyyy-MM-dd_HH-mm-ss" + ".jpg" in the writable
// folder at the end of a frame, waits for the file under the loading overlay (at most the
// overlay's 10 s of real time; a file that never comes ends in the save-failure message), then
// shows the buttons again and hands the file on: to the platform's share sheet, or saved (the
// phone's gallery; on the desktop the folder "Screenshot" under the app data folder, which is
// then shown in the file browser). While a capture runs the card's back action is refused and no
// second capture starts. The share button first reports the share to the server, once per card
// object. Closing deletes this card's own captures and no other file of the folder (the notice
// pictures live there too). Layout: "Button_Close", "Button_Share", "Button_Capture",
// "Sprite_QR", an optional "SkinRenderer". Main thread only.
class QeUI_Share : public engine::Component
{
public:
    using Callback = std::function<void()>;

    static constexpr const char* kScreenshotPrefix = "VhScreenshot_";
    // The folder under the app data folder where the desktop keeps saved captures.
    static constexpr const char* kDesktopFolder = "Screenshot";
    // How long a capture waits for its file: as long as the loading overlay stays up.
    static constexpr double kCaptureFileWait = 10.0;
    // How long a share report counts as out. The central error handling answers a few server
    // errors with its own box and calls nobody back; the button must not stay dead after one.
    static constexpr double kShareReportWait = 15.0;

    // Keeps the end callback, shows the card, then SetInfo, OnUIForCapture and _Show.
    void Show(Callback endCall);
    // Deletes this card's captures, _Close, hides the card, then the end callback (once per Show).
    void Close();
    // With a title, its texture on the title sprite and its language's label on the title-label
    // sprite; without one both are hidden.
    void SetTitleSprite(const ResearcherTitleType* titleType);
    void SetQRCodeSprite();

    // The close button runs the back action.
    void OnClick_Btn_Close();
    // Before the server has accepted a share report from this card, sends one (one at a time;
    // a failure is logged and the next press tries again) and captures for sharing once it is
    // accepted; afterwards only captures for sharing. Nothing while a capture runs.
    void OnClick_Btn_Share();
    // Starts a capture for saving unless one runs.
    void OnClick_Btn_Capture();
    // The capture sequence (routine on the card): with want_share the file goes to the share
    // sheet, otherwise it is saved.
    void CaptureScreenshot(bool want_share);

    // ---- Handing a capture over ----

    // The platform's share sheet for the picture; where there is none (the desktop) it is logged.
    void Share(const std::string& filePath);
    // Into the phone's gallery, asking for the storage permissions first when needed; a refusal
    // shows the save failure and deletes the capture.
    void MoveFile_Android(const std::string& fromPath, const std::string& imageName);
    // Into "Screenshot" under the app data folder (made when missing), then that folder is shown
    // in the file browser; the save-success message only when the move worked, else the failure.
    void MoveFile_PC(const std::string& fromPath, const std::string& imageName);
    void MoveFile_IOS(const std::string& fromPath);
    // The saved message: the lobby's message box, the match's simple popup; nothing elsewhere.
    void SuccessSaveToGallery();
    // The failure message: the lobby's message box, elsewhere the simple popup.
    void FailSaveToGallery();

    bool IsCapturing() const { return _calledCaptureScreenshot; }
    // Between Show and Close.
    bool IsShown() const { return _isShown; }
    bool IsShareReported() const { return _isSended; }
    // A report was sent less than kShareReportWait ago and has had no answer yet.
    bool IsShareReportOut() const;
    // The file names of this card's captures, oldest first (forgotten when the card closes).
    const std::vector<std::string>& CaptureNames() const { return _captureNames; }
    SkinRenderer* GetSkinRenderer() const { return skinRenderer.Get(); }

    // ---- The card's own steps, in slot order ----
    virtual void SetInfo() = 0;
    virtual void _Awake() = 0;
    virtual void _Show() {}
    virtual void _Close() {}
    // The base refuses while a capture runs (true then means: not handled here).
    virtual bool _OnBack() { return _calledCaptureScreenshot; }
    virtual void OnUIForCapture();
    virtual void OffUIForCapture();

protected:
    void Awake() override;
    void Start() override;

    engine::Ref<engine::SceneObject> closeBtnObj;
    engine::Ref<engine::SceneObject> shareBtnObj;
    engine::Ref<engine::SceneObject> captureBtnObj;
    engine::Ref<SkinRenderer> skinRenderer;
    engine::Ref<engine::ui::UILabel> _nameLabel;
    engine::Ref<engine::ui::UISprite> _titleSprite;
    engine::Ref<engine::ui::UISprite> _titleLabelSprite;
    engine::Ref<engine::ui::UISprite> qrCodeSprite;
    bool _isSended = false;
    bool _calledCaptureScreenshot = false;
    Callback _endCall;

private:
    engine::Routine Capture(bool want_share);
    void SetButtonsShown(bool shown);
    // Saves the capture the platform's way: the gallery on a phone, the app's folder elsewhere.
    void SaveCapture(const std::string& path, const std::string& name);
    void MoveToGallery(const std::string& fromPath, const std::string& imageName);
    // The game-text message in the lobby's box, or the match's one-button popup.
    void ShowSaveMessage(const std::string& key, bool inOtherScenes);

    bool _shareReportOut = false;
    double _shareReportSentAt = 0.0;
    bool _isShown = false;

    std::vector<std::string> _captureNames;
};

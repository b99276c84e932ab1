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
// folder at the end of a frame, waits for the file under the loading overlay, then shows the
// buttons again. While a capture runs the card's back action is refused and no second capture
// starts. Closing deletes the captures of the share cards (files named as above), and no other
// file of the folder. Layout: "Button_Close", "Button_Share", "Button_Capture", "Sprite_QR", an
// optional "SkinRenderer". Main thread only.
class QeUI_Share : public engine::Component
{
public:
    using Callback = std::function<void()>;

    static constexpr const char* kScreenshotPrefix = "VhScreenshot_";
    // The name pattern of a capture: prefix, local date and time, ".jpg".
    static constexpr const char* kScreenshotPattern = "VhScreenshot_\?\?\?\?-\?\?-\?\?_\?\?-\?\?-\?\?.jpg";

    // Keeps the end callback, shows the card, then SetInfo, OnUIForCapture and _Show.
    void Show(Callback endCall);
    // Deletes the captures, _Close, hides the card, then the end callback (once per Show).
    void Close();
    // With a title, its texture on the title sprite and its language's label on the title-label
    // sprite; without one both are hidden.
    void SetTitleSprite(const ResearcherTitleType* titleType);
    void SetQRCodeSprite();

    // The close button runs the back action.
    void OnClick_Btn_Close();
    // Starts a capture unless one runs.
    void OnClick_Btn_Capture();
    // The capture sequence (routine on the card); want_share is kept for the hand-over step.
    void CaptureScreenshot(bool want_share);

    bool IsCapturing() const { return _calledCaptureScreenshot; }
    // The file names of this card's captures, oldest first.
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

    std::vector<std::string> _captureNames;
};

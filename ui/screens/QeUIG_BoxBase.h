#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeUIGlobal.h"

#include <deque>
#include <memory>
#include <string>

namespace engine
{
class SceneObject;
}
class QeFadeControl;

// The base of the message boxes. A box shows one message at a time; messages sent while one is
// shown wait in the box's own queue and are shown, unchanged, one after another as each is
// closed. Error boxes (types named "ERROR...") cannot be dismissed with the back key and take a
// showing loading cover away, so a failure is never hidden behind it. Created hidden.
class QeUIG_BoxBase : public QeUIGlobal
{
public:
    // Texts shown unchanged; the second form has no title.
    void ShowMessage(const std::string& message, const std::string& titleMessage, QeE_MESSAGE_BOX_TYPE type,
                     Callback_MESSAGE_BOX handler = nullptr);
    void ShowMessage(const std::string& message, QeE_MESSAGE_BOX_TYPE type,
                     Callback_MESSAGE_BOX handler = nullptr);
    // The keys are looked up first.
    void ShowMessageFromGameText(const std::string& messageKey, const std::string& titleMessageKey,
                                 QeE_MESSAGE_BOX_TYPE type, Callback_MESSAGE_BOX handler = nullptr);
    void ShowMessageFromGameText(const std::string& messageKey, QeE_MESSAGE_BOX_TYPE type,
                                 Callback_MESSAGE_BOX handler = nullptr);
    // Custom button labels, used unchanged.
    void ShowCustomMessage(const std::string& message, const std::string& textOK,
                           const std::string& textCancel, QeE_MESSAGE_BOX_TYPE type,
                           Callback_MESSAGE_BOX handler = nullptr);
    void ShowCustomMessage(const std::string& message, const std::string& titleMessage,
                           const std::string& textOK, const std::string& textCancel,
                           QeE_MESSAGE_BOX_TYPE type, Callback_MESSAGE_BOX handler = nullptr);
    // All forms above end here: a record with the default depth and sorting layer.
    void SetMessage(const std::string& message, const std::string& titleMessage, const std::string& textOK,
                    const std::string& textCancel, QeE_MESSAGE_BOX_TYPE type, Callback_MESSAGE_BOX handler);
    // Shows or queues a record as it is (custom depth and sorting layer, the input kinds' fields).
    void ShowMessage(std::shared_ptr<QeMessageBoxInfo> info);
    void ShowMessage(const QeMessageBoxInfo& info) { ShowMessage(std::make_shared<QeMessageBoxInfo>(info)); }

    // Hides the box and shows the next queued record, if any.
    virtual void Close();

    bool IsShown() const;
    size_t QueuedCount() const { return msgQueue.size(); }

protected:
    void Awake() override;

    virtual void _Awake() {}
    virtual void _ShowMessage(const std::shared_ptr<QeMessageBoxInfo>& info) { (void)info; }

    // Clicking the named descendant (at or below `root`) runs `action` with the click sound, through
    // the game's button and its spacing of accepted clicks; a missing button is logged.
    void WireButton(engine::SceneObject* root, std::string_view name, std::function<void()> action);

    std::deque<std::shared_ptr<QeMessageBoxInfo>> msgQueue;
    Callback_MESSAGE_BOX handler;
    bool isOnBack = false;
    bool isErrorBox = false;

    // The dark backdrop of the boxes' templates, spread over the screen each time a box shows.
    static constexpr const char* kBackdrop = "BlackBG";

private:
    static constexpr float kFadeInTime = 0.15f;

    void Present(std::shared_ptr<QeMessageBoxInfo> info);
    void FadeIn();

    engine::Ref<QeFadeControl> _fadeControl;
};

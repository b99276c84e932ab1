#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "ui/screens/QeUIGlobal.h"

#include <cstdint>
#include <deque>
#include <string>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
class UITable;
} // namespace ui
} // namespace engine
class QeFadeControl;

// Where a tooltip goes relative to the widget it explains.
VH_ENUM(E_DIRECTION, int32_t, Top = 0, Center = 1, Bottom = 2, Left = 3, Right = 4, TopLeft = 5, TopRight = 6,
        BottomLeft = 7, BottomRight = 8, None = 9)

// The tooltip overlay: a short text, optionally titled, in the middle of the screen or next to
// the widget the player touched, kept inside the reference screen. One tooltip shows at a time;
// requests made while one is up (or still fading out) wait in order. Any press of the primary
// pointer, or the back key, closes it. Created hidden.
class QeUIG_ToolTipBox : public QeUIGlobal
{
public:
    static constexpr int MAX_BOX_WIDTH = 400;
    static constexpr int INTERVAL = 20;

    class QeToolTipBoxInfo
    {
    public:
        QeToolTipBoxInfo() = default;
        QeToolTipBoxInfo(std::string titleMessage, std::string message, engine::SceneObject* target,
                         E_DIRECTION dir, float addPosX, float addPosY);
        const std::string& p_titleMessage() const { return _titleMessage; }
        const std::string& p_message() const { return _message; }
        // Null when the target was destroyed while the request waited.
        engine::SceneObject* p_target() const { return _target.Get(); }
        E_DIRECTION p_dir() const { return _dir; }
        float p_addPosX() const { return _addPosX; }
        float p_addPosY() const { return _addPosY; }

    private:
        std::string _titleMessage;
        std::string _message;
        engine::Ref<engine::SceneObject> _target;
        E_DIRECTION _dir = E_DIRECTION::None;
        float _addPosX = 0.0f;
        float _addPosY = 0.0f;
    };

    // Texts shown unchanged.
    void ShowMessage(const std::string& message);
    void ShowMessage(const std::string& titleMessage, const std::string& message);
    void ShowMessage(const std::string& titleMessage, const std::string& message, engine::SceneObject* target,
                     E_DIRECTION dir = E_DIRECTION::None, float addPosX = 0.0f, float addPosY = 0.0f);
    // The keys are looked up first.
    void ShowMessageFromGameText(const std::string& messageKey);
    void ShowMessageFromGameText(const std::string& titleMessageKey, const std::string& messageKey);
    void ShowMessageFromGameText(const std::string& messageKey, engine::SceneObject* target, E_DIRECTION dir,
                                 float addPosX = 0.0f, float addPosY = 0.0f);
    void ShowMessageFromGameText(const std::string& titleMessageKey, const std::string& messageKey,
                                 engine::SceneObject* target, E_DIRECTION dir, float addPosX = 0.0f,
                                 float addPosY = 0.0f);

    // Fades the box out, then hides it and shows the oldest waiting request. A second call while
    // the box fades out does nothing, so one close never takes two requests off the queue.
    void Close();
    // Closes a shown tooltip and consumes the key.
    [[nodiscard]] bool OnBack() override;

    bool IsShown() const;
    size_t QueuedCount() const { return _msgQueue.size(); }

    // Empties both labels and sizes them, the box and the message label's position to zero.
    void Initialize();
    // Sets the text on a freely growing label; a text wider than MAX_BOX_WIDTH - INTERVAL wraps
    // at that width instead. The label's size is up to date on return.
    static void SetUILabel(engine::ui::UILabel* label, const std::string& message);
    // Keeps the box inside the reference screen centred on 0.
    void MovePosition();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine Layout(QeToolTipBoxInfo info);
    void Place(const QeToolTipBoxInfo& info);

    std::deque<QeToolTipBoxInfo> _msgQueue;
    engine::Ref<QeFadeControl> _fade;
    engine::Ref<engine::ui::UILabel> _lblMessage;
    engine::Ref<engine::ui::UILabel> _lblTitleMessage;
    engine::Ref<engine::ui::UISprite> _sprBox;
    engine::Ref<engine::ui::UITable> _tb;
    bool _closing = false;
};

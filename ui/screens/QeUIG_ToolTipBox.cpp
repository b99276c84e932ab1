/*
 * Shows one tooltip at a time: a request is laid out at once when the box is hidden and otherwise
 * joins _msgQueue. Layout measures the labels, sizes the box around them, places it and starts the
 * fade-in, in that order, because each step uses the sizes left by the one before. Close fades
 * out, hides the object and then feeds the oldest waiting request back through ShowMessage. The
 * object's active flag doubles as the "busy" state, and _closing guards the time between the close
 * request and the end of the fade.
 */
#include "ui/screens/QeUIG_ToolTipBox.h"

#include "data/text/LocalizationDB.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "ui/screens/QeFadeControl.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"

#include <cmath>

namespace
{
constexpr float kFadeTime = 0.3f;
// 400 - 20 = 380, so a label at its widest plus INTERVAL gives a box of exactly MAX_BOX_WIDTH.
constexpr int kMaxLabelWidth = QeUIG_ToolTipBox::MAX_BOX_WIDTH - QeUIG_ToolTipBox::INTERVAL;
} // namespace

QeUIG_ToolTipBox::QeToolTipBoxInfo::QeToolTipBoxInfo(std::string titleMessage, std::string message,
                                                     engine::SceneObject* target, E_DIRECTION dir,
                                                     float addPosX, float addPosY)
    : _titleMessage(std::move(titleMessage)), _message(std::move(message)), _target(target), _dir(dir),
      _addPosX(addPosX), _addPosY(addPosY)
{
}

// Hiding comes last, after the lookups. The fade component is added when the object has none;
// Layout and Close still cope with a null one.
void QeUIG_ToolTipBox::Awake()
{
    _fade = GetComponent<QeFadeControl>();
    if (!_fade)
        _fade = Owner()->AddComponent<QeFadeControl>();
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Label_Message", _lblMessage);
    (void)QeOverlayChildren::Find(root, "Label_TitleMessage", _lblTitleMessage);
    (void)QeOverlayChildren::Find(root, "Box", _sprBox);
    (void)QeOverlayChildren::Find(root, "Table", _tb);
    root->SetActive(false);
}

void QeUIG_ToolTipBox::OnDisable()
{
    // A fade cut short by the overlay going away never finishes; the next close must not wait
    // for it.
    _closing = false;
}

// The object stays active during the fade-out, so this remains true until the fade's callback
// hides it. That is what sends requests made in that time to the queue.
bool QeUIG_ToolTipBox::IsShown() const
{
    return Owner() != nullptr && Owner()->ActiveSelf();
}

void QeUIG_ToolTipBox::ShowMessage(const std::string& message)
{
    ShowMessage("", message, nullptr);
}

void QeUIG_ToolTipBox::ShowMessage(const std::string& titleMessage, const std::string& message)
{
    ShowMessage(titleMessage, message, nullptr);
}

// The other overloads end here. An empty title means a tooltip without one.
void QeUIG_ToolTipBox::ShowMessage(const std::string& titleMessage, const std::string& message,
                                   engine::SceneObject* target, E_DIRECTION dir, float addPosX, float addPosY)
{
    if (Owner() == nullptr)
        return;
    QeToolTipBoxInfo info(titleMessage, message, target, dir, addPosX, addPosY);
    if (IsShown())
    {
        _msgQueue.push_back(std::move(info));
        return;
    }
    // The old text and sizes are cleared before the object becomes active, so the previous
    // tooltip's content is not carried into the new one.
    Initialize();
    Owner()->SetActive(true);
    StartRoutine(Layout(std::move(info)));
}

// Keys are resolved at the time of the call, so a request that waits in the queue already holds
// its final text.
void QeUIG_ToolTipBox::ShowMessageFromGameText(const std::string& messageKey)
{
    ShowMessage("", LocalizationDB::Dynamic(messageKey), nullptr);
}

void QeUIG_ToolTipBox::ShowMessageFromGameText(const std::string& titleMessageKey,
                                               const std::string& messageKey)
{
    ShowMessage(LocalizationDB::Dynamic(titleMessageKey), LocalizationDB::Dynamic(messageKey), nullptr);
}

void QeUIG_ToolTipBox::ShowMessageFromGameText(const std::string& messageKey, engine::SceneObject* target,
                                               E_DIRECTION dir, float addPosX, float addPosY)
{
    ShowMessage("", LocalizationDB::Dynamic(messageKey), target, dir, addPosX, addPosY);
}

void QeUIG_ToolTipBox::ShowMessageFromGameText(const std::string& titleMessageKey,
                                               const std::string& messageKey, engine::SceneObject* target,
                                               E_DIRECTION dir, float addPosX, float addPosY)
{
    ShowMessage(LocalizationDB::Dynamic(titleMessageKey), LocalizationDB::Dynamic(messageKey), target, dir,
                addPosX, addPosY);
}

void QeUIG_ToolTipBox::Initialize()
{
    for (engine::ui::UILabel* label : {_lblMessage.Get(), _lblTitleMessage.Get()})
    {
        if (label == nullptr)
            continue;
        label->SetText("");
        label->SetDimensions(0, 0);
    }
    if (engine::ui::UISprite* box = _sprBox.Get())
    {
        box->SetDimensions(0, 0);
        box->Owner()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    // Only the message label has its position and overflow reset here; the title's overflow mode
    // is set in SetUILabel when there is a title to show.
    if (engine::ui::UILabel* message = _lblMessage.Get())
    {
        message->Owner()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        message->SetOverflowWidth(0);
        message->SetOverflow(engine::ui::Overflow::ResizeFreely);
    }
}

void QeUIG_ToolTipBox::SetUILabel(engine::ui::UILabel* label, const std::string& message)
{
    if (label == nullptr)
        return;
    // The label may still be in wrapping mode from an earlier long text, so it goes back to free
    // growth first; otherwise the natural width could not be measured.
    label->SetOverflowWidth(0);
    label->SetOverflow(engine::ui::Overflow::ResizeFreely);
    label->SetText(message);
    label->ProcessText();
    // The width is valid only after ProcessText. A text 500 wide is set to 380 and processed
    // again, which turns the excess into extra height; one 150 wide keeps its size.
    if (label->Width() > kMaxLabelWidth)
    {
        label->SetOverflow(engine::ui::Overflow::ResizeHeight);
        label->SetWidth(kMaxLabelWidth);
        label->ProcessText();
    }
}

// The request is taken by value so that the coroutine's own frame holds its texts, whatever
// happens to the caller's copy.
engine::Routine QeUIG_ToolTipBox::Layout(QeToolTipBoxInfo info)
{
    engine::ui::UILabel* title = _lblTitleMessage.Get();
    engine::ui::UILabel* message = _lblMessage.Get();
    const bool hasTitle = !info.p_titleMessage().empty();
    if (title != nullptr)
    {
        if (hasTitle)
            SetUILabel(title, info.p_titleMessage());
        QeOverlayChildren::SetActive(title->Owner(), hasTitle);
    }
    SetUILabel(message, info.p_message());
    if (engine::ui::UITable* table = _tb.Get())
        table->Reposition();

    const int titleWidth = title != nullptr ? title->Width() : 0;
    const int messageWidth = message != nullptr ? message->Width() : 0;
    const int messageHeight = message != nullptr ? message->Height() : 0;
    // The box takes the wider label and the stacked heights. A title of 90 x 30 over a message of
    // 150 x 40 with a vertical table padding of 5 gives width 150 and height 75, so the box
    // becomes 170 x 95.
    const int width = messageWidth > titleWidth ? messageWidth : titleWidth;
    int height = messageHeight;
    if (hasTitle && title != nullptr)
    {
        const int padding = _tb ? static_cast<int>(_tb->Padding().y) : 0;
        height = title->Height() + messageHeight + padding;
    }
    if (engine::ui::UISprite* box = _sprBox.Get())
        box->SetDimensions(width + INTERVAL, height + INTERVAL);
    // Placing must follow SetDimensions, since the offsets and the screen limits are computed from
    // the box's size.
    Place(info);

    if (QeFadeControl* fade = _fade.Get())
        fade->FadeIn({}, kFadeTime);
    co_await engine::NextFrame{};
}

// Puts the box beside its target, or at local zero when there is none, which includes a target
// destroyed while the request was queued.
void QeUIG_ToolTipBox::Place(const QeToolTipBoxInfo& info)
{
    engine::ui::UISprite* box = _sprBox.Get();
    if (box == nullptr)
        return;
    engine::SceneObject* boxObject = box->Owner();
    engine::SceneObject* target = info.p_target();
    if (target == nullptr)
    {
        boxObject->SetLocalPosition({0.0f, 0.0f, 0.0f});
        return;
    }
    // The target's world position is taken over first and the offset is then added in local space,
    // so addPosX and addPosY are in the box's parent units.
    boxObject->SetPosition(target->Position());
    const float w = static_cast<float>(box->Width());
    const float h = static_cast<float>(box->Height());
    const float x = info.p_addPosX();
    const float y = info.p_addPosY();
    engine::Vector2 offset{0.0f, 0.0f};
    // On the side the box is moved to, the extra distance pushes it further away; on the other
    // axis it is simply added. For a 170 x 95 box with x = 10 and y = 5, Top gives (10, 52.5),
    // Bottom (10, -52.5), Left (-95, 5) and TopRight (95, 52.5). Center and None leave the box
    // centred on the target.
    switch (info.p_dir())
    {
    case E_DIRECTION::Top:
        offset = {x, h / 2 + y};
        break;
    case E_DIRECTION::Bottom:
        offset = {x, -h / 2 - y};
        break;
    case E_DIRECTION::Left:
        offset = {-w / 2 - x, y};
        break;
    case E_DIRECTION::Right:
        offset = {w / 2 + x, y};
        break;
    case E_DIRECTION::TopLeft:
        offset = {-w / 2 - x, h / 2 + y};
        break;
    case E_DIRECTION::TopRight:
        offset = {w / 2 + x, h / 2 + y};
        break;
    case E_DIRECTION::BottomLeft:
        offset = {-w / 2 - x, -h / 2 - y};
        break;
    case E_DIRECTION::BottomRight:
        offset = {w / 2 + x, -h / 2 - y};
        break;
    case E_DIRECTION::Center:
    case E_DIRECTION::None:
        break;
    }
    const engine::Vector3 at = boxObject->LocalPosition();
    boxObject->SetLocalPosition({at.x + offset.x, at.y + offset.y, at.z});
    MovePosition();
}

// Local zero is taken as the middle of the screen and the box's position as its centre. If the
// screen were 1280 wide, a 170 wide box at x = 600 would reach 685, past 640, so x would become
// 555.
void QeUIG_ToolTipBox::MovePosition()
{
    engine::ui::UISprite* box = _sprBox.Get();
    if (box == nullptr)
        return;
    const QeUIManager& manager = QeUIManager::Instance();
    const float halfScreenWidth = manager.UI_SCREEN_WIDTH / 2;
    const float halfScreenHeight = manager.UI_SCREEN_HEIGHT / 2;
    const auto halfWidth = static_cast<float>(box->Width() / 2);
    const auto halfHeight = static_cast<float>(box->Height() / 2);
    engine::Vector3 at = box->Owner()->LocalPosition();
    if (at.x - halfWidth < -halfScreenWidth)
        at.x = halfWidth - halfScreenWidth;
    else if (at.x + halfWidth > halfScreenWidth)
        at.x = halfScreenWidth - halfWidth;
    if (at.y - halfHeight < -halfScreenHeight)
        at.y = halfHeight - halfScreenHeight;
    else if (at.y + halfHeight > halfScreenHeight)
        at.y = halfScreenHeight - halfHeight;
    box->Owner()->SetLocalPosition(at);
}

void QeUIG_ToolTipBox::Close()
{
    if (!IsShown() || _closing)
        return;
    _closing = true;
    // The fade may finish after this component is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<QeUIG_ToolTipBox> self(this);
    auto finish = [self]
    {
        QeUIG_ToolTipBox* box = self.Get();
        if (box == nullptr)
            return;
        // Hiding has to come before the ShowMessage call below: while the object is active, that
        // call would put the request back at the end of the queue instead of showing it.
        QeOverlayChildren::SetActive(box->Owner(), false);
        box->_closing = false;
        box->Initialize();
        if (box->_msgQueue.empty())
            return;
        // The request is moved into a local before pop_front destroys its slot, because
        // ShowMessage receives the texts by reference.
        QeToolTipBoxInfo next = std::move(box->_msgQueue.front());
        box->_msgQueue.pop_front();
        box->ShowMessage(next.p_titleMessage(), next.p_message(), next.p_target(), next.p_dir(),
                         next.p_addPosX(), next.p_addPosY());
    };
    if (QeFadeControl* fade = _fade.Get())
        fade->FadeOut(finish, kFadeTime);
    else
        finish();
}

// During a fade-out the key is still consumed, although Close then does nothing.
bool QeUIG_ToolTipBox::OnBack()
{
    if (!IsShown())
        return false;
    Close();
    return true;
}

void QeUIG_ToolTipBox::Update()
{
    if (engine::Services::Input()->PrimaryPointerPressedThisFrame())
        Close();
}

/*
 * Shows queued messages one at a time in a speech box, typed out letter by letter. AddMessage
 * fills the queue and SetMessage takes its front line, which ShowRoutine puts on screen a frame
 * later. Update moves `_state` from Typing to TypeFinished; touches take it to Idle, and Update
 * then starts FinishRoutine, which calls SetMessage again until the queue is empty and the end
 * action runs. `_messageSerial` changes with each show or stop, so a routine can tell that its
 * message was replaced. The placement methods use the size measured in Awake and end by keeping
 * the box on screen.
 */
#include "tutorial/QeTutorialUI_Dialogue.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Typewriter.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "resources/QeResourceManager.h"
#include "tutorial/QeTutorialManager.h"
#include "tutorial/QeTutorialUI.h"
#include "tutorial/QeTutorialUI_TouchBackBG.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

namespace
{

// How far inside an edge MovePosition puts a box that crossed it.
constexpr float kEdgeMargin = 10.0f;

QeTutorialUI_TouchBackBG* CurrentCatcher(engine::Component& box)
{
    // The manager's overlay goes first; when there is no current tutorial, or it has no overlay
    // yet, the search goes on up the box's own parents.
    if (const auto& current = QeTutorialManager::Instance().p_curTutorial())
    {
        if (QeTutorialUI* overlay = current->p_tutorialUI())
            return overlay->p_touchBG();
    }
    // An overlay run without the manager (its tests, a tool) still has its own catcher.
    if (auto* overlay = box.GetComponentInParent<QeTutorialUI>(true))
        return overlay->p_touchBG();
    return nullptr;
}

// The panels from `object` down in tree order; below an object with a panel nothing is looked at.
void CollectPanels(engine::SceneObject* object, std::vector<engine::Ref<engine::ui::UIPanel>>& panels)
{
    if (auto* panel = object->GetComponent<engine::ui::UIPanel>())
    {
        panels.emplace_back(panel);
        // With a panel on the box's root the list holds just that one, and SetMessageBoxDepth
        // leaves nested panels alone.
        return;
    }
    for (engine::SceneObject* child : object->Children())
        CollectPanels(child, panels);
}

// One axis of MovePosition: `half` is half the background's extent, `limit` half the screen's.
float Clamp(float value, float half, float limit)
{
    // With half 100 and limit 640, a value of -600 puts the edge at -700, so the result is 100 -
    // 640 + 10 = -530 and the edge lies at -630, 10 inside. An edge exactly on the limit is left
    // there. For a box wider than the screen the lower edge is tested first and decides.
    if (value - half < -limit)
        return half - limit + kEdgeMargin;
    if (value + half > limit)
        return limit - half - kEdgeMargin;
    return value;
}

} // namespace

// ---- Creation and visibility ----

void QeTutorialUI_Dialogue::Awake()
{
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* label = QeObjectFinder::FindChild(root, "Label_Name"))
        _lblName = label->GetComponent<engine::ui::UILabel>();
    if (engine::SceneObject* label = QeObjectFinder::FindChild(root, "Label_Text"))
    {
        _lblText = label->GetComponent<engine::ui::UILabel>();
        auto* typewriter = label->GetComponent<engine::ui::Typewriter>();
        // The template needs only the label; its typewriter is added when there is none.
        if (typewriter == nullptr)
            typewriter = label->AddComponent<engine::ui::Typewriter>();
        _typewriter = typewriter;
    }
    if (engine::SceneObject* face = QeObjectFinder::FindChild(root, "Tex"))
        _texFace = face->GetComponent<engine::ui::UITexture>();
    if (engine::SceneObject* background = QeObjectFinder::FindChild(root, "Spr_SelectMiddle"))
        _sprBG = background->GetComponent<engine::ui::UISprite>();
    if (!_lblText)
        QeLogger::LogError("[QeTutorialUI_Dialogue] {0} has no Label_Text; its messages show no text",
                           root->Name());
    if (!_sprBG)
        QeLogger::LogWarning(
            "[QeTutorialUI_Dialogue] {0} has no Spr_SelectMiddle; it is kept on screen as a point",
            root->Name());
    SetTypewriterEnabled(false);
    // Measured once, at creation. SetPositionSide and SetPostionTarget rely on it, so a later
    // change of the box's size does not reach them.
    _size = engine::ui::CalculateRelativeWidgetBounds(*root, *root, true).Size();
    CollectPanels(root, _listPanels);
    _state = State::Disable;
    engine::Ref<QeTutorialUI_Dialogue> self(this);
    QeUIButton::EventClick(root,
                           [self]
                           {
                               if (QeTutorialUI_Dialogue* box = self.Get())
                                   box->OnClick();
                           });
}

void QeTutorialUI_Dialogue::OnEnable()
{
    engine::Ref<QeTutorialUI_Dialogue> self(this);
    // A touch on the catcher goes to FinishType and ends the message in one go, while a tap on the
    // box itself goes to OnClick and takes two. Without a catcher only the second way is left.
    if (QeTutorialUI_TouchBackBG* catcher = CurrentCatcher(*this))
        _touchToken = catcher->AddTouch(
            [self]
            {
                if (QeTutorialUI_Dialogue* box = self.Get())
                    box->FinishType();
            });
}

void QeTutorialUI_Dialogue::OnDisable()
{
    // Gives up the token from OnEnable, which takes a new one each time the box is enabled.
    _touchToken = engine::Subscription();
}

float QeTutorialUI_Dialogue::Alpha() const
{
    const auto* panel = Owner()->GetComponent<engine::ui::UIPanel>();
    // A box without a panel reads as fully faded out.
    return panel != nullptr ? panel->Alpha() : 0.0f;
}

void QeTutorialUI_Dialogue::SetTypewriterEnabled(bool enabled)
{
    if (engine::ui::Typewriter* typewriter = _typewriter.Get())
        typewriter->SetEnabled(enabled);
}

// ---- The queue ----

void QeTutorialUI_Dialogue::AddMessage(MessageInfo line, Callback endAction)
{
    std::vector<MessageInfo> lines;
    lines.push_back(std::move(line));
    AddMessage(std::move(lines), std::move(endAction));
}

void QeTutorialUI_Dialogue::AddMessage(std::vector<MessageInfo> lines, Callback endAction)
{
    // A message of the old queue still showing or ending would otherwise take the new queue's
    // first message as its successor.
    StopMessageRoutines();
    // Replaces the queue rather than adding to it: lines still waiting are dropped, and so is the
    // former end action, which does not run.
    _messageQueue.assign(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    _endCall = std::move(endAction);
    // Puts the box back in the middle, so a call that places it must come after AddMessage.
    Owner()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    // With no lines this finds the queue empty and runs the end action at once, without activating
    // the box.
    SetMessage();
}

void QeTutorialUI_Dialogue::SetMessage()
{
    if (!_messageQueue.empty())
    {
        // Activated before SetMessageInfo, which puts the message back if the box is not active.
        Owner()->SetActive(true);
        MessageInfo info = std::move(_messageQueue.front());
        _messageQueue.pop_front();
        SetMessageInfo(&info);
        return;
    }
    _shownKey.clear();
    if (_endCall)
    {
        // Cleared first: the end action may fill the box again.
        Callback end = std::move(_endCall);
        // A moved-from std::function may still hold something, so it is emptied explicitly.
        _endCall = nullptr;
        end();
    }
}

void QeTutorialUI_Dialogue::SetMessageInfo(const MessageInfo* info)
{
    if (info == nullptr)
    {
        if (_endCall)
        {
            // Unlike SetMessage, this keeps `_endCall`, so the action can run again later. It
            // calls a copy because the action may replace `_endCall` while it runs.
            const Callback end = _endCall;
            end();
        }
        return;
    }
    _shownKey = info->msg;
    ++_messageSerial;
    if (_showRoutine.IsRunning())
        StopRoutine(_showRoutine);
    if (!IsActiveAndEnabled())
    {
        // Not active in the hierarchy (its overlay is hidden): nothing would run the routine.
        QeLogger::LogWarning("[QeTutorialUI_Dialogue] {0} is not shown; the message {1} waits",
                             Owner()->Name(), info->msg);
        // Put back at the front, so the order is kept when SetMessage next takes a line.
        _messageQueue.push_front(*info);
        return;
    }
    // The routine gets its own copy of the message: `info` points at a local of SetMessage that is
    // gone when the routine resumes.
    _showRoutine = StartRoutine(ShowRoutine(*info, _messageSerial));
}

void QeTutorialUI_Dialogue::StopMessageRoutines()
{
    // The new serial reaches a ShowRoutine that is just inside its own show action: it compares
    // the numbers afterwards and leaves.
    ++_messageSerial;
    if (_showRoutine.IsRunning())
        StopRoutine(_showRoutine);
    if (_finishRoutine.IsRunning())
        StopRoutine(_finishRoutine);
    _showRoutine = {};
    _finishRoutine = {};
}

engine::Routine QeTutorialUI_Dialogue::ShowRoutine(MessageInfo info, uint32_t serial)
{
    _dontTouch = false;
    SetTypewriterEnabled(false);
    co_await engine::NextFrame{};
    // An empty name keeps the name already on the label, and an empty picture name below keeps the
    // face, so follow-up lines of one speaker can leave both out.
    if (engine::ui::UILabel* name = _lblName.Get(); name != nullptr && !info.name.empty())
        name->SetText(LocalizationDB::Dynamic(info.name));
    if (engine::ui::UITexture* face = _texFace.Get(); face != nullptr && !info.texName.empty())
    {
        if (auto texture = QeResourceManager::Instance().LoadTexture2D(info.texName, true))
            face->SetMainTexture(texture);
        else
            QeLogger::LogWarning("[QeTutorialUI_Dialogue] no face picture {0}", info.texName);
    }
    if (engine::ui::UILabel* text = _lblText.Get())
        text->SetText(LocalizationDB::Dynamic(info.msg));
    if (info.showCallBack)
    {
        // Runs after the texts are set but before the fade and the typing. If this message has
        // serial 5 and the action calls AddMessage, the stop makes it 6 and the new message 7, so
        // the test below ends this routine before it can touch the new message's state.
        info.showCallBack();
        // The action filled, closed or ended the box: this message is over.
        if (serial != _messageSerial)
            co_return;
    }
    if (engine::ui::UILabel* name = _lblName.Get())
        engine::TweenAlpha::Begin(*name->Owner(), 0.3, 1.0f);
    engine::TweenAlpha::Begin(*Owner(), FadeOutInterval, 1.0f);
    if (engine::ui::Typewriter* typewriter = _typewriter.Get())
    {
        typewriter->SetEnabled(true);
        typewriter->SetLettersPerSecond(kLettersPerSecond);
        // Comes after the text is set and the typewriter enabled, so that the typing starts from
        // the first letter of the new message.
        typewriter->ResetToBeginning();
    }
    _state = State::Typing;
}

engine::Routine QeTutorialUI_Dialogue::FinishRoutine()
{
    // Leaves Idle first, since Update would start another ending on each frame spent there;
    // OnClick ignores taps in this state as well.
    _state = State::Disable;
    // Between two messages the box stays visible and only its text changes; it fades when nothing
    // follows or when `_dialogueCloseMode` is set.
    if (_messageQueue.empty() || _dialogueCloseMode)
    {
        engine::TweenAlpha::Begin(*Owner(), FadeOutInterval, 0.0f);
        co_await engine::WaitForSeconds{0.2};
    }
    if (engine::ui::UILabel* text = _lblText.Get())
        text->SetText(std::string());
    // Must stay the last step: it may run the end action, and if that refills the box,
    // StopMessageRoutines stops this very routine.
    SetMessage();
}

// ---- The frame and the touches ----

void QeTutorialUI_Dialogue::Update()
{
    switch (_state)
    {
    case State::Typing:
        // Without a typewriter the text counts as fully typed, so the message can still be ended.
        if (engine::ui::Typewriter* typewriter = _typewriter.Get();
            typewriter == nullptr || typewriter->IsFinished())
            _state = State::TypeFinished;
        break;
    case State::TypeFinished:
        SetTypewriterEnabled(false);
        break;
    case State::Idle:
        if (engine::Time::GameTime() > _fadeOutTime)
            _finishRoutine = StartRoutine(FinishRoutine());
        break;
    default:
        break;
    }
}

void QeTutorialUI_Dialogue::OnClick()
{
    if (_dontTouch)
        return;
    // The first tap completes the text and the second one ends the message, FadeOutInterval after
    // the tap. Taps in the other states do nothing.
    if (_state == State::Typing)
    {
        if (engine::ui::Typewriter* typewriter = _typewriter.Get())
            typewriter->Finish();
        _state = State::TypeFinished;
    }
    else if (_state == State::TypeFinished)
    {
        _state = State::Idle;
        _fadeOutTime = engine::Time::GameTime() + FadeOutInterval;
    }
}

void QeTutorialUI_Dialogue::FinishType()
{
    // Only a message that shows, or is about to, can end: a second touch while one ends would
    // start another ending and skip the next message, and a closed box stays closed.
    if (_finishRoutine.IsRunning() || (_state == State::Disable && !_showRoutine.IsRunning()))
        return;
    // A message still waiting to show ends with the others: its show must not bring it back.
    if (_showRoutine.IsRunning())
        StopRoutine(_showRoutine);
    if (engine::ui::Typewriter* typewriter = _typewriter.Get())
        typewriter->Finish();
    _state = State::Idle;
    // A deadline of zero has already passed once the game clock runs, so Update starts the ending
    // without the delay that OnClick sets.
    _fadeOutTime = 0.0;
}

void QeTutorialUI_Dialogue::Close()
{
    // The queue and `_endCall` are left as they are: closing does not run the end action, and the
    // remaining lines wait until SetMessage is called or AddMessage replaces them.
    StopMessageRoutines();
    // A fade still running would bring the box back.
    if (auto* fade = Owner()->GetComponent<engine::TweenAlpha>())
        fade->SetEnabled(false);
    if (auto* panel = Owner()->GetComponent<engine::ui::UIPanel>())
        panel->SetAlpha(0.0f);
    // With this state and no show routine running, FinishType ignores touches on the catcher.
    _state = State::Disable;
}

// ---- Depth and placement ----

void QeTutorialUI_Dialogue::SetMessageBoxDepth(int depth)
{
    for (const auto& ref : _listPanels)
    {
        // Raised before use: a depth of 30 gives the first panel 31 and the second 32. A panel
        // that is gone uses up no number.
        if (engine::ui::UIPanel* panel = ref.Get())
            panel->SetDepth(++depth);
    }
}

void QeTutorialUI_Dialogue::SetPositionSide(E_DIRECTION dir)
{
    const auto device = engine::Services::Device();
    const float W = static_cast<float>(device->ScreenWidth());
    const float H = static_cast<float>(device->ScreenHeight());
    const float w = _size.x;
    const float h = _size.y;
    // These centres put the box flush with the screen's edges. For a 1280 x 720 screen and a 400 x
    // 200 box, left is 200 - 640 = -440, right 440, top 360 - 100 = 260 and bottom -260.
    const float left = w / 2 - W / 2;
    const float right = W / 2 - w / 2;
    const float top = H / 2 - h / 2;
    const float bottom = h / 2 - H / 2;
    engine::Vector3 position = Owner()->LocalPosition();
    switch (dir)
    {
    case E_DIRECTION::Top:
        position = {0.0f, top, 0.0f};
        break;
    case E_DIRECTION::Center:
        position = {0.0f, 0.0f, 0.0f};
        break;
    case E_DIRECTION::Bottom:
        position = {0.0f, bottom, 0.0f};
        break;
    case E_DIRECTION::Left:
        position = {left, 0.0f, 0.0f};
        break;
    case E_DIRECTION::Right:
        position = {right, 0.0f, 0.0f};
        break;
    case E_DIRECTION::TopLeft:
        position = {left, top, 0.0f};
        break;
    case E_DIRECTION::TopRight:
        position = {right, top, 0.0f};
        break;
    case E_DIRECTION::BottomLeft:
        position = {left, bottom, 0.0f};
        break;
    case E_DIRECTION::BottomRight:
        position = {right, bottom, 0.0f};
        break;
    default:
        break;
    }
    // Set before MovePosition, which reads the position back from the object and corrects it.
    Owner()->SetLocalPosition(position);
    MovePosition();
}

void QeTutorialUI_Dialogue::SetPostionTarget(engine::SceneObject* target, E_DIRECTION dir, float addX,
                                             float addY)
{
    if (target == nullptr)
    {
        QeLogger::LogWarning("[QeTutorialUI_Dialogue] no target to place {0} beside", Owner()->Name());
        MovePosition();
        return;
    }
    // Moving the box onto the target and reading the local position back turns the target's place
    // into the coordinates of the box's parent, where the offsets below apply.
    Owner()->SetPosition(target->Position());
    const engine::Vector3 p = Owner()->LocalPosition();
    const float w = _size.x;
    const float h = _size.y;
    engine::Vector3 position = p;
    switch (dir)
    {
    case E_DIRECTION::Top:
        // Only the box's own half height is added, so its lower edge lies on the target's position
        // and addY has to clear the target itself. With p.y 50, h 200 and addY 30 the centre is at
        // 180 and the lower edge at 80.
        position = {p.x + addX, p.y + h / 2 + addY, p.z};
        break;
    case E_DIRECTION::Bottom:
        position = {p.x + addX, p.y - h / 2 + addY, p.z};
        break;
    case E_DIRECTION::Left:
        position = {p.x - w / 2 + addX, p.y + addY, p.z};
        break;
    case E_DIRECTION::Right:
        position = {p.x + w / 2 + addX, p.y + addY, p.z};
        break;
    // Center and the diagonals leave the box on the target's position and do not use addX and
    // addY.
    default:
        break;
    }
    Owner()->SetLocalPosition(position);
    MovePosition();
}

void QeTutorialUI_Dialogue::MovePosition()
{
    const QeUIManager& ui = QeUIManager::Instance();
    const float A = ui.UI_SCREEN_WIDTH / 2;
    const float B = ui.UI_SCREEN_HEIGHT / 2;
    // Halved as whole numbers, the remainder dropped.
    const float c = _sprBG ? static_cast<float>(_sprBG->Width() / 2) : 0.0f;
    const float d = _sprBG ? static_cast<float>(_sprBG->Height() / 2) : 0.0f;
    engine::Vector3 position = Owner()->LocalPosition();
    // Without a background both halves are 0 and only the box's centre is kept inside: with a
    // limit of 640, an x of 650 becomes 630.
    position.x = Clamp(position.x, c, A);
    position.y = Clamp(position.y, d, B);
    Owner()->SetLocalPosition(position);
}

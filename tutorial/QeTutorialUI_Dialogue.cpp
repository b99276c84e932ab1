#include "tutorial/QeTutorialUI_Dialogue.h"

#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"
#include "tutorial/QeTutorialManager.h"
#include "tutorial/QeTutorialUI.h"
#include "tutorial/QeTutorialUI_TouchBackBG.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

namespace
{
// Where each side puts the box, in the 1280 x 720 root.
engine::Vector3 SidePosition(E_DIRECTION dir)
{
    switch (dir)
    {
    case E_DIRECTION::Top:
        return {0, 220, 0};
    case E_DIRECTION::Bottom:
        return {0, -220, 0};
    case E_DIRECTION::Left:
        return {-300, 0, 0};
    case E_DIRECTION::Right:
        return {300, 0, 0};
    case E_DIRECTION::TopLeft:
        return {-300, 220, 0};
    case E_DIRECTION::TopRight:
        return {300, 220, 0};
    case E_DIRECTION::BottomLeft:
        return {-300, -220, 0};
    case E_DIRECTION::BottomRight:
        return {300, -220, 0};
    default:
        return {0, 0, 0};
    }
}

QeTutorialUI_TouchBackBG* CurrentCatcher(engine::Component& box)
{
    if (const auto& current = QeTutorialManager::Instance().p_curTutorial())
    {
        if (QeTutorialUI* overlay = current->p_tutorialUI())
            return overlay->p_touchBG();
    }
    if (auto* overlay = box.GetComponentInParent<QeTutorialUI>(true))
        return overlay->p_touchBG();
    return nullptr;
}
} // namespace

void QeTutorialUI_Dialogue::Awake()
{
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* label = QeObjectFinder::FindChild(root, "Label_Message"))
        _labelMessage = label->GetComponent<engine::ui::UILabel>();
    if (engine::SceneObject* label = QeObjectFinder::FindChild(root, "Label_Name"))
        _labelName = label->GetComponent<engine::ui::UILabel>();
    if (engine::SceneObject* picture = QeObjectFinder::FindChild(root, "Tex_Speaker"))
        _texSpeaker = picture->GetComponent<engine::ui::UITexture>();
    engine::Ref<QeTutorialUI_Dialogue> self(this);
    QeUIButton::EventClick(root,
                           [self]
                           {
                               if (QeTutorialUI_Dialogue* box = self.Get())
                                   box->OnTouchBox();
                           });
}

void QeTutorialUI_Dialogue::OnEnable()
{
    engine::Ref<QeTutorialUI_Dialogue> self(this);
    if (QeTutorialUI_TouchBackBG* catcher = CurrentCatcher(*this))
        _touchToken = catcher->AddTouch(
            [self]
            {
                if (QeTutorialUI_Dialogue* box = self.Get())
                    box->OnTouch();
            });
}

void QeTutorialUI_Dialogue::OnDisable()
{
    _touchToken = engine::Subscription();
}

float QeTutorialUI_Dialogue::Alpha() const
{
    const auto* panel = Owner()->GetComponent<engine::ui::UIPanel>();
    return panel != nullptr ? panel->Alpha() : 0.0f;
}

void QeTutorialUI_Dialogue::AddMessage(MessageInfo line, Callback endAction)
{
    std::vector<MessageInfo> lines;
    lines.push_back(std::move(line));
    AddMessage(std::move(lines), std::move(endAction));
}

void QeTutorialUI_Dialogue::AddMessage(std::vector<MessageInfo> lines, Callback endAction)
{
    _queue.assign(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    _endAction = std::move(endAction);
    Owner()->SetActive(true);
    if (auto* panel = Owner()->GetComponent<engine::ui::UIPanel>())
        panel->SetAlpha(1.0f);
    ShowNext();
}

void QeTutorialUI_Dialogue::ShowNext()
{
    if (_queue.empty())
    {
        _state = State::Idle;
        _shownKey.clear();
        Callback end = std::move(_endAction);
        _endAction = nullptr;
        if (end)
            end();
        return;
    }
    MessageInfo line = std::move(_queue.front());
    _queue.pop_front();
    _state = State::Showing;
    _shownKey = line.msg;
    if (_labelMessage)
        _labelMessage->SetText(LocalizationDB::Dynamic(line.msg));
    if (_labelName)
        _labelName->SetText(line.name.empty() ? std::string() : LocalizationDB::Dynamic(line.name));
    if (_texSpeaker && !line.texName.empty())
        QeUIManager::Instance().CreateTexture(_texSpeaker.Get(), line.texName);
    if (line.showCallBack)
        line.showCallBack();
}

void QeTutorialUI_Dialogue::OnTouch()
{
    if (_state == State::Showing)
        ShowNext();
}

void QeTutorialUI_Dialogue::OnTouchBox()
{
    if (!_dontTouch)
        OnTouch();
}

void QeTutorialUI_Dialogue::Close()
{
    if (auto* panel = Owner()->GetComponent<engine::ui::UIPanel>())
        panel->SetAlpha(0.0f);
    _queue.clear();
    _endAction = nullptr;
    _state = State::Idle;
    _shownKey.clear();
}

void QeTutorialUI_Dialogue::SetMessageBoxDepth(int depth)
{
    std::vector<engine::ui::UIPanel*> panels;
    QeObjectFinder::FindComponentsInchild(Owner(), panels);
    for (engine::ui::UIPanel* panel : panels)
        panel->SetDepth(++depth);
}

void QeTutorialUI_Dialogue::SetPositionSide(E_DIRECTION dir)
{
    Owner()->SetLocalPosition(SidePosition(dir));
}

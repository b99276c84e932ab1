/*
 * Builds the training room screen once in _Awake, by writing its labels and tying each button to a
 * handler. Register makes the screen known to QeUIManager, and OnClickBack is the one handler that
 * leaves it. Buttons or labels that are not found are passed over, so the rest of the screen is
 * still set up.
 */
#include "lobby/matchmaking/QeUIL_TrainingRoom.h"

#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

namespace
{

void SetLabel(engine::SceneObject* parent, std::string_view name, std::string_view key)
{
    engine::SceneObject* object = parent != nullptr ? QeObjectFinder::FindChild(parent, name) : nullptr;
    engine::ui::UILabel* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
    if (label == nullptr)
    {
        // A missing parent is logged as "(none)", so the message can be built without touching a
        // null object.
        QeLogger::LogError("Not found child in " + (parent != nullptr ? parent->Name() : std::string("(none)")) +
                           " : " + std::string(name));
        return;
    }
    label->SetText(LocalizationDB::Dynamic(key));
}

} // namespace

void QeUIL_TrainingRoom::Register()
{
    QeUIManager::Instance().RegisterSceneUI<QeUIL_TrainingRoom>(QeE_UI_SCENE::L_TrainingRoom, "UIL_TrainingRoom");
}

void QeUIL_TrainingRoom::_Awake()
{
    engine::SceneObject* root = Owner();
    engine::Ref<QeUIL_TrainingRoom> self(this);
    // Wraps a member handler in a click callback that checks the screen is still there, since a
    // button keeps its callback for later clicks.
    auto bind = [self](void (QeUIL_TrainingRoom::*handler)())
    {
        return [self, handler]
        {
            if (QeUIL_TrainingRoom* screen = self.Get())
                (screen->*handler)();
        };
    };
    SetLabel(root, "Label_Title", "훈련장");
    SetLabel(root, "Label_SubTitle", "(실험일지 조건 달성 불가능)");
    // The label is looked up under the button that EventClick returns, so nothing is written when
    // there is no button.
    if (engine::SceneObject* back = QeUIButton::EventClick(root, "BTN_Back", bind(&QeUIL_TrainingRoom::OnClickBack)))
        SetLabel(back, "Label", "뒤로가기");

    struct Mode
    {
        const char* button;
        const char* name;
        const char* contents;
        void (QeUIL_TrainingRoom::*handler)();
    };
    const Mode modes[] = {
        {"BTN_ModeTutorial", "튜토리얼", "혼자서 배경스토리를 즐기며 연습할 수 있습니다.", &QeUIL_TrainingRoom::OnClickTutorial},
        {"BTN_ModePractice", "전투 훈련", "AI를 상대로 기초적인 전투 기술을 연마할 수 있습니다.",
         &QeUIL_TrainingRoom::OnClickPractice},
        {"BTN_ModeSingle", "싱글대전", "AI와 함께 마음 편히 연습해보세요.(업적, 실험일지 조건 달성 불가능)",
         &QeUIL_TrainingRoom::OnClickSingle},
        {"BTN_ModePrivate", "비공개대전", "친구들과 우정파괴 게임을 진행합니다(업적, 실험일지 조건 달성 불가능)",
         &QeUIL_TrainingRoom::OnClickPrivate},
    };
    // The labels have the same two names under each button, so they are searched from the button
    // and not from the root.
    for (const Mode& mode : modes)
    {
        engine::SceneObject* button = QeUIButton::EventClick(root, mode.button, bind(mode.handler));
        if (button == nullptr)
            continue;
        SetLabel(button, "Label_Name", mode.name);
        SetLabel(button, "Label_Contents", mode.contents);
    }
}

void QeUIL_TrainingRoom::OnClickBack() { QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby, QeE_UI_PART::None); }

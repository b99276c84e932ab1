#include "input/BackKeyControl.h"

#include "core/QeSceneSwitcher.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/DeadReasonResult.h"
#include "model/state/QePlayerInfo.h"
#include "observer/Observer_EndEffect.h"
#include "observer/screens/WatchingFrame.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/popup/PopUpControl.h"
#include "ui/popup/PopupTypes.h"

std::unique_ptr<engine::Component> BackKeyControl::Clone() const
{
    auto copy = std::make_unique<BackKeyControl>();
    copy->returnActionPanel = returnActionPanel;
    copy->ignoreBackKey = ignoreBackKey;
    copy->SetEnabled(Enabled());
    return copy;
}

bool BackKeyControl::IsOnClickedBackKey()
{
    return engine::Services::Input()->GetKeyUp(engine::KeyCode::Escape);
}

void BackKeyControl::Update()
{
    if (QeTutorialManager::Instance().IsOnBackLock() || !IsOnClickedBackKey())
        return;
    // The match's solo give-up question is the only thing the key reaches while it is ignored;
    // no match panel stands in the Observer scene, so there it reaches nothing.
    if (ignoreBackKey)
        return;
    if (QeSceneSwitcher::IsLoadedScene(QeE_GAMESCENE_TYPE::Observer))
        CheckBackKeyEventInObserver();
}

void BackKeyControl::CheckBackKeyEventInObserver()
{
    if (Observer_EndEffect* end = Observer_EndEffect::Instance(); end != nullptr && end->IsOpened())
        end->OnClickEnd();
    else if (Observer_Result* result = Observer_Result::Instance(); result != nullptr && result->IsOpened())
        result->OnClickLeft();

    // The question comes in every case, also over the result the end button has just opened.
    PopUpControl* popup = PopUpControl::inst();
    if (popup == nullptr)
        return;
    QePlayerInfo::Instance().BackKeyStatusInScence = BackKeyStatus::QUIT;
    popup->CustomSimplePopup(
        ButtonCountType::TWO, PopupTitleType::DEFAULT, LocalizationDB::Dynamic("이 실험은 실패야..."),
        LocalizationDB::Dynamic("게임을 종료하시겠습니까?"), "예", "아니오",
        []
        {
            if (Ingame_Socket* socket = Ingame_Socket::Instance())
                socket->ExitObserver(
                    Varnholt::Model::DeadReasonResult(Varnholt::Model::DeadReasonResult::Type::Observer),
                    [] { ExitObserverRoom(); });
        },
        [] { QePlayerInfo::Instance().BackKeyStatusInScence = BackKeyStatus::NONE; });
}

void BackKeyControl::ExitObserverRoom()
{
    SpectateCommonUI::ExitRoom();
}

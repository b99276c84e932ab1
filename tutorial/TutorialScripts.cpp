#include "tutorial/TutorialScripts.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/TutorialDB.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "lobby/experiment/QeUIL_Experiment_Perk_Edit_Select_Popup.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_GameReady.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/RestApi.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"
#include "tutorial/QeTutorialManager.h"
#include "tutorial/QeTutorialOpening.h"
#include "tutorial/QeTutorialUI_Dialogue.h"
#include "tutorial/QeTutorialUI_TouchBackBG.h"
#include "tutorial/QeUIT_FadeInOut.h"
#include "ui/screens/QeUIManager.h"


// ---- Guided matches ----

void QeTutorialUI_Advanced_FirstClass::_Awake()
{
    QeTutorialUI_Advanced::_Awake();
    HideSkipAndDim();
    SetStartFunc([this] { _Step_1(); }, nullptr, 0.0f);
}

void QeTutorialUI_Advanced_FirstClass::_Step_1()
{
    ShowSystemMessage("tutorial2_ingame_system_001");
}

void QeTutorialUI_Advanced_SecondClass::_Awake()
{
    QeTutorialUI_Advanced::_Awake();
    HideSkipAndDim();
    SetStartFunc([this] { _Step_1(); }, nullptr, 0.0f);
}

void QeTutorialUI_Advanced_SecondClass::_Step_1()
{
    ShowSystemMessage("tutorial3_ingame_system_001");
}

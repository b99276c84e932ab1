/*
 * Decides whether a tutorial's start conditions hold, reading live state afresh wherever a test
 * depends on it. Conditions with an enum parameter convert the row's integer once in SetInfo,
 * which SetData calls, and Update compares against the result. An absent user, tutorial table or
 * entry character makes its condition false.
 */
#include "tutorial/TutorialConditions.h"

#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeUIManager.h"

bool TC_GameScene::Update()
{
    // Matches by enumerator name, so renaming an enumerator stops rows with the old text from
    // matching.
    return engine::Enum<QeE_GAMESCENE_TYPE>::Name(QeGameManager::Instance().p_currnetGameScene(), "") ==
           _data.p_stringParam;
}

bool TC_UIScene::Update()
{
    return engine::Enum<QeE_UI_SCENE>::Name(QeUIManager::Instance().p_curUIScene(), "") ==
           _data.p_stringParam;
}

bool TC_NewUser::Update()
{
    return !QeUserConfig::Instance().GetOldUser();
}

bool TC_PlayerLevel::Update()
{
    return _data.p_intParam < 11;
}

void TC_PlayerGrade::SetInfo(const TutorialConditionData& data)
{
    _condition = static_cast<Varnholt::Model::League>(data.p_intParam);
}

bool TC_PlayerGrade::Update()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    // Compares numeric values: with parameter 3, leagues valued 3 and above pass and 2 fails, so
    // the enumerators' order matters.
    return user != nullptr && static_cast<int32_t>(user->league) >= static_cast<int32_t>(_condition);
}

void TC_TutorialCode::SetInfo(const TutorialConditionData& data)
{
    _code = static_cast<QeE_TUTORIAL_CODE>(data.p_intParam);
}

bool TC_TutorialCode::Update()
{
    return QeTutorialManager::Instance().p_TutorialCode() == _code;
}

void TC_TutorialClear::SetInfo(const TutorialConditionData& data)
{
    _code = static_cast<QeE_TUTORIAL_CODE>(data.p_intParam);
}

bool TC_TutorialClear::Update()
{
    const auto& tutorials = GameDB::tutorial;
    return tutorials != nullptr && tutorials->IsClearTutorial(static_cast<int32_t>(_code));
}

bool TC_IsAliveCharacter::Update()
{
    const auto& character = QePlayerInfo::Instance().p_enterCharacter;
    return character.has_value() && !character->IsDead();
}

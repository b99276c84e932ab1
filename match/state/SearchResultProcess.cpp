/*
 * Turns the outcome of a search into what the player sees and hears: a monologue, an effect, a
 * popup, a choice or a fight. ProcessSearchResult is the entry point; it logs and counts the
 * result, hands it to the helper for its type, then makes the manager ready, passes the result to
 * the socket facade and lets held notifications run. The helpers keep no state of their own and
 * work from the result and the match singletons. A missing panel costs only its own part of the
 * display, and the closing steps still run.
 */
#include "core/QeLogger.h"
#include "data/lookups/ActionResultLookups.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/lookups/MapRecordsLookups.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/reflect/Enum.h"
#include "engine/text/Format.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_Choices.h"
#include "match/hud/Ingame_Monologue.h"
#include "match/items/Ingame_Corpse.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/EffectManager.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/NotificationsQueueMananger.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"
#include "model/records/PlayMode.h"
#include "model/records/UserEventType.h"
#include "resources/sound/QeSoundEnums.h"
#include "resources/sound/QeSoundManager.h"

#include <cmath>

namespace M = Varnholt::Model;

namespace
{
// Writes to the action log only while the basic HUD exists; otherwise the text is dropped, not
// kept for later.
void ActionLog(const std::string& text)
{
    if (Ingame_Basic::Instance() != nullptr)
        Ingame_Socket::MakeActionLog(text);
}

// The monologue panel of the effect layer, when the screen has one.
Ingame_Monologue* Monologue()
{
    EffectManager* effects = EffectManager::Instance();
    return effects != nullptr ? effects->mono() : nullptr;
}

// The first advanced tutorial steps script their own lines: the search monologues stay quiet.
bool InQuietTutorialStep()
{
    // GuidedMatch::code is not part of the match object, so the play mode is checked first:
    // outside a tutorial the code is ignored, whatever it holds.
    if (Ingame::inst == nullptr || Ingame::inst->game().p_PlayMode() != PlayMode::TUTORIAL)
        return false;
    const QeE_TUTORIAL_CODE code = GuidedMatch::code;
    return code == QeE_TUTORIAL_CODE::AT_First || code == QeE_TUTORIAL_CODE::AT_Second;
}

void ShowNothingFound()
{
    if (!InQuietTutorialStep())
    {
        if (Ingame_Monologue* mono = Monologue())
            mono->ShowMonologue_MoveMap(0, SearchResultProcess::kNothingMonologueLifeTime);
    }
    // Sits outside the tutorial check, so the quiet steps still get the failure animation.
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().AnimationUpdate("E_failed");
}

// The log line and the effect do not depend on the tutorial step; only the monologue does.
void ShowExperience()
{
    ActionLog(LocalizationDB::Dynamic("[C9C9C9][FFFFFF]경험치[-]를 획득했습니다"));
    if (EffectManager* effects = EffectManager::Instance())
        effects->OnStartGetExpEffect();
    if (!InQuietTutorialStep())
    {
        if (Ingame_Monologue* mono = Monologue())
            mono->ShowMonoLogueByType(M::UserEventType::Search_Exp);
    }
}

void ShowTrap(const M::SearchResult& result)
{
    // The fraction is cut toward zero, so 12.9 becomes 12. The effect and the log line use this
    // same number and cannot disagree.
    const auto damage = static_cast<int32_t>(std::trunc(result.damage));
    if (EffectManager* effects = EffectManager::Instance())
    {
        // The callback captures nothing and looks the background up when it runs, because the
        // background may be gone by then.
        effects->OnStartTrapEffect(damage,
                                   []
                                   {
                                       if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
                                           background->SetBlurEffect(false);
                                   });
    }
    if (Ingame_Monologue* mono = Monologue())
        mono->ShowMonoLogueByType(M::UserEventType::Search_Trap);
    // A result without a trap leaves the name empty; the log line is still written, with the
    // damage.
    const ::ItemData* trapItem = result.trap ? &M::InstalledTrapLookups::ItemData(*result.trap) : nullptr;
    const std::string trapName = trapItem != nullptr ? trapItem->GetItemColorName() : std::string();
    // The localized text serves as a pattern that is given the trap name first and the damage
    // second. If formatting fails, the bare pattern is logged, so the line is not lost.
    const std::string text = LocalizationDB::Dynamic("트랩밟음");
    ActionLog(engine::TryFormat(text, trapName, damage).value_or(text));
}

void ShowCorpse(const M::SearchResult& result)
{
    // Played before the panel check, so the sound does not depend on the corpse panel.
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::SEARCH_BODY);
    Ingame_Corpse* corpse = Ingame_Corpse::Instance();
    if (corpse == nullptr)
        return;
    if (result.searchResultType == BattleSearchResultType::FIND_DEAD_ENEMY)
    {
        // An absent killer class and class 0 are treated alike as no monster killer, and the
        // killer's nickname is used. In the else branch the value must be present, because an
        // absent one would have counted as 0.
        if (result.killerMonsterClass.value_or(0) == 0)
            corpse->SetupCorpseName(result.enemyNickname, result.killerNickname);
        else
            corpse->SetupCorpseName(result.enemyNickname, *result.killerMonsterClass);
        corpse->SetupCorpsePlayer(result.enemySkinType);
    }
    else if (result.monsterClass.value_or(0) != 0)
    {
        // Needs a non-zero class. A dead monster without one gets neither name nor figure here,
        // but its items are still set and the panel still opens.
        corpse->SetupCorpseName(*result.monsterClass, result.killerNickname);
        corpse->SetupCorpseMonster(*result.monsterClass);
    }
    corpse->SetupCorpseItems(result.itemList);
    corpse->openPopup();
}

void ShowFoundItems(const M::SearchResult& result)
{
    Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
    if (popup == nullptr)
        return;
    // A missing list and an empty list differ: the missing one is logged as an error and shows
    // nothing, while an empty one goes on and opens the popup as FindItem, the same type as for
    // one item.
    if (!result.itemList)
    {
        QeLogger::LogError("[SearchResult] item is null ");
        return;
    }
    const std::vector<M::FieldItem>& items = *result.itemList;
    popup->SetItemBtnStatus(items.size() > 1 ? Ingame_ItemPopup::PopupType::FindMultipleItem
                                             : Ingame_ItemPopup::PopupType::FindItem,
                            std::nullopt);
    popup->SetItems(items, false);
    popup->openPopup();
    std::string codes;
    for (const M::FieldItem& item : items)
        codes += (codes.empty() ? "" : ", ") + item.fieldItemCode;
    // IsOpened is asked after openPopup, so the line records whether the popup really opened.
    QeLogger::Debug("[SearchResult] found " + codes + (popup->IsOpened() ? ": the item popup is open" : ": no item popup"));
    // The effect takes the grade of a single item, so with none or several it is not played.
    if (items.size() == 1)
    {
        if (EffectManager* effects = EffectManager::Instance())
            effects->OnStartFindItem(M::FieldItemLookups::ItemData(items.front()).itemGrade);
    }
}
// The opponent of an encounter with another player: the record the result carried (filed first
// with what the player knows), else the known record of that nickname, else one made of the
// result's nickname and skin.
BattleUserInfo EnemyOpponent(const M::SearchResult& result)
{
    if (result.enemyInformation)
    {
        // The match learns of the enemy before the fight view gets the opponent. Without a match
        // only this filing is skipped.
        if (Ingame::inst != nullptr)
            Ingame::inst->game().EnemyFindUpdated(*result.enemyInformation);
        return BattleUserInfo(*result.enemyInformation);
    }
    if (Ingame::inst != nullptr)
    {
        // With no record in the result, the nickname is the key to what the match already knows.
        if (const M::EnemyInfomation* known = Ingame::inst->game().GetEnemyInfomation(result.enemyNickname))
            return BattleUserInfo(*known);
    }
    QeLogger::LogWarning("[SearchResult] {0} is not known; the fight shows what the result names",
                         result.enemyNickname);
    // Only the nickname, number and skin are filled in; the remaining fields keep the record's
    // defaults, so the fight can still start.
    M::EnemyInfomation enemy;
    enemy.userNickname = result.enemyNickname;
    enemy.userNumber = result.enemyUserNum;
    enemy.activeCharacterSkinType = result.enemySkinType;
    return BattleUserInfo(enemy);
}

// Unlike a player opponent, a monster is built from the result alone, with no lookup in the match;
// an absent class becomes 0.
BattleUserInfo MonsterOpponent(const M::SearchResult& result)
{
    M::MonsterInfomation monster;
    monster.monsterClass = result.monsterClass.value_or(0);
    monster.health = result.monsterHealth;
    monster.sigendHealth = result.monsterSignedHealth;
    monster.maxHealth = result.monsterMaxHealth;
    monster.dropItemInfo = M::DropItemInfo(result.monsterDropItems, result.monsterRandomDropCount);
    return BattleUserInfo(monster);
}

// The fight view plays the encounter; with the enemy's line in the result it strikes at once (a
// surprise attack), otherwise it waits for the player's attack.
void StartEncounter(const M::SearchResult& result)
{
    BattleManager* battle = BattleManager::Instance();
    if (battle == nullptr)
    {
        QeLogger::LogError("[SearchResult] no fight view for the encounter");
        return;
    }
    // The switch in ProcessSearchResult sends only the two encounter types here, so whatever is
    // not ENCOUNTER_ENEMY is a monster.
    const BattleUserInfo opponent = result.searchResultType == BattleSearchResultType::ENCOUNTER_ENEMY
                                        ? EnemyOpponent(result)
                                        : MonsterOpponent(result);
    battle->Encounter(result.fightInfoList, M::ActionResultLookups::myFightResult(result), M::ActionResultLookups::enemyFightResult(result), result.items,
                      opponent);
}

// A clue: the choices panel with the pass-code answer when the bag holds the system pass code.
void ShowClue()
{
    Ingame_Choices* choices = Ingame_Choices::Instance();
    if (choices == nullptr)
    {
        QeLogger::LogError("[SearchResult] no choices panel for the clue");
        return;
    }
    // The match, the character or its inventory may be absent; the chain stops at the first one
    // missing, which counts as not holding the code.
    const bool holdsPasscode = Ingame::inst != nullptr && Ingame::inst->player().fieldCharacter &&
                               Ingame::inst->player().fieldCharacter->inventory &&
                               Ingame::inst->player().fieldCharacter->inventory->HaveItem(SearchManager::kSystemPasscode);
    choices->openPopup();
    // Slot 0 is filled either way. Without the code it only tells what is needed and carries
    // ClueType::NONE, the same type as the answer that does nothing.
    if (holdsPasscode)
        choices->SetupClueQuestion(0, LocalizationDB::Dynamic("시스템 해제 코드 사용"), ClueType::PASSCODE);
    else
        choices->SetupClueQuestion(
            0, LocalizationDB::Dynamic("여기서 시스템을 제어할 수 있을 것 같은데.. (시스템암호코드 필요)"),
            ClueType::NONE);
    choices->SetupClueQuestion(1, LocalizationDB::Dynamic("아무것도 하지 않는다"), ClueType::NONE);
    choices->SetupClueQuestion(2, std::string(), ClueType::NONE);
}

// Both conditions must hold: the battle mode counts only while the game is in Battle status, so a
// mode left from an earlier fight holds nothing back.
bool IsSurpriseAttack()
{
    if (Ingame::inst == nullptr || Ingame::inst->game().gameStatus != IngameStatus::Battle)
        return false;
    const BattleManager* battle = BattleManager::Instance();
    return battle != nullptr && battle->GetBattleMode() == BattleMode::SurpriseAttack;
}
} // namespace

void SearchResultProcess::ProcessSearchResult(SearchManager& manager)
{
    M::SearchResult& result = searchResult;
    QeLogger::Log("[searchResult.SearchResultProcess] {0}",
                  std::string(engine::Enum<BattleSearchResultType>::Name(result.searchResultType, "?")));
    // Counts results of any type, including those that show nothing, before a helper runs.
    ++manager._processedCount;
    switch (result.searchResultType)
    {
    case BattleSearchResultType::NONE:
        ShowNothingFound();
        break;
    case BattleSearchResultType::TRAP:
        ShowTrap(result);
        break;
    case BattleSearchResultType::ENCOUNTER_ENEMY:
    case BattleSearchResultType::ENCOUNTER_MONSTER:
        StartEncounter(result);
        break;
    case BattleSearchResultType::FIND_DEAD_ENEMY:
    case BattleSearchResultType::FIND_DEAD_MONSTER:
        ShowCorpse(result);
        break;
    case BattleSearchResultType::FIND_FIELD_ITEM:
        ShowFoundItems(result);
        break;
    case BattleSearchResultType::EXP_ACQUISITION:
        ShowExperience();
        break;
    case BattleSearchResultType::FIND_CLUE:
        ShowClue();
        break;
    // Other types show nothing, but the closing steps below still run for them.
    default:
        break;
    }

    // The helpers return here even when their panel is missing, so the manager becomes ready
    // whatever was shown.
    manager.Ready();
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->ProcessActionResult(result);
    // A surprise attack keeps the held notices until its fight ends.
    if (IsSurpriseAttack())
    {
        QeLogger::Log("[Noti_Que] don't execute Noti :: searchResult is surpriseAttack ");
        return;
    }
    // Comes last, so that notifications follow the shown and processed result. An encounter that
    // is not a surprise attack gets here too.
    NotificationsQueueMananger::Instance()->ExecuteNotification();
}

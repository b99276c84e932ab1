/*
 * Switches two marker objects on and off for the opponent's team skills. Awake resolves the paths
 * to objects once, so a path read later does not change the marks in use. ActiveTeamBuff shows
 * marks but does not hide any, so Clear has to run before a new opponent's list is applied, as
 * BattleCharacter does at each encounter.
 */
#include "match/presentation/BattleCharacterEffect.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/SkillDB.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"

void BattleCharacterEffect::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("teamStimuliEffect", _stimuliPath);
    (void)read.String("teamUnStoppableEffect", _unstoppablePath);
}

void BattleCharacterEffect::Awake()
{
    teamStimuliEffect = Owner()->Find(_stimuliPath);
    teamUnStoppableEffect = Owner()->Find(_unstoppablePath);
    // A mark that is not found is only logged; Clear and ActiveTeamBuff skip it.
    if (!teamStimuliEffect || !teamUnStoppableEffect)
        QeLogger::LogError("[BattleCharacterEffect] missing mark '" + _stimuliPath + "' or '" + _unstoppablePath +
                           "' under " + Owner()->Name());
}

void BattleCharacterEffect::Clear()
{
    for (engine::SceneObject* mark : {teamStimuliEffect.Get(), teamUnStoppableEffect.Get()})
        if (mark != nullptr)
            mark->SetActive(false);
}

void BattleCharacterEffect::ActiveTeamBuff(const std::vector<int32_t>& teamBuffSkillIds)
{
    for (int32_t id : teamBuffSkillIds)
    {
        const SkillData* skill = GameDB::TableOf(GameDB::skill).Find(id);
        if (skill == nullptr)
        {
            QeLogger::LogWarning("[BattleCharacterEffect.ActiveTeamBuff] sikilldata is null: " + std::to_string(id));
            continue;
        }
        // The stimulus is tested first and a skill lights one mark at most; a skill that is
        // neither kind changes nothing. A repeated id just shows the same mark again.
        engine::SceneObject* mark = nullptr;
        if (skill->IsTeamStimuli())
            mark = teamStimuliEffect.Get();
        else if (skill->IsTeamUnstoppable())
            mark = teamUnStoppableEffect.Get();
        if (mark != nullptr)
            mark->SetActive(true);
    }
}

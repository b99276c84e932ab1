/*
 * Carries out the jobs that control how a scenario proceeds. Start does a job's work from the
 * attributes in its JobContext, and Update, where overridden, returns true once the job is done.
 * Jobs with children build a JobQueue from their own node and bind it to the manager, which then
 * runs it as a line. Switches are texts held by the manager, and through them Switch, Condition
 * and Loop affect one another. Bad input either throws ScenarioError or is logged, depending on
 * the method.
 */
#include "scenario/methods/FlowMethods.h"

#include "core/EventLogger.h"
#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "engine/runtime/Time.h"
#include "match/Ingame.h"
#include "match/hud/IngamePanelManager.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/scenario/ScenarioLoader.h"
#include "scenario/JobContext.h"
#include "scenario/MethodRegistry.h"
#include "scenario/ScenarioManager.h"
#include "scenario/UITexturePool.h"
#include "services/QeGameManager.h"
#include "services/QePluginLogManager.h"

namespace Scenario::ScenarioMethods
{

namespace
{

// Fails only when the attribute is absent; an empty text counts as given and is returned. The
// error names the job and the key so that the author can find the element.
std::string Required(const JobContext& context, std::string_view key)
{
    std::optional<std::string> value = context.GetValue(key);
    if (!value)
        throw ScenarioError("the job " + context.GetJobNode().Name() + " needs \"" + std::string(key) + "\"");
    return *value;
}

// A member of the scene enumeration by its exact name, or by a number that is one of its members.
QeE_GAMESCENE_TYPE ParseScene(const std::string& text)
{
    if (std::optional<QeE_GAMESCENE_TYPE> named = engine::Enum<QeE_GAMESCENE_TYPE>::FromName(text))
        return *named;
    if (std::optional<int32_t> number = qe_xml_detail::ParseInteger<int32_t>(text))
    {
        // Casting an arbitrary number would yield a scene that no member stands for, so the number
        // must be defined. A text that is neither a name nor such a number falls through to the
        // throw.
        if (engine::Enum<QeE_GAMESCENE_TYPE>::IsDefinedNumber(*number))
            return static_cast<QeE_GAMESCENE_TYPE>(*number);
    }
    throw ScenarioError("[SceneLoad] \"" + text + "\" is no scene");
}

} // namespace

void Condition::Start(JobContext& context)
{
    const std::string key = Required(context, "switch");
    // Only the exact text "true" opens the branch. An unset switch, "false" or "True" leaves queue
    // null, and Update then finishes the job at once.
    if (Manager().GetSwitch(key) != std::optional<std::string>("true"))
        return;
    // The pointer is kept as well as bound, so that Update can see when the manager has worked
    // through the branch.
    queue = std::make_shared<JobQueue>(context.GetJobNode(), false);
    Manager().BindQueue(queue);
}

bool Condition::Update(JobContext&)
{
    return queue == nullptr || queue->IsFinished();
}

// Starts one pass of the body. An unset switch is first set to "true", so such a loop runs and
// repeats; "false" runs nothing; any other text, such as "once", gives a single pass. A switch job
// in the body that sets "false" stops the loop: the current pass runs to its end, and the repeated
// node then returns without binding a line.
void Loop::Start(JobContext& context)
{
    switchKey = Required(context, "switch");
    std::optional<std::string> value = Manager().GetSwitch(switchKey);
    if (!value)
        Manager().SetSwitch(switchKey, std::string("true"));
    if (value == std::optional<std::string>("false"))
        return;
    // Each pass runs on a fresh line that ends by running this node again while the switch holds.
    auto line = std::make_shared<JobQueue>(context.GetJobNode(), false);
    // Read again instead of using value, which is still empty when the switch was set just above.
    if (Manager().GetSwitch(switchKey) == std::optional<std::string>("true"))
        line->Enqueue(context.GetJobNode());
    Manager().BindQueue(std::move(line));
}

void Parallel::Start(JobContext& context)
{
    // The line is not kept, so this method cannot tell when the children are done.
    Manager().BindQueue(std::make_shared<JobQueue>(context.GetJobNode(), true));
}

void Switch::Start(JobContext& context)
{
    const std::string key = Required(context, "id");
    // The optional is passed on as it is, so a job without "value" hands over an empty one and not
    // an empty text. With id "door" and value "true", a later condition on "door" runs its
    // children.
    Manager().SetSwitch(key, context.GetValue("value"));
}

void End::Start(JobContext&)
{
    if (UITexturePool* pool = UITexturePool::Instance())
        pool->ReleaseAllTexture();
}

void MethodLoader::Start(JobContext& context)
{
    // The namespace attribute is only the last part of the group's name: "Intro" becomes kRoot
    // followed by ".Intro".
    Manager().AddMethodGroup(std::string(MethodRegistry::kRoot) + "." +
                             context.GetValue<std::string>("namespace"));
}

// The list ends up with one record or none. An unknown id, or a scenario table that is not loaded,
// logs a warning and still reloads with the empty list.
void ScenarioLoad::Start(JobContext& context)
{
    std::vector<Varnholt::Model::ScenarioInfo> list;
    const std::string id = context.GetValue<std::string>("id");
    if (GameDB::scenario != nullptr)
    {
        if (const Varnholt::Model::ScenarioInfo* info = GameDB::scenario->GetScenario(id))
            list.push_back(*info);
    }
    if (list.empty())
        QeLogger::LogWarning("[ScenarioLoad] no scenario {0}", id);
    Manager().ReloadScenarios(std::move(list));
}

void SceneLoad::Start(JobContext& context)
{
    // Parsed first, so that a bad scene name throws before the scenario list is touched or
    // anything is logged.
    const QeE_GAMESCENE_TYPE scene = ParseScene(context.GetValue<std::string>("scene"));
    if (std::optional<std::string> scenarioId = context.GetValue("scenarioID"))
    {
        ScenarioLoader& loader = ScenarioLoader::Instance();
        // The clear events are taken from the loader's list, so they must be logged before
        // ClearList empties it. Without a scenarioID attribute the list stays as it was.
        for (const Varnholt::Model::ScenarioInfo& info : loader.GetScenarioData())
            EventLogger::Instance().LogScenarioClear(info.id);
        loader.ClearList();
        if (GameDB::scenario != nullptr)
        {
            if (const Varnholt::Model::ScenarioInfo* info = GameDB::scenario->GetScenario(*scenarioId))
                loader.AddScenario(*info);
        }
        EventLogger::Instance().LogScenarioStart(*scenarioId);
    }
    // Ingame is set up before the scene change is requested; other scenes need no such step here.
    if (scene == QeE_GAMESCENE_TYPE::Ingame)
        Ingame::InitScenario();
    QeGameManager::Instance().ChangeScene(scene);
}

// Sends an event in one of two ways: a token attribute is sent as it stands, and without one the
// name must match a known log type. The name is required in both cases, though with a token it
// appears only in the log.
void EventTracker::Start(JobContext& context)
{
    using Event = QePluginLogManager::QeE_EVENT_LOG_TYPE;
    const std::optional<std::string> name = context.GetValue("name");
    if (!name)
    {
        QeLogger::LogError("[ScenarioMethod.EventTracker] eventName is not found");
        return;
    }
    if (name->empty())
    {
        QeLogger::LogError("[ScenarioMethod.EventTracker] eventName is null");
        return;
    }
    if (const std::optional<std::string> token = context.GetValue("token"))
    {
        // A token that is present but empty is an error and does not fall back to the lookup by
        // name.
        if (token->empty())
        {
            QeLogger::LogError(
                "[ScenarioMethod.EventTracker] evenToken is null / eventName = {0} / eventLog = {1}", *name,
                engine::Enum<Event>::Name(Event::None));
            return;
        }
        QePluginLogManager::Instance().TrackEvent(*token);
        QeLogger::Log("[ScenarioMethod.EventTracker] send event name = {0} / token = {1}", *name, *token);
        return;
    }
    // None doubles as the "no match" mark. The comparison is exact, so a name that differs in case
    // is reported as an error and nothing is sent.
    Event type = Event::None;
    if (*name == "tutorialGetLighter")
        type = Event::TutorialGetLighter;
    else if (*name == "tutorialGetWater")
        type = Event::TutorialGetWater;
    else if (*name == "tutorialCraftBoilingWater")
        type = Event::TutorialCraftBoilingWater;
    if (type == Event::None)
    {
        QeLogger::LogError(
            "[ScenarioMethod.EventTracker] evenToken is null / eventName = {0} / eventLog = {1}", *name,
            engine::Enum<Event>::Name(Event::None));
        return;
    }
    QePluginLogManager::Instance().TrackEvent(type);
    QeLogger::Log("[ScenarioMethod.EventTracker] send event log = {0} / token = {1}",
                  engine::Enum<Event>::Name(type), std::string());
}

void GameResult::Start(JobContext& context)
{
    // Play is ended and the panels are closed before the result is read, so this happens for an
    // unknown result too.
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    IngamePanelManager::Instance().closeAll();
    const std::string result = context.GetValue<std::string>("result");
    if (result == "win")
    {
        // Panel and effect are looked up separately, so a scene that has only one of them still
        // shows that one.
        if (Ingame_Result* panel = Ingame_Result::inst())
            panel->SetResultSenario(true, false, std::nullopt);
        if (GameWinEffect* effect = GameWinEffect::inst())
            effect->GameWin(std::nullopt, 1.0f);
    }
    else if (result == "lose")
    {
        if (Ingame_Result* panel = Ingame_Result::inst())
            panel->SetResultSenario(false, false, std::nullopt);
        if (GameOverEffect* effect = GameOverEffect::inst())
            effect->GameLose();
    }
    else
        QeLogger::LogError("[GameResult] 적합하지 않은 result");
}

void Wait::Start(JobContext& context)
{
    // Turns milliseconds into a deadline in seconds: "ms" of 1500 at game time 20.0 gives 21.5.
    // With 0 or less, the first Update already finishes the job.
    endTime = engine::Time::GameTime() + context.GetValue<float>("ms") / 1000.0;
}

bool Wait::Update(JobContext&)
{
    return engine::Time::GameTime() >= endTime;
}

} // namespace Scenario::ScenarioMethods

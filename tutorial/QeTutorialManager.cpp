/*
 * Keeps the list of tutorials and runs one at a time in an overlay made from a template.
 * Initialize fills the list from a fixed table and the saved completion flags, and Update then
 * looks for the first Ready tutorial whose conditions hold. Run creates or reuses its overlay and
 * makes it current, NextStep passes steps on to that overlay, and EndTutorial sets the final
 * state, closes the overlay, saves the flag and checks the list again. _curTutorial is the shared
 * state that matters most: while it is set, no other tutorial starts.
 */
#include "tutorial/QeTutorialManager.h"

#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "resources/QeResourceManager.h"
#include "services/QeGameManager.h"
#include "tutorial/QeTutorialUI.h"
#include "tutorial/TutorialConditions.h"
#include "ui/screens/QeUIGlobal.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"

#include <algorithm>

using T = E_TUTORIAL_CONDITION_TYPE;

namespace
{
// The match asks the current tutorial through this while the manager exists.
class ManagerGuide final : public IMatchGuide
{
public:
    // A replayable tutorial that has ended but still waits for the lobby is current too, so the
    // answer stays true for it.
    bool IsStepCurrent() const override { return QeTutorialManager::Instance().p_curTutorial() != nullptr; }
    void HideStepOverlay() override
    {
        if (const auto& current = QeTutorialManager::Instance().p_curTutorial())
        {
            // The overlay is only made inactive: the tutorial keeps it and stays current.
            if (QeTutorialUI* overlay = current->p_tutorialUI())
                overlay->Owner()->SetActive(false);
        }
    }
};
} // namespace

QeTutorialData::QeTutorialData(int32_t key, std::string preName,
                               std::vector<TutorialConditionData> conditions)
    : _key(key), _preName(std::move(preName)), _conditionDataList(std::move(conditions))
{
}
QeTutorialData::~QeTutorialData() = default;
QeTutorialData::QeTutorialData(const QeTutorialData&) = default;
QeTutorialData& QeTutorialData::operator=(const QeTutorialData&) = default;

// ---- QeTutorial ----

QeTutorial::QeTutorial(QeTutorialData data) : _data(std::move(data))
{
    for (const TutorialConditionData& datum : _data._conditionDataList)
    {
        // The two marks only set a flag: they never enter the list of conditions.
        if (datum.p_type == T::AgainTutorial)
        {
            _isPlayAgainTutorial = true;
            continue;
        }
        if (datum.p_type == T::LockOnBack)
        {
            _isLockOnBack = true;
            continue;
        }
        // A type without a condition class yields null and is left out, so it does not hold the
        // tutorial back.
        if (auto condition = CreateCondition(datum))
            _conditionList.push_back(std::move(condition));
    }
}

QeTutorial::~QeTutorial() = default;

void QeTutorial::p_tutorialUI(QeTutorialUI* overlay)
{
    _tutorialUI = overlay;
}

// Counts instead of stopping at the first failure, so each condition's Update runs on every check.
// Tutorial 3 has two marks and one scene condition, so a single condition has to hold. An empty
// list holds at once, since 0 equals 0.
bool QeTutorial::Update()
{
    size_t holding = 0;
    for (const auto& condition : _conditionList)
    {
        if (condition->Update())
            ++holding;
    }
    return holding == _conditionList.size();
}

// Only forgets the overlay. Destroying it is up to the caller, as ResetTutorial does beforehand.
void QeTutorial::Reset()
{
    _state = QeE_TUTORIAL_STATE::Ready;
    _tutorialUI = nullptr;
}

std::unique_ptr<QeTutorialCondition> QeTutorial::CreateCondition(const TutorialConditionData& data)
{
    std::unique_ptr<QeTutorialCondition> condition;
    switch (data.p_type)
    {
    case T::GameScene:
        condition = std::make_unique<TC_GameScene>();
        break;
    case T::UIScene:
        condition = std::make_unique<TC_UIScene>();
        break;
    case T::NewUser:
        condition = std::make_unique<TC_NewUser>();
        break;
    case T::PlayerLevel:
        condition = std::make_unique<TC_PlayerLevel>();
        break;
    case T::PlayerGrade:
        condition = std::make_unique<TC_PlayerGrade>();
        break;
    case T::TrutorialCode:
        condition = std::make_unique<TC_TutorialCode>();
        break;
    case T::TutorialClear:
        condition = std::make_unique<TC_TutorialClear>();
        break;
    case T::AliveMainCharacter:
        condition = std::make_unique<TC_IsAliveCharacter>();
        break;
    case T::AgainTutorial:
        condition = std::make_unique<TC_AgainTutorial>();
        break;
    case T::LockOnBack:
        condition = std::make_unique<TC_LockOnBack>();
        break;
    default:
        return nullptr;
    }
    // Done here once for all types, so a new case only has to create its object.
    condition->SetData(data);
    return condition;
}

// ---- The table ----

std::vector<QeTutorialData> QeTutorialManager::GetTutorialData()
{
    using D = TutorialConditionData;
    // The lobby rows ask for both: the scene has to be the lobby and the lobby's own screen has to
    // be showing.
    const D lobbyScene{T::GameScene, std::string("LobbyScene")};
    const D lobbyUI{T::UIScene, std::string("L_Lobby")};
    std::vector<QeTutorialData> rows{
        {2,
         "TutorialUI_Research",
         {D{T::LockOnBack}, lobbyScene, lobbyUI, D{T::AliveMainCharacter}, D{T::PlayerGrade, 6}}},
        {3,
         "TutorialUI_Prologue",
         {D{T::LockOnBack}, D{T::AgainTutorial}, D{T::GameScene, std::string("PrologueTutorial")}}},
        {4,
         "TutorialUI_Advanced_FirstClass",
         {D{T::AgainTutorial}, D{T::GameScene, std::string("Ingame")}, D{T::TrutorialCode, 201}}},
        {5,
         "TutorialUI_Advanced_SecondClass",
         {D{T::AgainTutorial}, D{T::GameScene, std::string("Ingame")}, D{T::TrutorialCode, 202}}},
        {6,
         "TutorialUI_Advanced_FirstClassGuide",
         {D{T::LockOnBack}, D{T::AliveMainCharacter}, D{T::TutorialClear, 101}, lobbyScene, lobbyUI}},
        {7,
         "TutorialUI_Advanced_SecondClassGuide",
         {D{T::LockOnBack}, D{T::AliveMainCharacter}, D{T::TutorialClear, 201}, lobbyScene, lobbyUI}},
        {8,
         "TutorialUI_NickNameItemGuide",
         {D{T::LockOnBack}, D{T::TutorialClear, 202}, lobbyScene, lobbyUI}},
    };
    // The order is the priority, because Update starts the first tutorial that holds: if 2 and 6
    // are both ready in the lobby, 2 goes first. Sorting by key keeps that rule wherever a row is
    // added.
    std::sort(rows.begin(), rows.end(),
              [](const QeTutorialData& a, const QeTutorialData& b) { return a._key < b._key; });
    return rows;
}

// ---- Life cycle ----

namespace
{
void DestroyOverlay(QeTutorial& tutorial)
{
    if (QeTutorialUI* overlay = tutorial.p_tutorialUI())
    {
        if (engine::SceneObject* object = overlay->Owner())
            engine::Destroy(object);
    }
}
} // namespace

QeTutorialManager::QeTutorialManager()
{
    MatchGuideSeams::InstallGuide(std::make_shared<ManagerGuide>());
}

// The guide reaches the manager through Instance(), so it is taken out before the manager is gone.
// The record and the lobby flag live outside this object and would otherwise carry over to the
// next manager.
QeTutorialManager::~QeTutorialManager()
{
    MatchGuideSeams::InstallGuide(nullptr);
    GuidedMatch::ClearRecord();
    LobbyOpening::finished = false;
}

void QeTutorialManager::Initialize()
{
    // The overlays are reached through the list, so they have to go before it is cleared.
    for (const auto& tutorial : _tutorialList)
        DestroyOverlay(*tutorial);
    _tutorialList.clear();
    _curTutorial = nullptr;
    for (const QeTutorialData& row : GetTutorialData())
    {
        // Replayable rows are registered even when their flag says complete; others only while
        // incomplete. With both flags set, row 3 is added and row 2 is left out.
        const bool replayable =
            std::any_of(row._conditionDataList.begin(), row._conditionDataList.end(),
                        [](const TutorialConditionData& d) { return d.p_type == T::AgainTutorial; });
        if (replayable)
            AddTutorial(row);
        // A replayable row that is still incomplete arrives here a second time, and AddTutorial
        // ignores it.
        if (!IsCompleteTutorial(row._key))
            AddTutorial(row);
    }
    // Also lifts an earlier ActiveTutorial(false).
    _activeTutorial = true;
}

// Keeps keys unique in the list, which GetTutorial relies on when it returns the first match.
void QeTutorialManager::AddTutorial(const QeTutorialData& data)
{
    if (GetTutorial(data._key) != nullptr)
        return;
    _tutorialList.push_back(std::make_shared<QeTutorial>(data));
}

// The pointer is borrowed from the list: it is good only while some shared_ptr still holds the
// tutorial.
QeTutorial* QeTutorialManager::GetTutorial(int32_t key) const
{
    for (const auto& tutorial : _tutorialList)
    {
        if (tutorial->p_key() == key)
            return tutorial.get();
    }
    return nullptr;
}

// Switching off also drops the current tutorial; switching on merely lets the next Update look
// again.
void QeTutorialManager::ActiveTutorial(bool active)
{
    _activeTutorial = active;
    if (!active)
        ResetTutorial();
}

// Abandons the current tutorial without saving it: it is Ready again and can start once more when
// its conditions hold. The overlay is found by the name Run gave it, and only if it is active.
void QeTutorialManager::ResetTutorial()
{
    if (engine::SceneObject* overlay = engine::FindActiveObject("Tutorial"))
        engine::Destroy(overlay);
    if (_curTutorial)
        _curTutorial->Reset();
    _curTutorial = nullptr;
}

void QeTutorialManager::Update()
{
    ++_updateCount;
    QeGameManager& game = QeGameManager::Instance();
    if (game.IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
    {
        // A replayable tutorial that ended stays current until the lobby: here it is Ready again.
        if (_curTutorial && _curTutorial->p_state() == QeE_TUTORIAL_STATE::WaitingForReuse)
        {
            if (QeTutorial* registered = GetTutorial(_curTutorial->p_key()))
                registered->p_state(QeE_TUTORIAL_STATE::Ready);
            // Cleared only here, so outside the lobby an ended replayable tutorial keeps the
            // others from starting.
            _curTutorial = nullptr;
        }
        // Asked in the lobby alone; in other scenes these two flags do not hold a tutorial back.
        if (!p_finishLobbyLoad || !p_finishLoginOpenEvent)
            return;
    }
    // Only a box that exists: asking for it by its property would make one.
    if (QeUIGlobal* box = QeUIManager::Instance().FindGlobalUI(QeE_UI_SCENE::G_MessageBox);
        box != nullptr && box->IsActiveAndEnabled())
        return;
    if (QeUIPopupManager::Instance().GetActivePopup() || !_activeTutorial || _curTutorial)
        return;

    // The list is walked over a snapshot: a start or an end may change it, and either ends the walk.
    const std::vector<std::shared_ptr<QeTutorial>> snapshot = _tutorialList;
    for (const auto& tutorial : snapshot)
    {
        // The state is tested first, so the conditions of a tutorial that is not Ready are not
        // evaluated.
        if (tutorial->p_state() != QeE_TUTORIAL_STATE::Ready || !tutorial->Update())
            continue;
        // Compares the objects and not just the key, because a rebuilt list may hold a new
        // tutorial under the same key. The snapshot keeps the old one alive for the comparison.
        const bool stillListed = GetTutorial(tutorial->p_key()) == tutorial.get();
        if (!stillListed)
            continue;
        if (Run(tutorial.get()))
            return;
        // A skipped tutorial ended inside Run, and that end ran the check again already.
        if (tutorial->p_state() == QeE_TUTORIAL_STATE::Success ||
            GetTutorial(tutorial->p_key()) != tutorial.get())
            return;
    }
}

// Returns true only when the tutorial has really started. False lets Update try the next
// candidate, except after a skip, which has already gone through EndTutorial.
bool QeTutorialManager::Run(QeTutorial* tutorial)
{
    if (tutorial == nullptr)
    {
        QeLogger::LogError("[QeTutorialManager.Run Tutorial is Null]");
        return false;
    }
    // An overlay that refused earlier is still attached and is used again, so a tutorial refused
    // on every check does not create a new object each time.
    if (tutorial->p_tutorialUI() == nullptr)
    {
        const std::string& name = tutorial->p_data()._preName;
        const std::shared_ptr<engine::ObjectTemplate> objectTemplate =
            QeResourceManager::Instance().LoadPrefab(name, QeE_PRELOAD_TYPE::None);
        if (objectTemplate == nullptr)
        {
            QeLogger::LogError("[QeTutorialManager.Run] no overlay template {0}", name);
            return false;
        }
        // Without a UI root the overlay hangs under the main camera's object; with neither, the
        // parent is null.
        engine::SceneObject* parent = QeUIManager::Instance().p_goUIRoot();
        if (parent == nullptr)
        {
            if (engine::Camera* camera = engine::Camera::Main())
                parent = camera->Owner();
        }
        engine::SceneObject* object = objectTemplate->Instantiate(parent);
        if (object == nullptr)
            return false;
        object->SetLocalScale(engine::Vector3::One());
        object->SetLocalPosition(engine::Vector3::Zero());
        // Null when the template's top object lacks the component, which the test below reports.
        tutorial->p_tutorialUI(object->GetComponent<QeTutorialUI>());
    }
    QeTutorialUI* overlay = tutorial->p_tutorialUI();
    if (overlay == nullptr)
    {
        QeLogger::LogError("[QeTutorialManager.Run Tutorial.p_tutorialUI is Null]");
        return false;
    }
    engine::SceneObject* object = overlay->Owner();
    // ResetTutorial finds the overlay by this name.
    object->SetName("Tutorial");
    // A reused overlay was hidden by its last refusal, so it has to be shown again before it is
    // asked.
    object->SetActive(true);
    overlay->p_key(tutorial->p_key());
    if (!overlay->_IsRun(tutorial->p_key()))
    {
        object->SetActive(false);
        return false;
    }
    if (overlay->_SkipCondition())
    {
        // A skipped tutorial counts as done: its flag is saved although StartTutorial was not
        // called.
        EndTutorial(tutorial->p_key());
        return false;
    }
    tutorial->p_state(QeE_TUTORIAL_STATE::Running);
    // Looks up the shared owner of the raw pointer, so that the current tutorial stays alive even
    // if it is taken off the list while it runs.
    _curTutorial = nullptr;
    for (const auto& registered : _tutorialList)
    {
        if (registered.get() == tutorial)
            _curTutorial = registered;
    }
    // Comes after _curTutorial is set, because NextStep does nothing without a current tutorial.
    overlay->StartTutorial();
    QeLogger::Debug("[QeTutorialManager] tutorial {0} starts", tutorial->p_key());
    return true;
}

// ---- Steps and end ----

void QeTutorialManager::NextStep(std::function<void()> start, std::function<void()> update, float delay)
{
    // A step asked for after the end or a reset is dropped silently.
    if (!_curTutorial)
        return;
    if (QeTutorialUI* overlay = _curTutorial->p_tutorialUI())
        overlay->ChangeStep(std::move(start), std::move(update), delay);
}

void QeTutorialManager::EndTutorial()
{
    if (_curTutorial)
        EndTutorial(_curTutorial->p_key());
}

void QeTutorialManager::EndTutorial(int32_t key)
{
    // Works on the registered tutorial: a current one that is not in the list only gets the error
    // logged.
    QeTutorial* tutorial = GetTutorial(key);
    if (tutorial == nullptr)
    {
        QeLogger::LogError("[QeTutorialManager.EndTutorial data is Null] key - {0}", key);
        return;
    }
    // Held for the whole end: Remove may take it off the list.
    std::shared_ptr<QeTutorial> keep;
    for (const auto& registered : _tutorialList)
    {
        if (registered.get() == tutorial)
            keep = registered;
    }
    if (_endCallBack)
    {
        // Moved out and cleared before the call, so it runs once, and a callback that sets a new
        // one does not have it wiped afterwards.
        std::function<void()> callback = std::move(_endCallBack);
        _endCallBack = nullptr;
        callback();
    }
    if (_curTutorial && _curTutorial->p_isPlayAgainTutorial())
    {
        tutorial->p_state(QeE_TUTORIAL_STATE::WaitingForReuse);
    }
    else
    {
        tutorial->p_state(QeE_TUTORIAL_STATE::Success);
        // A skipped tutorial was not made current, so there may be nothing to release here.
        if (_curTutorial.get() == tutorial)
        {
            QeLogger::Debug("[QeTutorialManager] tutorial {0} ends", key);
            _curTutorial = nullptr;
        }
    }
    if (QeTutorialUI* overlay = tutorial->p_tutorialUI())
        overlay->CloseTutorial();
    // Saved before the check below, so that a condition reading the flags already sees this
    // tutorial as complete.
    SaveDB(key, true);
    // The next tutorial can start within this same call. When this one is still current and
    // waiting outside the lobby, the check ends without starting another.
    Update();
}

void QeTutorialManager::Remove(int32_t key)
{
    QeTutorial* tutorial = GetTutorial(key);
    if (tutorial == nullptr)
        return;
    // Goes before the erase, which may free the tutorial this pointer refers to.
    DestroyOverlay(*tutorial);
    // A replayable tutorial loses its overlay but stays registered, so it can run again.
    if (!tutorial->p_isPlayAgainTutorial())
    {
        _tutorialList.erase(std::remove_if(_tutorialList.begin(), _tutorialList.end(),
                                           [tutorial](const auto& t) { return t.get() == tutorial; }),
                            _tutorialList.end());
    }
}

// ---- Flags ----

void QeTutorialManager::SaveDB(int32_t key, bool complete) const
{
    QeUserConfig::Instance().SetTutorialInfo(key, complete);
}

bool QeTutorialManager::IsCompleteTutorial(int32_t key) const
{
    return QeUserConfig::Instance().GetTutorialInfo(key);
}

// Initialize rebuilds the whole list, so this also destroys the other overlays and drops the
// current tutorial, whatever its key.
void QeTutorialManager::ResetDB(int32_t key)
{
    SaveDB(key, false);
    Initialize();
}

void QeTutorialManager::ResetDB()
{
    // Walks the table and not the list, because completed tutorials that cannot be replayed are
    // missing from the list. One rebuild after the loop is enough.
    for (const QeTutorialData& row : GetTutorialData())
        SaveDB(row._key, false);
    Initialize();
}

// Puts a stand-alone tutorial in the current place, with the back lock as its only mark. Its key 0
// is not in the table and it is not registered, so GetTutorial does not find it, but while it is
// current no other tutorial starts.
void QeTutorialManager::HoldBackLockForTests(bool locked)
{
    if (!locked)
    {
        // Releases whatever is current, not only the tutorial made below, and leaves its state
        // unchanged.
        _curTutorial = nullptr;
        return;
    }
    auto tutorial = std::make_shared<QeTutorial>(
        QeTutorialData(0, "", {TutorialConditionData{E_TUTORIAL_CONDITION_TYPE::LockOnBack}}));
    tutorial->p_state(QeE_TUTORIAL_STATE::Running);
    _curTutorial = std::move(tutorial);
}

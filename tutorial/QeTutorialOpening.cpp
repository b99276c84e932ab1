/*
 * Runs the prologue's opening by reacting to events, with no per-frame work of its own.
 * StartOpening stores the callback and plays the film, the receivers pass the animations' named
 * calls to the opening on their parent, and EndStoryScene returns control through the callback. A
 * confirmed skip goes through EndStoryScene too, so _endReported is the one gate for both routes.
 * Scene objects are held by references that are tested before use, so a missing one costs only its
 * own part of the show.
 */
#include "tutorial/QeTutorialOpening.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/SceneObject.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QePluginLogManager.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIGlobal.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

namespace
{
using Event = QePluginLogManager::QeE_EVENT_LOG_TYPE;
} // namespace

// ---- The opening ----

void QeTutorialOpening::Awake()
{
    // Hidden as soon as it wakes; StartOpening shows it again.
    engine::SceneObject* root = Owner();
    root->SetActive(false);
    _scene_1 = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "Tutorial_Scene01"));
    _scene_2 = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "Tutorial_Scene02"));
    if (!_scene_1 || !_scene_2)
        QeLogger::LogWarning("[QeTutorialOpening] the opening lacks Tutorial_Scene01 or Tutorial_Scene02");
    if (engine::SceneObject* skip = QeObjectFinder::FindChild(root, "SkipButton"))
        (void)QeUIButton::EventClick(
            skip, [this] { OnClickSkipButton(); }, QeE_SOUND_FX_TYPE::UI_BTN);
    else
        QeLogger::LogWarning("[QeTutorialOpening] the opening lacks its SkipButton");
    // The skip question is a global box: the prologue scene must have the global overlays.
    QeUIManager::Instance().CreateGlobalUI();
}

std::string QeTutorialOpening::FilmState(SupportLanguage language)
{
    // The result must match a state name in the film's animator. A language added to the enum
    // plays the English film until it gets a case here.
    switch (language)
    {
    case SupportLanguage::Korean:
        return "korean";
    case SupportLanguage::Japanese:
        return "japanese";
    default:
        return "english";
    }
}

void QeTutorialOpening::StartOpening(Callback callback)
{
    // Callback and flag are set before the object is shown, so an end that comes early already
    // finds them. Clearing the flag lets the same opening be started and reported again.
    _bindCallback = std::move(callback);
    _endReported = false;
    SetActive(true);
    if (engine::SceneObject* film = _scene_1.Get())
    {
        film->SetActive(true);
        if (auto* animator = film->GetComponent<engine::Animator>())
            animator->Play(FilmState(LocalizationDB::language));
    }
    // Started as BGM because NextScene stops that type when the talk takes over.
    QeSoundManager::Instance().PlayStorySound("Opening", QeStorySoundCode(std::string("Opening_Bgm")),
                                              QeE_StorySoundType::BGM, false);
    QePluginLogManager::Instance().TrackEvent_NewUser(Event::OpStart);
}

void QeTutorialOpening::NextScene(int targetScene)
{
    QeLogger::SimpleTrace("Next Scene");
    if (targetScene != 2)
        return;
    QePluginLogManager::Instance().TrackEvent_NewUser(Event::PrologueTalkStart);
    QeSoundManager::Instance().StopStorySound(QeE_StorySoundType::BGM);
    // Film and talk are tested separately, so a missing film does not keep the talk from
    // appearing.
    if (engine::SceneObject* film = _scene_1.Get())
        film->SetActive(false);
    if (engine::SceneObject* talk = _scene_2.Get())
        talk->SetActive(true);
}

void QeTutorialOpening::SetActive(bool isActive)
{
    Owner()->SetActive(isActive);
}

void QeTutorialOpening::OnClickSkipButton()
{
    QeUIG_BoxBase* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>();
    if (box == nullptr)
    {
        QeLogger::LogWarning("[QeTutorialOpening] no message box for the skip question");
        return;
    }
    QeMessageBoxInfo info;
    info.message = LocalizationDB::Dynamic("HV_APS_3");
    info.type = QeE_MESSAGE_BOX_TYPE::YES_NO;
    // Above the opening, which lies above everything else.
    info.customDepth = 4000;
    info.customSortingLayer = "Top";
    // The box can outlive the opening, so the handler captures a reference to test instead of a
    // bare this.
    info.handler = [self = engine::Ref<QeTutorialOpening>(this)](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
    {
        if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
            return;
        QePluginLogManager::Instance().TrackEvent(Event::TutorialPrologue);
        if (QeTutorialOpening* opening = self.Get())
            opening->EndStoryScene();
    };
    box->ShowMessage(info);
}

void QeTutorialOpening::EndStoryScene()
{
    QePluginLogManager::Instance().TrackEvent(Event::TutorialFingerPrint);
    QeSoundManager::Instance().StopStorySound();
    QeLogger::SimpleTrace("End Opening");
    // The box stays open while the talk goes on, so a skip may be confirmed after the talk has
    // ended by itself: the prologue must not start its story twice.
    if (_endReported)
    {
        QeLogger::Log("[QeTutorialOpening] the opening has ended already");
        return;
    }
    // Set before the callback runs, so that a call back into this method from there cannot report
    // the end twice.
    _endReported = true;
    if (_bindCallback)
        _bindCallback();
}

std::unique_ptr<engine::Component> QeTutorialOpening::Clone() const
{
    // Only the enabled flag is carried over. The copy finds its own scenes and wires its own skip
    // button in Awake, and has no callback until StartOpening.
    auto copy = std::make_unique<QeTutorialOpening>();
    copy->SetEnabled(Enabled());
    return copy;
}

// ---- The talk's warnings ----

void QeTutorialOpening_Scene02::Awake()
{
    // The numbers in the label names do not follow those of the texts: "Label01 (3)" shows warning
    // 001, "Label01" shows 003. Pair them by this table, not by order.
    static constexpr std::pair<const char*, const char*> kWarnings[] = {
        {"Label01", "prologue_warning_003"},     {"Label01 (1)", "prologue_warning_002"},
        {"Label01 (3)", "prologue_warning_001"}, {"Label01 (2)", "prologue_warning_004"},
        {"Label01 (4)", "prologue_warning_005"}, {"Label01 (5)", "prologue_warning_006"},
    };
    QeUIManager& ui = QeUIManager::Instance();
    for (const auto& [label, key] : kWarnings)
        (void)ui.SetUILabel(Owner(), label, std::string(key));
}

std::unique_ptr<engine::Component> QeTutorialOpening_Scene02::Clone() const
{
    auto copy = std::make_unique<QeTutorialOpening_Scene02>();
    copy->SetEnabled(Enabled());
    return copy;
}

// ---- The receiver ----

void QeOpeningSceneEvent::Awake()
{
    // The parent is looked up once, here; a later move to another parent is not followed.
    engine::SceneObject* parent = Owner()->Parent();
    _tutorialOpening = engine::Ref<QeTutorialOpening>(
        parent != nullptr ? parent->GetComponent<QeTutorialOpening>() : nullptr);
    if (!_tutorialOpening)
        QeLogger::LogWarning("[QeOpeningSceneEvent] no opening on the parent of {0}", Owner()->Name());
}

void QeOpeningSceneEvent::NextStep(int targetScene)
{
    if (QeTutorialOpening* opening = _tutorialOpening.Get())
        opening->NextScene(targetScene);
}

void QeOpeningSceneEvent::EndOpening()
{
    if (QeTutorialOpening* opening = _tutorialOpening.Get())
        opening->EndStoryScene();
}

const engine::NamedCallTable* QeOpeningSceneEvent::NamedCalls() const
{
    // Built on the first call and shared by all receivers, which works because it holds member
    // pointers and no object. The strings are what callers look up, so renaming a method must
    // leave them alone.
    static const engine::NamedCallTable table{
        {engine::NamedCall("NextStep", &QeOpeningSceneEvent::NextStep),
         engine::NamedCall("EndOpening", &QeOpeningSceneEvent::EndOpening)}};
    return &table;
}

std::unique_ptr<engine::Component> QeOpeningSceneEvent::Clone() const
{
    // The link to the opening is left out on purpose of the copy's Awake, which binds it to the
    // copy's own parent.
    auto copy = std::make_unique<QeOpeningSceneEvent>();
    copy->SetEnabled(Enabled());
    return copy;
}

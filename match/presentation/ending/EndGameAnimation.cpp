/*
 * Runs the end broadcast as a set of timeline hooks over references that Awake resolves from
 * template paths. The portrait comes from whichever end panel is open: inputface fetches it, and
 * scroll then fills it a step per frame. Timed effects run as routines that check their references
 * again after a wait, because the objects may be gone by then. Skip jumps to the finished state
 * while the animator's SkipZone flag is up. Closing goes through the open panel: tvoff sets End on
 * its animator and result calls its end handler.
 */
#include "match/presentation/ending/EndGameAnimation.h"

#include "core/QeLogger.h"
#include "engine/anim/Animator.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBasicSprite.h"
#include "match/WatchSeams.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/ending/EndGameKeySound.h"
#include "match/presentation/ending/EndGameTypewriter.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/presentation/ending/TvFilters.h"
#include "resources/sound/QeSoundManager.h"

namespace
{

// The watching end panel, as the end panels' visits read one.
struct WatchingEndPanel
{
    // Gives the watch screens the same member names as the win and defeat effects, so one generic
    // visitor compiles for all three.
    IWatchScreens& screens;
    engine::Animator* p_anim() const { return screens.EndPanelAnimator(); }
    engine::ui::UIBasicSprite* p_pic() const { return screens.EndPanelPortrait(); }
    void OnClickEnd() { screens.EndPanelEnd(); }
};

// The end panel that shows now: the win first, then the defeat, then the observer's.
template <class Visit> bool WithOpenEndPanel(Visit visit)
{
    // The comma discards the visitor's result and returns true, so true means that a panel was
    // open, not that the visitor changed anything. Only the first open panel is visited.
    if (GameWinEffect* win = GameWinEffect::Instance(); win != nullptr && win->IsOpened())
        return visit(*win), true;
    if (GameOverEffect* defeat = GameOverEffect::Instance(); defeat != nullptr && defeat->IsOpened())
        return visit(*defeat), true;
    if (IWatchScreens& watching = WatchSeams::Screens(); watching.IsEndPanelOpen())
    {
        WatchingEndPanel observer{watching};
        return visit(observer), true;
    }
    return false;
}

} // namespace

const engine::NamedCallTable* EndGameAnimation::NamedCalls() const
{
    // Timeline events are matched by these strings, so a hook renamed here must be renamed in the
    // timeline too.
    static const engine::NamedCallTable table{{engine::NamedCall("tvoff", &EndGameAnimation::tvoff),
                                               engine::NamedCall("result", &EndGameAnimation::result),
                                               engine::NamedCall("offmode", &EndGameAnimation::offmode),
                                               engine::NamedCall("sound", &EndGameAnimation::sound),
                                               engine::NamedCall("tvfilter", &EndGameAnimation::tvfilter),
                                               engine::NamedCall("colorback", &EndGameAnimation::colorback),
                                               engine::NamedCall("scroll", &EndGameAnimation::scroll),
                                               engine::NamedCall("tveffect", &EndGameAnimation::tveffect),
                                               engine::NamedCall("typoactive", &EndGameAnimation::typoactive),
                                               engine::NamedCall("researcher", &EndGameAnimation::researcher),
                                               engine::NamedCall("activeskip", &EndGameAnimation::activeskip),
                                               engine::NamedCall("inputface", &EndGameAnimation::inputface)}};
    return &table;
}

void EndGameAnimation::ReadProperties(const engine::PropertyReader& read)
{
    (void)read.String("camera", _cameraPath);
    (void)read.String("cursor", _cursorPath);
    (void)read.String("button", _buttonPath);
    (void)read.Strings("lines", _linePaths);
}

// An empty path counts as not configured and gives null silently; a path that finds nothing gives
// null with a warning, in which `what` names the role.
engine::SceneObject* EndGameAnimation::Child(const std::string& path, const char* what) const
{
    if (path.empty())
        return nullptr;
    engine::SceneObject* found = Owner()->Find(path);
    if (found == nullptr)
        QeLogger::LogWarning("[EndGameAnimation] no {0} at {1}", what, path);
    return found;
}

void EndGameAnimation::Awake()
{
    anim = engine::Ref<engine::Animator>(Owner()->GetComponent<engine::Animator>());
    engine::SceneObject* camera = _cameraPath.empty() ? Owner()->Parent() : Child(_cameraPath, "camera");
    mcamera = engine::Ref<engine::SceneObject>(camera);
    if (camera != nullptr)
    {
        tvtube = engine::Ref<OldTvTubeFilter>(camera->GetComponent<OldTvTubeFilter>());
        tvscreen = engine::Ref<OldTvScreenFilter>(camera->GetComponent<OldTvScreenFilter>());
    }
    if (!tvtube || !tvscreen)
        QeLogger::LogWarning("[EndGameAnimation] {0}: the camera has no old-TV filters", Owner()->Name());
    scrolltime = kScrollStep;
    if (OldTvScreenFilter* screen = tvscreen.Get())
        screen->noiseMagnitude = kNoiseMagnitude;
    if (OldTvTubeFilter* tube = tvtube.Get())
        tube->radialDistortion = kRadialDistortion;
    cursor = engine::Ref<engine::SceneObject>(Child(_cursorPath, "cursor"));
    button = engine::Ref<engine::SceneObject>(Child(_buttonPath, "button"));
    tgroup.clear();
    // Lines that are not found are left out, so positions in tgroup need not match those in
    // _linePaths.
    for (const std::string& path : _linePaths)
        if (engine::SceneObject* line = Child(path, "line"))
            tgroup.emplace_back(line);
}

void EndGameAnimation::tvfilter()
{
    if (OldTvTubeFilter* tube = tvtube.Get())
        tube->SetEnabled(true);
    if (OldTvScreenFilter* screen = tvscreen.Get())
        screen->SetEnabled(true);
}

void EndGameAnimation::tveffect()
{
    // Stopping the running roll first keeps two routines from both moving the offset, which would
    // double its speed.
    if (_static.IsRunning())
        StopRoutine(_static);
    _static = StartRoutine(RollStatic());
}

engine::Routine EndGameAnimation::RollStatic()
{
    engine::Ref<EndGameAnimation> self(this);
    while (true)
    {
        co_await engine::NextFrame{};
        EndGameAnimation* me = self.Get();
        if (me == nullptr)
            co_return;
        if (OldTvScreenFilter* screen = me->tvscreen.Get())
        {
            // At 0.005 a frame the offset wraps back to 0 after about 200 frames, so the roll's
            // speed follows the frame rate.
            screen->staticOffsetY += kStaticStep;
            if (screen->staticOffsetY >= 1.0f)
                screen->staticOffsetY = 0.0f;
        }
    }
}

void EndGameAnimation::inputface()
{
    // Cleared first so that a portrait from an earlier call is not kept when no panel is open now.
    face = engine::Ref<engine::ui::UIBasicSprite>();
    (void)WithOpenEndPanel([this](auto& panel)
                           { face = engine::Ref<engine::ui::UIBasicSprite>(panel.p_pic()); });
    if (!face)
        QeLogger::LogWarning("[EndGameAnimation.inputface] no open end panel with a portrait");
}

void EndGameAnimation::scroll()
{
    if (_scroll.IsRunning())
        StopRoutine(_scroll);
    _scroll = StartRoutine(ScrollFace());
}

// Needs inputface to have run: with no face, or one already full, it ends at once. At 0.02 a frame
// an empty portrait fills in about 50 frames. When Skip sets the fill to 1, the next pass ends the
// routine.
engine::Routine EndGameAnimation::ScrollFace()
{
    engine::Ref<EndGameAnimation> self(this);
    while (true)
    {
        EndGameAnimation* me = self.Get();
        if (me == nullptr)
            co_return;
        engine::ui::UIBasicSprite* picture = me->face.Get();
        if (picture == nullptr || picture->FillAmount() >= 1.0f)
            co_return;
        picture->SetFillAmount(picture->FillAmount() + me->scrolltime);
        co_await engine::NextFrame{};
    }
}

void EndGameAnimation::typoactive(std::string line)
{
    if (engine::SceneObject* target = Child(line, "line"))
        StartRoutine(ActivateLine(engine::Ref<engine::SceneObject>(target)));
}

// Uses no member after the wait, so only the line's own reference has to be checked.
engine::Routine EndGameAnimation::ActivateLine(engine::Ref<engine::SceneObject> line)
{
    co_await engine::WaitForSeconds{kLineDelay};
    if (engine::SceneObject* target = line.Get())
        target->SetActive(true);
}

void EndGameAnimation::researcher(std::string object)
{
    if (engine::SceneObject* target = Child(object, "object"))
        StartRoutine(BlinkCursor(engine::Ref<engine::SceneObject>(target)));
}

engine::Routine EndGameAnimation::BlinkCursor(engine::Ref<engine::SceneObject> target)
{
    engine::Ref<EndGameAnimation> self(this);
    // Six steps of 0.2 seconds show the cursor on steps 0, 2 and 4 and hide it on 1, 3 and 5, so
    // it ends hidden after about 1.2 seconds.
    for (int step = 0; step < 6; ++step)
    {
        if (EndGameAnimation* me = self.Get())
            me->SetCursorShown(step % 2 == 0);
        co_await engine::WaitForSeconds{kCursorStep};
    }
    EndGameAnimation* me = self.Get();
    if (me == nullptr)
        co_return;
    if (engine::SceneObject* shown = target.Get())
        shown->SetActive(true);
    // From here a tap no longer skips, until activeskip raises the flag again.
    if (engine::Animator* animator = me->anim.Get())
        animator->SetBool("SkipZone", false);
}

void EndGameAnimation::SetCursorShown(bool shown)
{
    if (engine::SceneObject* object = cursor.Get())
        object->SetActive(shown);
}

void EndGameAnimation::activeskip()
{
    if (engine::Animator* animator = anim.Get())
        animator->SetBool("SkipZone", true);
}

void EndGameAnimation::Update()
{
    const auto input = engine::Services::Input();
    // Presses are passed on at any time; Skip itself ignores those outside the skip zone.
    if (input != nullptr && input->PrimaryPointerPressedThisFrame())
        Skip();
}

void EndGameAnimation::Skip()
{
    engine::Animator* animator = anim.Get();
    if (animator == nullptr || !animator->GetBool("SkipZone"))
        return;
    // The branch is the mode plus one, so Draw (2) sends 3; 0 is the resting value that offmode
    // restores.
    animator->SetInteger("Skip", BranchNumber());
    if (engine::ui::UIBasicSprite* picture = face.Get())
        picture->SetFillAmount(1.0f);
    // The sprite is disabled instead of the object, because a BlinkCursor still running keeps
    // switching the object on and off.
    if (engine::SceneObject* object = cursor.Get())
        if (auto* picture = object->GetComponent<engine::ui::UIBasicSprite>())
            picture->SetEnabled(false);
    for (const engine::Ref<engine::SceneObject>& ref : tgroup)
    {
        engine::SceneObject* line = ref.Get();
        if (line == nullptr)
            continue;
        // Activation comes before Finish: the typewriter's OnEnable empties the label and starts
        // typing again, which would undo an earlier Finish.
        line->SetActive(true);
        // Finish stops the typing routine before it can send endtypo, so the clicking has to be
        // ended here.
        if (auto* keys = line->GetComponent<EndGameKeySound>())
            keys->SetEnabled(false);
        if (auto* typing = line->GetComponent<EndGameTypewriter>())
            typing->Finish();
    }
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_BTN);
    // Lowering the flag makes the skip happen once; further taps return at the check at the top.
    animator->SetBool("SkipZone", false);
}

void EndGameAnimation::sound(int fxType)
{
    QeSoundManager::Instance().PlayFx(static_cast<QeE_SOUND_FX_TYPE>(fxType));
}

void EndGameAnimation::colorback(int colors)
{
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
    {
        // Only 1 picks red; any other value, 0 included, gives the dark colour. The watch screens
        // are darkened in both cases, and also when there is no map background.
        if (colors == 1)
            background->SetColorRed();
        else
            background->SetColorDark();
    }
    WatchSeams::Screens().DarkenBackground();
}

void EndGameAnimation::tvoff()
{
    if (OldTvTubeFilter* tube = tvtube.Get())
        tube->SetEnabled(false);
    if (OldTvScreenFilter* screen = tvscreen.Get())
        screen->SetEnabled(false);
    if (engine::SceneObject* object = button.Get())
        object->SetActive(false);
    // End goes to the open panel's own animator, reached through the panel and not through anim.
    if (!WithOpenEndPanel(
            [](auto& panel)
            {
                if (engine::Animator* animator = panel.p_anim())
                    animator->SetBool("End", true);
            }))
        QeLogger::LogWarning("[EndGameAnimation.tvoff] no end panel is open");
}

void EndGameAnimation::result()
{
    if (!WithOpenEndPanel([](auto& panel) { panel.OnClickEnd(); }))
        QeLogger::LogWarning("[EndGameAnimation.result] no end panel is open");
}

void EndGameAnimation::offmode()
{
    engine::Animator* animator = anim.Get();
    if (animator == nullptr)
        return;
    // Puts the ending's parameters back to rest. 0 lies outside the branch numbers 1 to 3, so
    // neither GameMode nor Skip selects a branch afterwards; SkipZone is left as it is.
    animator->SetBool("Start", false);
    animator->SetBool("End", false);
    animator->SetInteger("GameMode", 0);
    animator->SetInteger("Skip", 0);
}

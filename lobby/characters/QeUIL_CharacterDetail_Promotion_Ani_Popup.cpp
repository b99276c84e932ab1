/*
 * Plays the promotion scene: a picture hanging from a rope and clip drops in, the result is shown,
 * and the picture is pulled up again before the popup closes itself. _SetData resets everything
 * and starts DropStep, a chain of tweens that ends by starting the Success or Failure routine;
 * both finish in AutoExit. _isDoingAction marks a running scene, and StillShown uses it to stop
 * steps that arrive late. _Close stops routines and tweens and hands the promoted character to the
 * player state and the detail screen. The last methods are small effects for the layout's
 * animations, sharing counters and refs with the scene.
 */
#include "lobby/characters/QeUIL_CharacterDetail_Promotion_Ani_Popup.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationControl.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Tween.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "lobby/characters/QeUIL_CharacterDetail.h"
#include "model/state/QePlayerInfo.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/widgets/QeUIButton.h"

#include <array>

namespace M = Varnholt::Model;

namespace
{

// Reset puts the parts back at these local positions. The subject waits at y 620, and DropStep
// brings it down to rest at y 0.
constexpr engine::Vector3 kSubjectStart{-150.0f, 620.0f, 0.0f};
constexpr engine::Vector3 kFrameStart{0.0f, 235.0f, 0.0f};
constexpr engine::Vector3 kRopeStart{0.0f, 504.0f, 0.0f};
constexpr engine::Vector3 kFlashStart{0.0f, -10.0f, 0.0f};

// One step of the rope's swing: the clip's x, the clip's and the rope's turn.
struct Swing
{
    float x;
    float clip;
    float rope;
};
// Clip and rope turn by opposite angles, and the signs flip at each step while the swing dies
// down. The last entry is all zero so that both parts end upright.
constexpr std::array<Swing, 7> kSwings{
    {{3, 8, -8}, {-2, -7, 7}, {1, 4, -4}, {-1, -2, 2}, {1, 2, -2}, {-1, -2, 2}, {0, 0, 0}}};

void Show(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    QeOverlayChildren::SetActive(object.Get(), shown);
}

void SetAlpha(engine::SceneObject* object, float alpha)
{
    if (object != nullptr)
        if (auto* rect = object->GetComponent<engine::ui::UIRect>())
            rect->SetAlpha(alpha);
}

void Place(const engine::Ref<engine::SceneObject>& object, const engine::Vector3& at)
{
    if (engine::SceneObject* placed = object.Get())
        placed->SetLocalPosition(at);
}

void Unturn(const engine::Ref<engine::SceneObject>& object)
{
    if (engine::SceneObject* turned = object.Get())
        turned->SetLocalRotation(engine::Quaternion::Euler({0.0f, 0.0f, 0.0f}));
}

// Stops tweens started on the scene object itself. Fades are started on a UIRect and need their
// own Kill with that rect.
void StopTweens(engine::SceneObject* object)
{
    if (object != nullptr)
        (void)engine::Tweens::Kill(object);
}

std::string Text(std::string_view last)
{
    return LocalizationControl::GetTextData(eTextPath_01::Lobby_RUI, eTextPath_02::Char_Upgrade, last);
}

} // namespace

// The light's x for each grade, about 33.5 further left per star. Other grades give no value, and
// GradeLight then leaves the light where it is.
std::optional<float> QeUIL_CharacterDetail_Promotion_Ani_Popup::GradeLightX(M::CharacterGrade grade)
{
    switch (grade)
    {
    case M::CharacterGrade::ONE_STAR:
        return 70.0f;
    case M::CharacterGrade::TWO_STAR:
        return 36.0f;
    case M::CharacterGrade::THREE_STAR:
        return 2.5f;
    case M::CharacterGrade::FOUR_STAR:
        return -31.0f;
    case M::CharacterGrade::FIVE_STAR:
        return -64.7f;
    default:
        return std::nullopt;
    }
}

void QeUIL_CharacterDetail_Promotion_Ani_Popup::_Awake()
{
    engine::SceneObject* root = Owner();
    _wings = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Wings"));
    (void)QeOverlayChildren::Find(root, "Label_Result", _result);
    (void)QeOverlayChildren::Find(root, "Label_ResultFail", _resultFail);
    _subject = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Subject"));
    // These parts are children of the subject. Without it their refs stay empty, and the methods
    // that use them test for null.
    if (engine::SceneObject* subject = _subject.Get())
    {
        _rope = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(subject, "Sprite_SubjectLope"));
        _clip = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(subject, "Sprite_SubjectClip"));
        _flash =
            engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(subject, "Sprite_SubjectWhiteEffect"));
        _frame = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(subject, "SubjectFame"));
        (void)QeOverlayChildren::Find(subject, "Label_Name", _name);
        (void)QeOverlayChildren::Find(subject, "Texture_Profile", _profile);
        _gradeEffect =
            engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(subject, "Sprite_GradeEffect"));
        _stars = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(subject, "Stars"));
    }
    const engine::Ref<QeUIL_CharacterDetail_Promotion_Ani_Popup> self(this);
    _confirm = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(root, "Button_Confirm",
                                                                       [self]
                                                                       {
                                                                           if (auto* popup = self.Get())
                                                                               popup->Close();
                                                                       }));
    if (engine::SceneObject* confirm = _confirm.Get())
    {
        engine::Ref<engine::ui::UILabel> label;
        if (auto* shown = QeOverlayChildren::Find(confirm, "Label", label))
            shown->SetText(LocalizationDB::Dynamic("확인"));
    }
    Reset();
    // Reset marks a scene as running, but no data has arrived yet, so the mark is taken back here.
    _isDoingAction = false;
}

// Prepares a fresh scene and leaves _isDoingAction true, so a caller that starts no scene must
// clear it afterwards.
void QeUIL_CharacterDetail_Promotion_Ani_Popup::Reset()
{
    // Comes first so that a routine left from an earlier scene cannot go on changing the parts
    // being reset.
    StopAllRoutines();
    Show(_wings, false);
    _isDoingAction = true;
    _dropStep = 0;
    // Success starts the shrinking when this ref is set, so a star from an earlier run must not
    // remain.
    _growingStar = {};
    Show(_confirm, false);
    Show(_subject, true);
    if (engine::ui::UILabel* result = _result.Get())
        QeOverlayChildren::SetActive(result->Owner(), false);
    if (engine::ui::UILabel* fail = _resultFail.Get())
        QeOverlayChildren::SetActive(fail->Owner(), false);
    Show(_flash, false);
    Show(_frame, true);
    Show(_gradeEffect, false);
    Place(_subject, kSubjectStart);
    Place(_frame, kFrameStart);
    Place(_rope, kRopeStart);
    Place(_flash, kFlashStart);
    // A scene closed in mid-swing leaves these parts tilted, so their turns are set back to zero.
    Unturn(_rope);
    Unturn(_clip);
    Unturn(_frame);
}

// True while a scene is running and the popup is active in the hierarchy. Tween callbacks and
// timers ask this before going on, since they can fire after the popup was closed or hidden.
bool QeUIL_CharacterDetail_Promotion_Ani_Popup::StillShown() const
{
    return _isDoingAction && Owner()->ActiveInHierarchy();
}

// Lights the first grade children and hides the rest: grade 3 shows children 0, 1 and 2. Zero or
// less hides them all, and a grade above the child count lights every star.
void QeUIL_CharacterDetail_Promotion_Ani_Popup::SetStars(int grade)
{
    engine::SceneObject* stars = _stars.Get();
    if (stars == nullptr)
        return;
    for (size_t i = 0; i < stars->ChildCount(); ++i)
    {
        engine::SceneObject* star = stars->Child(i);
        if (static_cast<int>(i) < grade)
        {
            // Restores the normal size, since a scene cut short can leave a star at its enlarged
            // size.
            if (auto* widget = star->GetComponent<engine::ui::UIWidget>())
                widget->SetDimensions(kStarWidth, kStarHeight);
            QeOverlayChildren::SetActive(star, true);
        }
        else
            QeOverlayChildren::SetActive(star, false);
    }
}

engine::ui::UIWidget* QeUIL_CharacterDetail_Promotion_Ani_Popup::p_growingStar() const
{
    return _growingStar.Get();
}

void QeUIL_CharacterDetail_Promotion_Ani_Popup::_SetData(const std::any& data)
{
    Reset();
    // The pointer form of any_cast gives null for another type or an empty value instead of
    // throwing. The popup then stays reset, with no scene and nothing for _Close to hand over.
    const auto* given = std::any_cast<PopupData>(&data);
    if (given == nullptr)
    {
        _hasData = false;
        _isDoingAction = false;
        return;
    }
    _data = *given;
    _hasData = true;
    if (engine::ui::UILabel* name = _name.Get())
    {
        const CharacterClassData* row =
            GameDB::TableOf(GameDB::character).Find(_data.character.characterClass);
        // An unknown class clears the label so that the name from an earlier scene does not stay.
        name->SetText(row != nullptr ? row->Name() : std::string());
    }
    if (engine::ui::UITexture* profile = _profile.Get())
        profile->SetMainTexture(CharacterDB::GetProfileSprite(_data.character.activeCharacterSkinType));
    SetStars(static_cast<int>(_data.curCharacterGrade));
    // Tweens left from an earlier scene would pull against the new drop on the same objects.
    StopTweens(_subject.Get());
    StopTweens(_frame.Get());
    StopTweens(_clip.Get());
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UPGRADE_START);
    DropStep(1);
}

// One link of the drop. The subject's tween calls DropStep with the next number when it completes:
// step 1 falls past the rest point to y -110 in 0.15 s, step 2 returns to y 0 in 0.15 s, step 3
// bounces for 1 s, and step 4 reaches the default case. The result routine thus starts about 1.3 s
// after step 1.
void QeUIL_CharacterDetail_Promotion_Ani_Popup::DropStep(int step)
{
    // A completion can arrive after the popup closed; the chain ends here instead of starting a
    // result routine.
    if (!StillShown())
        return;
    _dropStep = step;
    const engine::Ref<QeUIL_CharacterDetail_Promotion_Ani_Popup> self(this);
    auto next = [self, step]
    {
        if (auto* popup = self.Get())
            popup->DropStep(step + 1);
    };
    engine::SceneObject* subject = _subject.Get();
    switch (step)
    {
    case 1:
        (void)engine::Tweens::PunchRotation(_clip.Get(), -30.0f, 1.0, 3, 20.0f);
        if (engine::SceneObject* frame = _frame.Get())
        {
            // The second, much weaker shake starts a second later, so the frame is held by Ref and
            // tested again at that time.
            const engine::Ref<engine::SceneObject> held(frame);
            engine::Tweens::PunchRotation(frame, -60.0f, 1.0, 3, 20.0f)
                .OnComplete(
                    [held]
                    {
                        if (engine::SceneObject* again = held.Get())
                            (void)engine::Tweens::PunchRotation(again, -2.0f, 1.0, 3, 20.0f);
                    });
        }
        if (subject != nullptr)
            engine::Tweens::LocalMove(subject, {0.0f, -110.0f, 0.0f}, 0.15, true).OnComplete(next);
        break;
    case 2:
        if (subject != nullptr)
            engine::Tweens::LocalMoveAxis(subject, engine::Axis::Y, 0.0f, 0.15, true).OnComplete(next);
        break;
    case 3:
        if (subject != nullptr)
            engine::Tweens::PunchPosition(subject, {0.0f, 50.0f, 0.0f}, 1.0, 4, 1.0f, false).OnComplete(next);
        break;
    default:
        // Step 0 means that no drop is in progress.
        _dropStep = 0;
        (void)StartRoutine(_data.isPromotionSuccess ? Success() : Failure());
        break;
    }
}

// Shows an object and fades it between two alphas. An object without a UIRect is shown but not
// faded.
void QeUIL_CharacterDetail_Promotion_Ani_Popup::AlphaFromTo(engine::SceneObject* object, float from, float to,
                                                            float seconds)
{
    if (object == nullptr)
        return;
    QeOverlayChildren::SetActive(object, true);
    // Fade is given just the target alpha, so the starting alpha has to be set beforehand.
    SetAlpha(object, from);
    if (auto* rect = object->GetComponent<engine::ui::UIRect>())
        (void)engine::Tweens::Fade(rect, to, seconds);
}

// The waits add up to 5.81 s before AutoExit begins its own 2 s. Flash, stars and text overlap
// because each fade runs on its own while this routine keeps the time.
engine::Routine QeUIL_CharacterDetail_Promotion_Ani_Popup::Success()
{
    co_await engine::WaitForSeconds{0.5f};
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UPGRADE_SUCCESS);
    co_await engine::WaitForSeconds{0.01f};
    engine::SceneObject* result = _result ? _result->Owner() : nullptr;
    AlphaFromTo(_flash.Get(), 0.0f, 1.0f, 0.5f);
    AlphaFromTo(result, 0.0f, 1.0f, 1.0f);
    if (engine::ui::UILabel* label = _result.Get())
        label->SetText(Text("Upgraded"));
    // Removes text that an earlier failure may have put in the second label.
    if (engine::ui::UILabel* fail = _resultFail.Get())
        fail->SetText(std::string());
    // The button appears early, so the player can leave without waiting for the rest of the scene.
    Show(_confirm, true);
    co_await engine::WaitForSeconds{0.1f};
    Show(_wings, true);
    co_await engine::WaitForSeconds{1.0f};
    const int next = static_cast<int>(_data.nextCharacterGrade);
    // The flash took 0.5 s to reach full alpha and 1.1 s have passed, so the stars change while it
    // is fully shown. The fade below then reveals the new grade.
    SetStars(next);
    // A grade with no star of its own (outside 1 to the star count) grows nothing; the scene goes on.
    engine::SceneObject* stars = _stars.Get();
    // Grades count from 1 and children from 0: grade 4 grows child 3. The lower bound also keeps
    // next - 1 from going negative before the cast to size_t.
    if (stars != nullptr && next >= 1 && static_cast<size_t>(next) <= stars->ChildCount())
    {
        engine::SceneObject* star = stars->Child(static_cast<size_t>(next - 1));
        if (auto* widget = star->GetComponent<engine::ui::UIWidget>())
        {
            _growingStar = engine::Ref<engine::ui::UIWidget>(widget);
            _promotionWidth = kGrowingWidth;
            _promotionHeight = kGrowingHeight;
            // Must follow SetStars, which sets every lit star to the normal size.
            widget->SetDimensions(kGrowingWidth, kGrowingHeight);
        }
        QeOverlayChildren::SetActive(star, true);
    }
    AlphaFromTo(_flash.Get(), 1.0f, 0.0f, 1.0f);
    co_await engine::WaitForSeconds{0.5f};
    AlphaFromTo(result, 1.0f, 0.0f, 2.0f);
    co_await engine::WaitForSeconds{0.5f};
    // One second has passed since the flash began its 1 s fade, so the shrinking starts in clear
    // view. It runs as a separate routine while this one waits.
    if (_growingStar)
        (void)StartRoutine(StarShrink());
    co_await engine::WaitForSeconds{3.0f};
    // A dip of 10 before the pull upward. The wait below equals the tween's 0.2 s, so the two
    // moves of the subject follow each other instead of overlapping.
    if (engine::SceneObject* subject = _subject.Get())
        (void)engine::Tweens::LocalMove(subject, {0.0f, subject->LocalPosition().y - 10.0f, 0.0f}, 0.2, true);
    co_await engine::WaitForSeconds{0.2f};
    Show(_wings, false);
    if (engine::SceneObject* subject = _subject.Get())
        (void)engine::Tweens::LocalMove(subject, {0.0f, 700.0f, 0.0f}, 1.0, true);
    (void)StartRoutine(AutoExit(2.0f));
}

// Takes 2 off both sides every 0.08 s, starting from the size Success stored. Width alone decides
// the end: 36 is still drawn, the next value 34 is below 35, and the star snaps to its normal size
// instead. The grade light follows a second later.
engine::Routine QeUIL_CharacterDetail_Promotion_Ani_Popup::StarShrink()
{
    while (true)
    {
        _promotionWidth -= 2;
        _promotionHeight -= 2;
        co_await engine::WaitForSeconds{0.08f};
        // Fetched again after each wait, because the star can disappear in between; the routine
        // then just ends.
        engine::ui::UIWidget* star = _growingStar.Get();
        if (star == nullptr)
            co_return;
        if (_promotionWidth < 35)
        {
            star->SetDimensions(kStarWidth, kStarHeight);
            co_await engine::WaitForSeconds{1.0f};
            (void)StartRoutine(GradeLight());
            co_return;
        }
        star->SetDimensions(_promotionWidth, _promotionHeight);
    }
}

engine::Routine QeUIL_CharacterDetail_Promotion_Ani_Popup::GradeLight()
{
    engine::SceneObject* light = _gradeEffect.Get();
    if (light == nullptr)
        co_return;
    // Moves the light along x to its star and keeps the y and z set by the layout.
    if (const std::optional<float> x = GradeLightX(_data.character.characterGrade))
        light->SetLocalPosition({*x, light->LocalPosition().y, light->LocalPosition().z});
    QeOverlayChildren::SetActive(light, true);
    auto* sprite = light->GetComponent<engine::ui::UISprite>();
    for (int frame = 1; frame <= 3; ++frame)
    {
        // The two-digit format gives the endings 01, 02 and 03, each shown for 0.1 s before the
        // light is hidden.
        if (sprite != nullptr)
            sprite->SetSpriteName(engine::Format("Fx_CharDetail_Pic_starlight_{0:00}", frame));
        co_await engine::WaitForSeconds{0.1f};
    }
    QeOverlayChildren::SetActive(_gradeEffect.Get(), false);
}

// The subject jerks down, the frame falls off, and the empty rope and clip swing out. The waits
// add up to 4.35 s before AutoExit begins its own 3 s.
engine::Routine QeUIL_CharacterDetail_Promotion_Ani_Popup::Failure()
{
    co_await engine::WaitForSeconds{1.0f};
    if (engine::SceneObject* subject = _subject.Get())
        (void)engine::Tweens::LocalMove(subject, {0.0f, -121.0f, 0.0f}, 0.15).SetEase(engine::Ease::InExpo);
    // Matches the length of the downward move, so the sound and the result come when it lands.
    co_await engine::WaitForSeconds{0.15f};
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UPGRADE_FAIL);
    engine::SceneObject* result = _result ? _result->Owner() : nullptr;
    AlphaFromTo(result, 0.0f, 1.0f, 1.0f);
    if (engine::ui::UILabel* label = _result.Get())
    {
        label->SetFontSize(60);
        label->SetText(Text("Upgrade_Fail"));
    }
    if (engine::ui::UILabel* fail = _resultFail.Get())
    {
        QeOverlayChildren::SetActive(fail->Owner(), true);
        // This text is filed under Character, not Char_Upgrade, so the Text helper cannot fetch
        // it.
        fail->SetText(engine::Format("({0})", LocalizationControl::GetTextData(eTextPath_01::Lobby_RUI,
                                                                               eTextPath_02::Character,
                                                                               "Intimacy_Up")));
    }
    RopeSwing(0);
    if (engine::SceneObject* frame = _frame.Get())
    {
        (void)engine::Tweens::LocalMove(frame, {-100.0f, -700.0f, 0.0f}, 1.0, true);
        (void)engine::Tweens::LocalRotateZ(frame, frame->LocalEulerAngles().z + 70.0f, 1.0);
    }
    (void)StartRoutine(LabelFade(true));
    Show(_confirm, true);
    co_await engine::WaitForSeconds{2.0f};
    // The frame's fall takes 1 s, so it has ended well before the frame is hidden. Reset shows the
    // frame again for the next scene.
    Show(_frame, false);
    (void)StartRoutine(LabelFade(false));
    co_await engine::WaitForSeconds{1.0f};
    if (engine::SceneObject* subject = _subject.Get())
        (void)engine::Tweens::LocalMove(subject, {0.0f, subject->LocalPosition().y - 10.0f, 0.0f}, 0.2, true);
    co_await engine::WaitForSeconds{0.2f};
    if (engine::SceneObject* subject = _subject.Get())
        (void)engine::Tweens::LocalMove(subject, {0.0f, 700.0f, 0.0f}, 1.0, true);
    (void)StartRoutine(AutoExit(3.0f));
}

// Plays one entry of kSwings and moves on when the rope's turn completes. The clip moves alongside
// but does not drive the chain, so without a rope the swing stops after one step.
void QeUIL_CharacterDetail_Promotion_Ani_Popup::RopeSwing(int step)
{
    _failNum = step;
    // The chain ends here: after entry 6 comes step 7, which is past the table. The same test ends
    // it when the popup has closed.
    if (step < 0 || static_cast<size_t>(step) >= kSwings.size() || !StillShown())
        return;
    const Swing& swing = kSwings[static_cast<size_t>(step)];
    if (engine::SceneObject* clip = _clip.Get())
    {
        (void)engine::Tweens::LocalMoveAxis(clip, engine::Axis::X, swing.x, _WAVE_TIME);
        (void)engine::Tweens::LocalRotateZ(clip, swing.clip, _WAVE_TIME);
    }
    if (engine::SceneObject* rope = _rope.Get())
    {
        const engine::Ref<QeUIL_CharacterDetail_Promotion_Ani_Popup> self(this);
        engine::Tweens::LocalRotateZ(rope, swing.rope, _WAVE_TIME)
            .OnComplete(
                [self, step]
                {
                    if (auto* popup = self.Get())
                        popup->RopeSwing(step + 1);
                });
    }
}

// Moves both result labels by 0.1 alpha every 0.1 s, so a full fade takes about a second. Both
// directions share _promotionLabelAlpha, so they must not run together; Failure leaves 2 s between
// their starts.
engine::Routine QeUIL_CharacterDetail_Promotion_Ani_Popup::LabelFade(bool in)
{
    while (true)
    {
        _promotionLabelAlpha += in ? 0.1f : -0.1f;
        co_await engine::WaitForSeconds{0.1f};
        const bool more = in ? _promotionLabelAlpha < 1.0f : _promotionLabelAlpha > 0.0f;
        // Repeated float steps may miss the end by a little, so the last value is set exactly.
        if (!more)
            _promotionLabelAlpha = in ? 1.0f : 0.0f;
        for (const auto* label : {&_result, &_resultFail})
            if (engine::ui::UILabel* shown = label->Get())
                shown->SetColor({1.0f, 1.0f, 1.0f, _promotionLabelAlpha});
        if (!more)
        {
            // After fading out, the texts are emptied as well.
            if (!in)
                for (const auto* label : {&_result, &_resultFail})
                    if (engine::ui::UILabel* shown = label->Get())
                        shown->SetText(std::string());
            co_return;
        }
    }
}

// Closes the popup after the delay unless the scene has already ended or the popup is hidden.
engine::Routine QeUIL_CharacterDetail_Promotion_Ani_Popup::AutoExit(float seconds)
{
    co_await engine::WaitForSeconds{seconds};
    if (StillShown())
        Close();
}

// Ends the scene at whatever point it has reached, so it cannot rely on the animation having
// finished.
void QeUIL_CharacterDetail_Promotion_Ani_Popup::_Close()
{
    StopAllRoutines();
    // Without valid data there is no character to hand over. The flag is cleared at the end, so a
    // second call does not repeat the update.
    if (_hasData)
    {
        QePlayerInfo& player = QePlayerInfo::Instance();
        // The entered character is replaced when it is of the promoted class; another class stays
        // as it is.
        if (player.p_enterCharacter &&
            player.p_enterCharacter->characterClass == _data.character.characterClass)
            player.UpdateEnterCharacter(_data.character);
        if (QeUIL_CharacterDetail* detail = QeUIManager::Instance().p_characterDetailUI())
        {
            // Selects the promoted class before the character request, so the detail screen is
            // already on it.
            detail->SetSelectedCharacterClassData(_data.character.characterClass);
            detail->SetDataRequestCharacters(0);
        }
    }
    for (engine::SceneObject* object : {_subject.Get(), _clip.Get(), _rope.Get(), _flash.Get(), _frame.Get(),
                                        _gradeEffect.Get(), _stars.Get()})
        StopTweens(object);
    if (_profile)
        StopTweens(_profile->Owner());
    if (_name)
        StopTweens(_name->Owner());
    if (_result)
        StopTweens(_result->Owner());
    // AlphaFromTo starts its fades on the rect, so stopping the scene object's tweens does not
    // cover them.
    if (_flash)
        if (auto* rect = _flash->GetComponent<engine::ui::UIRect>())
            (void)engine::Tweens::Kill(rect);
    if (_result)
        (void)engine::Tweens::Kill(_result.Get());
    Show(_wings, false);
    Show(_confirm, false);
    _isDoingAction = false;
    _hasData = false;
}

// ---- Offered to the layout's animations ----

void QeUIL_CharacterDetail_Promotion_Ani_Popup::OnInitSubjectEffect()
{
    // The counter starts one step ahead of the visible alpha, which is 0 here. IePlaySubjectEffect
    // goes on from this value, so this method has to run first.
    _subjectEffectAlpha = 0.2f;
    Show(_flash, true);
    SetAlpha(_flash.Get(), 0.0f);
}

// Raises the flash from the counter's 0.2: alpha 0.4, 0.6, 0.8 and then exactly 1, one step each
// 0.1 s, so about 0.4 s in all.
engine::Routine QeUIL_CharacterDetail_Promotion_Ani_Popup::IePlaySubjectEffect()
{
    while (true)
    {
        _subjectEffectAlpha += 0.2f;
        co_await engine::WaitForSeconds{0.1f};
        if (_subjectEffectAlpha >= 1.0f)
        {
            SetAlpha(_flash.Get(), 1.0f);
            co_return;
        }
        SetAlpha(_flash.Get(), _subjectEffectAlpha);
    }
}

void QeUIL_CharacterDetail_Promotion_Ani_Popup::OnInitCharacterUpradeLabel()
{
    _promotionLabelSize = 80;
    if (engine::ui::UILabel* label = _result.Get())
        label->SetFontSize(80);
}

// Shrinks the result text from the 80 set by OnInitCharacterUpradeLabel: 70 after 0.05 s, then 60
// after 0.1 s, where it ends. The size counter goes on even if the label is gone.
engine::Routine QeUIL_CharacterDetail_Promotion_Ani_Popup::IePlaytLabelPromotion()
{
    while (true)
    {
        _promotionLabelSize -= 10;
        co_await engine::WaitForSeconds{0.05f};
        engine::ui::UILabel* label = _result.Get();
        if (_promotionLabelSize <= 60)
        {
            _promotionLabelSize = 60;
            if (label != nullptr)
                label->SetFontSize(60);
            co_return;
        }
        if (label != nullptr)
            label->SetFontSize(_promotionLabelSize);
    }
}

void QeUIL_CharacterDetail_Promotion_Ani_Popup::ActivePoromotion(bool active)
{
    Show(_subject, active);
}

void QeUIL_CharacterDetail_Promotion_Ani_Popup::OnChangePromotionPosition(float x, float y, float z)
{
    Place(_subject, {x, y, z});
}

// Acts on the star that Success enlarged. Before that point, and throughout a failed promotion,
// there is no such star and nothing happens.
void QeUIL_CharacterDetail_Promotion_Ani_Popup::ActivePromotionRating(bool active)
{
    if (engine::ui::UIWidget* star = _growingStar.Get())
        QeOverlayChildren::SetActive(star->Owner(), active);
}

void QeUIL_CharacterDetail_Promotion_Ani_Popup::SetFisnishedCallback(const std::function<void()>& action)
{
    if (!action)
        QeLogger::Log("[LobbyPromotionAni] SetFisnishedCallback : action is null");
}

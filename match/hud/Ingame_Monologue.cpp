/*
 * Puts a title and a line of text on the match screen and times how long they stay. The public
 * show calls bind the widgets, settle life time and title height, then go through Show, which
 * stores the texts and starts the timing. With the "Monologue" object present, the timing is a
 * chain of alpha tweens, each started by the finish callback of the one before; without it, a
 * routine waits out the same span. Both paths end by clearing _shown.
 */
#include "match/hud/Ingame_Monologue.h"

#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/text/LocalizationControl.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"

#include <string>
#include <utility>

namespace M = Varnholt::Model;

namespace
{
// Both ends count, so the draw is 1, 2 or 3 and matches the number that ends the text keys.
int32_t DrawVariant()
{
    return engine::Services::Random()->RangeInclusive(1, Ingame_Monologue::kVariantCount);
}
} // namespace

// The returned views point at string literals, so they stay valid for good. The keys are part of
// the text table's names and can differ from the enumerator, as MakeItem gives "Produce"; a
// renamed enumerator must not change its key.
std::string_view Ingame_Monologue::KeyOf(M::UserEventType type)
{
    switch (type)
    {
    case M::UserEventType::Search_Trap:
        return "Trap";
    case M::UserEventType::Search_Exp:
        return "Exp";
    case M::UserEventType::Search_Nothing:
        return "Nothing";
    case M::UserEventType::Char_Equip:
        return "Equip";
    case M::UserEventType::Char_LevelUp:
        return "Levelup";
    case M::UserEventType::MakeItem:
        return "Produce";
    case M::UserEventType::Item_Silencer:
        return "Silencer";
    case M::UserEventType::Item_BlackIron_Ok:
        return "Blackiron_Ok";
    case M::UserEventType::Item_BlackIron_Blunt:
        return "Blackiron_Blunted";
    case M::UserEventType::Item_BlackIron_Fail:
        return "Blackiron_Broken";
    case M::UserEventType::Item_Reload:
        return "Reload";
    case M::UserEventType::Fight_Wound:
        return "Wounded";
    case M::UserEventType::Fight_Blunt:
        return "Blunted";
    case M::UserEventType::Fight_Broken:
        return "Broken";
    case M::UserEventType::HackingMap_Ok:
        return "Hacked_Ok";
    case M::UserEventType::HackingMap_Fail:
        return "Hacked_Dead";
    case M::UserEventType::HackingMap_Nothing:
        return "Hacked_Nothing";
    }
    return {};
}

void Ingame_Monologue::Start()
{
    Bind();
}

// Runs its lookups once, from Start or from the first show, whichever comes first, so a show
// before Start still finds its labels. A child absent at that moment is not looked for again.
void Ingame_Monologue::Bind()
{
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    objMonologue = engine::Ref<engine::SceneObject>(owner->Find("Monologue"));
    if (engine::SceneObject* title = owner->Find("Monologue/Label_Monologue_Title"))
        lbMonologueTitle = engine::Ref<engine::ui::UILabel>(title->GetComponent<engine::ui::UILabel>());
    if (engine::SceneObject* substance = owner->Find("Monologue/Label_Monologue_Sub"))
        lbMonologueSubstance =
            engine::Ref<engine::ui::UILabel>(substance->GetComponent<engine::ui::UILabel>());
}

void Ingame_Monologue::SetTitlePosition(float y)
{
    // Kept even when there is no title label, so p_titlePositionY reports the height last asked
    // for.
    _titlePositionY = y;
    if (engine::ui::UILabel* title = lbMonologueTitle.Get())
        title->Owner()->SetLocalPosition(engine::Vector3(0.0f, y, 0.0f));
}

void Ingame_Monologue::ShowMonologue(const std::string& title, const std::string& substance)
{
    Bind();
    monologueLifeTime = FADE_OUT_DELAY_TIME;
    SetTitlePosition(MONO_TITLE_BASIC_POSITION_Y);
    Show(title, substance);
}

void Ingame_Monologue::ShowMonoLogueByType(M::UserEventType type)
{
    Bind();
    // Copied into a string because the body's key is built by appending to it: Search_Trap with
    // variant 2 asks for "Trap" and "Trap_Mono_2".
    const std::string key(KeyOf(type));
    const int32_t variant = DrawVariant();
    Show(LocalizationControl::GetTextData(eTextPath_01::Game_Log, eTextPath_02::Logue_Search, key),
         LocalizationControl::GetTextData(eTextPath_01::Game_Log, eTextPath_02::Logue_Search,
                                          key + "_Mono_" + std::to_string(variant)));
}

void Ingame_Monologue::ShowMonologue_MoveMap(int32_t fieldType, float lifeTime)
{
    Bind();
    monologueLifeTime = lifeTime;
    const int32_t variant = DrawVariant();
    // Area 0 has no name to look up. Area 7 with variant 2 reads the body "7_2" under the area's
    // name at height 80; area 0 with the same draw reads "Nothing_Mono_2" at height 60.
    if (fieldType != 0)
    {
        SetTitlePosition(MONO_TITLE_BASIC_POSITION_Y);
        Show(GameDB::TableOf(GameDB::fieldType).GetFieldName(fieldType),
             LocalizationControl::GetTextData(eTextPath_01::Game_Log, eTextPath_02::Map_Mono,
                                              std::to_string(fieldType) + "_" + std::to_string(variant)));
        return;
    }
    SetTitlePosition(MONO_TITLE_NOTHING_POSITION_Y);
    Show(LocalizationControl::GetTextData(eTextPath_01::Game_Log, eTextPath_02::Logue_Search, "Nothing"),
         LocalizationControl::GetTextData(eTextPath_01::Game_Log, eTextPath_02::Logue_Search,
                                          "Nothing_Mono_" + std::to_string(variant)));
}

// Only stores the pair, replacing an earlier one; what is on screen stays as it is.
void Ingame_Monologue::SetReservationMonoText(const std::string& monoTitle, const std::string& monoSubTitle)
{
    monoTitleReservation = monoTitle;
    monoSubTitleReservation = monoSubTitle;
}

void Ingame_Monologue::ShowMonologueReservation(float lifeTime)
{
    Bind();
    monologueLifeTime = lifeTime;
    SetTitlePosition(MONO_TITLE_BASIC_POSITION_Y);
    // Show takes its strings by value, so these are copies and the reservation survives to be
    // shown again.
    Show(monoTitleReservation, monoSubTitleReservation);
}

void Ingame_Monologue::Show(std::string title, std::string substance)
{
    _title = std::move(title);
    _substance = std::move(substance);
    ++_showCount;
    if (engine::ui::UILabel* label = lbMonologueTitle.Get())
        label->SetText(_title);
    if (engine::ui::UILabel* label = lbMonologueSubstance.Get())
        label->SetText(_substance);
    // A wait left from an earlier show would clear _shown too early: with 3 s lines shown at 0 s
    // and 2 s, the first would end the second at 5 s instead of 7 s.
    if (_stay.IsRunning())
        StopRoutine(_stay);
    _shown = true;
    if (objMonologue.Get() == nullptr)
    {
        // Counts both fades so that the line lasts as long as with the object: 1 + 3 + 1 = 5 s for
        // the default life time.
        _stay = StartRoutine(Stay(kFadeSeconds + monologueLifeTime + kFadeSeconds));
        return;
    }
    FadeIn();
}

// Needs objMonologue to be set; Show returns before this call when it is not.
void Ingame_Monologue::FadeIn()
{
    engine::SceneObject* object = objMonologue.Get();
    if (!object->ActiveSelf())
        object->SetActive(true);
    engine::TweenAlpha* tween = engine::GetOrAddTween<engine::TweenAlpha>(*object);
    // The tween starts from the current alpha, so a line replaced halfway through a fade would
    // otherwise begin partly visible.
    tween->SetValue(0.0f);
    engine::Ref<Ingame_Monologue> self(this);
    tween = engine::TweenAlpha::Begin(*object, kFadeSeconds, 1.0f);
    // Replaces the finish callback of a fade still running, so an interrupted fade-out cannot hide
    // the new line.
    tween->SetOnFinished({engine::TweenFinish::Call(
        [self]
        {
            if (Ingame_Monologue* mono = self.Get())
                mono->OnFinishedFadeIn();
        })});
}

void Ingame_Monologue::OnFinishedFadeIn()
{
    engine::SceneObject* object = objMonologue.Get();
    if (object == nullptr)
        return;
    engine::Ref<Ingame_Monologue> self(this);
    engine::TweenAlpha* tween = engine::TweenAlpha::Begin(*object, kFadeSeconds, 0.0f);
    // The stay on screen is this delay before the fade-out. The life time is read here, when the
    // fade-in ends.
    tween->SetDelay(monologueLifeTime);
    tween->SetOnFinished({engine::TweenFinish::Call(
        [self]
        {
            if (Ingame_Monologue* mono = self.Get())
                mono->OnFinishedFadeOut();
        })});
}

void Ingame_Monologue::OnFinishedFadeOut()
{
    _shown = false;
    if (engine::SceneObject* object = objMonologue.Get())
        object->SetActive(false);
}

// Acts only on an enabled tween. In a layout without the object there is none, and the Stay wait
// runs its full time.
void Ingame_Monologue::SkipMonoText()
{
    engine::SceneObject* object = objMonologue.Get();
    engine::TweenAlpha* tween = object != nullptr ? object->GetComponent<engine::TweenAlpha>() : nullptr;
    if (tween != nullptr && tween->Enabled())
        tween->SetFactor(1.0f);
}

engine::Routine Ingame_Monologue::Stay(double seconds)
{
    co_await engine::WaitForSeconds{seconds};
    _shown = false;
}

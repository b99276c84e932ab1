/*
 * Fills, runs and closes the vote reveal. Show stores the records, shuffles its own copy of the
 * decoys and writes the labels; OnClickClose then chooses between waiting, starting and closing
 * from the animator's state. The timeline drives the rest through NamedCalls: some hooks swap
 * textures, while the coroutines fade, fill or roll numbers frame by frame. skip puts the same
 * widgets straight into their end state. Awake looks the widgets up by name and later code tests
 * each Ref, so a layout without one of them loses just that part of the show.
 */
#include "lobby/tournament/Vote_Animation.h"

#include "core/QeLogger.h"
#include "data/lookups/VoteRanksLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/assets/TextureAsset.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <cstdlib>

using Varnholt::Model::VoteCharacterRank;
using Varnholt::Model::VoteCharacterRankLookups;

namespace
{
constexpr std::string_view kBaseLayer = "Base Layer";

// A missing object is logged and gives an empty Ref. An object that exists but lacks the component
// also gives an empty Ref, without a log entry.
template <class T> engine::Ref<T> Named(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* object = root->FindDescendant(name);
    if (object == nullptr)
    {
        QeLogger::LogError("[Vote_Animation] the layout lacks " + std::string(name));
        return {};
    }
    return engine::Ref<T>(object->GetComponent<T>());
}

void Alpha(engine::ui::UITexture* widget, float alpha)
{
    if (widget != nullptr)
        widget->SetAlpha(alpha);
}
} // namespace

void Vote_Animation::Awake()
{
    engine::SceneObject* root = Owner();
    anim = engine::Ref<engine::Animator>(root->GetComponent<engine::Animator>());
    fakeCharacter1 = Named<engine::ui::UITexture>(root, "fakeCharacter1");
    fakeCharacter2 = Named<engine::ui::UITexture>(root, "fakeCharacter2");
    chara = Named<engine::ui::UITexture>(root, "chara");
    chara_white = Named<engine::ui::UITexture>(root, "chara_white");
    whiteback = Named<engine::ui::UITexture>(root, "whiteback");
    votetext = Named<engine::ui::UILabel>(root, "votetext");
    rank = Named<engine::ui::UILabel>(root, "rank");
    characterName = Named<engine::ui::UILabel>(root, "characterName");
    // Keeps the click handlers to one registration should Awake run again on the same component.
    if (!_wired)
    {
        _wired = true;
        // The handlers capture a Ref and resolve it at the moment of the tap, so one that outlives
        // the component finds null rather than a dangling this.
        const engine::Ref<Vote_Animation> me(this);
        (void)QeUIButton::EventClick(root,
                                     [me]
                                     {
                                         if (Vote_Animation* reveal = me.Get())
                                             reveal->OnClickClose();
                                     });
        // The skip button lies over the full-screen tap and jumps to the end while the reveal plays.
        if (root->FindDescendant("Btn_Skip") != nullptr)
            (void)QeUIButton::EventClick(root, "Btn_Skip",
                                         [me]
                                         {
                                             if (Vote_Animation* reveal = me.Get())
                                                 reveal->EventSkip();
                                         });
    }
}

// Null stands both for an unknown name and for a widget the layout lacks.
engine::ui::UITexture* Vote_Animation::Texture(std::string_view name) const
{
    if (name == "fakeCharacter1")
        return fakeCharacter1.Get();
    if (name == "fakeCharacter2")
        return fakeCharacter2.Get();
    if (name == "chara")
        return chara.Get();
    if (name == "chara_white")
        return chara_white.Get();
    if (name == "whiteback")
        return whiteback.Get();
    return nullptr;
}

engine::ui::UILabel* Vote_Animation::Label(std::string_view name) const
{
    if (name == "votetext")
        return votetext.Get();
    if (name == "rank")
        return rank.Get();
    if (name == "characterName")
        return characterName.Get();
    return nullptr;
}

// These are the ends from which charafill, charawhite and whitebg start. Without them a second
// showing would find the fill at 1 and the alphas at their targets, and the three routines would
// return at once.
void Vote_Animation::OnEnable()
{
    if (engine::ui::UITexture* picture = chara.Get())
        picture->SetFillAmount(0.0f);
    Alpha(chara_white.Get(), 0.0f);
    Alpha(whiteback.Get(), 1.0f);
    // Takes back the flag EventStart set. Left true, it would lead the animator from "Start" to
    // "Open" before a tap.
    if (engine::Animator* animator = anim.Get())
        animator->SetBool("Open", false);
}

void Vote_Animation::OnDisable()
{
    // Called once per closing; a later Show brings a callback of its own.
    if (std::function<void()> finished = std::exchange(onFinished, {}))
        finished();
    // Drops the pictures so that the next showing does not begin with the last character.
    // whiteback is left out because no hook gives it a texture.
    for (engine::ui::UITexture* picture :
         {chara.Get(), chara_white.Get(), fakeCharacter1.Get(), fakeCharacter2.Get()})
        if (picture != nullptr)
            picture->SetMainTexture(nullptr);
}

void Vote_Animation::Show(const VoteCharacterRank& selected, const std::vector<VoteCharacterRank>& fakes,
                          std::function<void()> onFinishedCallback)
{
    // Activation comes first because it brings on OnEnable, which returns the pictures to their
    // start values.
    Owner()->SetActive(true);
    // A copy in its own order: the caller's list is left as it is.
    fakeCharacters = fakes;
    engine::Services::Random()->Shuffle(fakeCharacters);
    // Kept as a copy: SetSelectedCharacter and skip read it during the timeline, when the caller's
    // record may be gone.
    selectedCharacter = selected;
    maxvote = selected.voteCount;
    if (engine::ui::UILabel* name = characterName.Get())
        name->SetText(VoteCharacterRankLookups::CharacterName(selected));
    if (engine::ui::UILabel* place = rank.Get())
        place->SetText(LocalizationDB::StringFormat("{0}위", selected.rank));
    onFinished = std::move(onFinishedCallback);
    isOpened = false;
    nextRandomIndex = 0;
    isRandomStarted = false;
    // With 5 decoys this draws 0 to 4. For an empty list the value is not used, as ShowNextFake
    // returns before it reads it.
    beginRandomIndex =
        engine::Services::Random()->RangeInclusive(0, static_cast<int>(fakeCharacters.size()) - 1);
    QeLogger::Debug("[Vote_Animation] beginRandomIndex = " + std::to_string(beginRandomIndex));
    if (fakeCharacters.empty())
        QeLogger::LogWarning("[Vote_Animation] no decoys: their pictures stay empty");
}

bool Vote_Animation::InBaseState(std::string_view state) const
{
    const engine::Animator* animator = anim.Get();
    // The state counts only if layer 0 carries the expected name; a missing animator is in no
    // state at all.
    return animator != nullptr && animator->LayerName(0) == kBaseLayer && animator->CurrentState(0) == state;
}

bool Vote_Animation::IsPlaying() const
{
    // InBaseState has already tested anim, so the right side is reached only with an animator
    // present. A normalized time of 1 is the end of the state: a finished "Open" no longer counts
    // as playing, and the next tap can close.
    return InBaseState("Open") && anim->NormalizedTime(0) < 1.0f;
}

bool Vote_Animation::IsReady() const
{
    return InBaseState("Start");
}

// Decides by state: "Open" at time 0.4 ignores the tap, "Start" with isOpened false begins the
// reveal, and "Open" at 1.0 or the "Skip" state closes. Closing goes through OnDisable, which runs
// the finish callback.
void Vote_Animation::OnClickClose()
{
    if (IsPlaying())
    {
        QeLogger::Debug("[Vote_Animation] amimation is playing.");
        return;
    }
    if (IsReady() && !isOpened)
    {
        EventStart();
        return;
    }
    Owner()->SetActive(false);
}

void Vote_Animation::EventStart()
{
    // Set even if the animator is not in "Start", so that OnClickClose asks for the start once per
    // Show.
    isOpened = true;
    if (IsReady())
        anim->SetBool("Open", true);
}

// Does nothing before the start or after "Open" has run out; there a tap on the button must not
// replay the ending.
void Vote_Animation::EventSkip()
{
    if (IsPlaying() && InBaseState("Open"))
        anim->Play("Skip");
}

// Both decoy pictures draw from one shared cursor, so they take turns through the shuffled list.
// With 4 decoys and beginRandomIndex 2, successive calls show 2, 3, 0, 1 and then 2 again,
// whichever picture asks.
void Vote_Animation::ShowNextFake(engine::ui::UITexture* target)
{
    if (fakeCharacters.empty())
    {
        if (target != nullptr)
            target->SetMainTexture(nullptr);
        return;
    }
    const int count = static_cast<int>(fakeCharacters.size());
    int index = 0;
    if (!isRandomStarted)
    {
        isRandomStarted = true;
        // The list and the index are public fields, so the clamp keeps the first access in range
        // if either changed after Show.
        index = std::clamp(beginRandomIndex, 0, count - 1);
    }
    else
    {
        index = nextRandomIndex;
    }
    // The cursor moves on even when the target is missing, which keeps the order the same for the
    // other picture.
    nextRandomIndex = (index + 1) % count;
    QeLogger::Debug("[Vote_Animation] index = " + std::to_string(index));
    if (target != nullptr)
        target->SetMainTexture(
            VoteCharacterRankLookups::GetFullTexture(fakeCharacters[static_cast<size_t>(index)]));
}

void Vote_Animation::ChangeFakeCharacter1()
{
    ShowNextFake(fakeCharacter1.Get());
}

void Vote_Animation::ChangeFakeCharacter2()
{
    ShowNextFake(fakeCharacter2.Get());
}

// One lookup serves both pictures, so the white copy and the coloured one show the same asset.
void Vote_Animation::SetSelectedCharacter()
{
    const std::shared_ptr<engine::TextureAsset> picture =
        VoteCharacterRankLookups::GetFullTexture(selectedCharacter);
    for (engine::ui::UITexture* target : {chara.Get(), chara_white.Get()})
        if (target != nullptr)
            target->SetMainTexture(picture);
}

// Adds the frame time to the fill, so going from 0 to 1 takes about one second at any frame rate.
// The min cuts the last step: 0.98 plus 0.03 ends at 1.0, and the next pass returns.
engine::Routine Vote_Animation::charafill()
{
    const engine::Ref<Vote_Animation> self(this);
    while (true)
    {
        // Resolved anew after every wait, since the component or its widget may have been
        // destroyed between two frames.
        Vote_Animation* reveal = self.Get();
        engine::ui::UITexture* picture = reveal != nullptr ? reveal->chara.Get() : nullptr;
        if (picture == nullptr || picture->FillAmount() >= 1.0f)
            co_return;
        picture->SetFillAmount(
            std::min(1.0f, picture->FillAmount() + static_cast<float>(engine::Time::DeltaTime())));
        co_await engine::NextFrame{};
    }
}

// Works like charafill, on the alpha of the white copy: from 0 to opaque in about one second.
engine::Routine Vote_Animation::charawhite()
{
    const engine::Ref<Vote_Animation> self(this);
    while (true)
    {
        Vote_Animation* reveal = self.Get();
        engine::ui::UITexture* picture = reveal != nullptr ? reveal->chara_white.Get() : nullptr;
        if (picture == nullptr || picture->Alpha() >= 1.0f)
            co_return;
        picture->SetAlpha(std::min(1.0f, picture->Alpha() + static_cast<float>(engine::Time::DeltaTime())));
        co_await engine::NextFrame{};
    }
}

// Runs the other way, from alpha 1 down to 0, with the max holding the last step at 0.
engine::Routine Vote_Animation::whitebg()
{
    const engine::Ref<Vote_Animation> self(this);
    while (true)
    {
        Vote_Animation* reveal = self.Get();
        engine::ui::UITexture* picture = reveal != nullptr ? reveal->whiteback.Get() : nullptr;
        if (picture == nullptr || picture->Alpha() <= 0.0f)
            co_return;
        picture->SetAlpha(std::max(0.0f, picture->Alpha() - static_cast<float>(engine::Time::DeltaTime())));
        co_await engine::NextFrame{};
    }
}

int Vote_Animation::GetNumbLength(int numb)
{
    // Widened before the absolute value is taken, because the smallest int has no positive
    // counterpart in int. The sign does not count as a digit.
    long long value = std::llabs(static_cast<long long>(numb));
    int digits = 1;
    while (value >= 10)
    {
        value /= 10;
        ++digits;
    }
    return digits;
}

// A count of 7 has one digit and gives 0 to 9; 1234 has four and gives 30 to 9999. Ten digits
// would give 9999999999, so the top is held at the largest int.
std::pair<int, int> Vote_Animation::RollRange(int count)
{
    const int digits = GetNumbLength(count);
    long long top = 1;
    for (int i = 0; i < digits; ++i)
        top *= 10;
    return {10 * (digits - 1), static_cast<int>(std::min<long long>(top - 1, 2147483647LL))};
}

void Vote_Animation::ShowCount(int count)
{
    if (engine::ui::UILabel* label = votetext.Get())
        label->SetText(LocalizationDB::StringFormat("{0} 표", count));
}

// Rolls one random number per frame until the frame times add up to COUNT_SECONDS. The range is
// taken from maxvote on each pass, so the rolled numbers have at most as many digits as the
// result.
engine::Routine Vote_Animation::countvote()
{
    const engine::Ref<Vote_Animation> self(this);
    double elapsed = 0.0;
    while (elapsed < COUNT_SECONDS)
    {
        co_await engine::WaitForEndOfFrame{};
        Vote_Animation* reveal = self.Get();
        if (reveal == nullptr)
            co_return;
        const auto [low, high] = RollRange(reveal->maxvote);
        reveal->ShowCount(engine::Services::Random()->RangeInclusive(low, high));
        elapsed += engine::Time::DeltaTime();
    }
    // The last roll is random, so the true count has to be written once more after the loop.
    if (Vote_Animation* reveal = self.Get())
        reveal->ShowCount(reveal->maxvote);
}

// Takes a plain int because the timeline passes the sound as a number; it must be a value of
// QeE_SOUND_FX_TYPE.
void Vote_Animation::soundplay(int sound)
{
    QeSoundManager::Instance().PlayFx(static_cast<QeE_SOUND_FX_TYPE>(sound));
}

void Vote_Animation::skip()
{
    // Must come first: a countvote still running would write random numbers over the final count.
    StopAllRoutines();
    ShowCount(maxvote);
    // The timeline may have been cut short before its own call of this hook, so the picture is set
    // here as well.
    SetSelectedCharacter();
    if (engine::ui::UITexture* picture = chara.Get())
    {
        picture->SetFillAmount(1.0f);
        picture->Owner()->SetActive(true);
    }
    if (engine::ui::UITexture* white = chara_white.Get())
    {
        white->SetAlpha(1.0f);
        white->Owner()->SetActive(true);
    }
    Alpha(whiteback.Get(), 0.0f);
}

// The names are what the timeline's events look up, so renaming a method means keeping its string
// or changing the events too. The table is built on the first call, shared by all instances and
// extends the base component's table.
const engine::NamedCallTable* Vote_Animation::NamedCalls() const
{
    static const engine::NamedCallTable table{
        {engine::NamedCall("ChangeFakeCharacter1", &Vote_Animation::ChangeFakeCharacter1),
         engine::NamedCall("ChangeFakeCharacter2", &Vote_Animation::ChangeFakeCharacter2),
         engine::NamedCall("SetSelectedCharacter", &Vote_Animation::SetSelectedCharacter),
         engine::NamedCall("charafill", &Vote_Animation::charafill),
         engine::NamedCall("charawhite", &Vote_Animation::charawhite),
         engine::NamedCall("whitebg", &Vote_Animation::whitebg),
         engine::NamedCall("countvote", &Vote_Animation::countvote),
         engine::NamedCall("soundplay", &Vote_Animation::soundplay),
         engine::NamedCall("skip", &Vote_Animation::skip)},
        engine::Component::NamedCalls()};
    return &table;
}

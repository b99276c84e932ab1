/*
 * Shows short tags for the extra effects of a fight, each sliding in, resting and sliding out.
 * Push filters the effect, plays its sound and picks a tag; the tag's Show then starts a slide
 * whose end calls Disappear, and the end of that second slide frees the tag. The isShowing flag
 * links the two classes: Push looks for a tag where it is false.
 */
#include "observer/screens/SimpleEventEffectUI.h"

#include "data/lookups/FightInfoLookups.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "resources/sound/QeSoundManager.h"

namespace M = Varnholt::Model;

// ---- SimpleEventTag ----

void SimpleEventTag::Awake()
{
    Bind();
}

// Runs its search once. It is also called from Clear, so a tag can be used before its own Awake
// has run.
void SimpleEventTag::Bind()
{
    if (_bound)
        return;
    // Set before the search, so a missing child is not looked for again; the users of sprite and
    // label check for null instead.
    _bound = true;
    if (engine::SceneObject* found = Owner()->Find("Sprite"))
        sprite = engine::Ref<engine::ui::UISprite>(found->GetComponent<engine::ui::UISprite>());
    if (engine::SceneObject* found = Owner()->Find("Label"))
        label = engine::Ref<engine::ui::UILabel>(found->GetComponent<engine::ui::UILabel>());
}

void SimpleEventTag::SetX(float x)
{
    engine::Vector3 position = Owner()->LocalPosition();
    position.x = x;
    Owner()->SetLocalPosition(position);
}

// Frees the tag at once and parks it at its starting place. The running slide is killed before the
// move, or it would go on shifting the tag afterwards.
void SimpleEventTag::Clear()
{
    Bind();
    isShowing = false;
    _slide.Kill();
    engine::Tweens::Kill(Owner());
    SetX(kParkedX);
}

void SimpleEventTag::Show(M::FightAddtionalEffect effectType)
{
    // Restarts from the parked place even if the tag is still on its way with an earlier effect.
    Clear();
    isShowing = true;
    // The two breakage effects get the blue background, the others the red one.
    const bool weapon = effectType == M::FightAddtionalEffect::HALF_BROKEN ||
                        effectType == M::FightAddtionalEffect::COMPLETE_BROKEN;
    if (engine::ui::UISprite* background = sprite.Get())
        background->SetSpriteName(weapon ? BLUE_SPRITE : RED_SPRITE);
    if (engine::ui::UILabel* text = label.Get())
        text->SetText(M::FightAddtionalEffectLookups::SimpleTagText(effectType));
    engine::Ref<SimpleEventTag> self(this);
    _slide = engine::Tweens::LocalMoveAxis(Owner(), engine::Axis::X, 0.0f, kSlideSeconds)
                 .SetEase(engine::Ease::OutSine)
                 .OnComplete(
                     [self]
                     {
                         if (SimpleEventTag* tag = self.Get())
                             tag->Disappear();
                     });
}

void SimpleEventTag::Disappear()
{
    engine::Ref<SimpleEventTag> self(this);
    // The rest is the delay of this second slide, so a tag stays taken for two slides plus
    // kRestSeconds.
    _slide = engine::Tweens::LocalMoveAxis(Owner(), engine::Axis::X, kGoneX, kSlideSeconds)
                 .SetEase(engine::Ease::OutSine)
                 .SetDelay(kRestSeconds)
                 .OnComplete(
                     [self]
                     {
                         // Only now may Push treat the tag as free; until then it counts as
                         // showing, also while resting.
                         if (SimpleEventTag* tag = self.Get())
                             tag->isShowing = false;
                     });
}

std::string SimpleEventTag::p_text() const
{
    const engine::ui::UILabel* text = label.Get();
    return text != nullptr ? text->Text() : std::string();
}

std::string SimpleEventTag::p_spriteName() const
{
    const engine::ui::UISprite* background = sprite.Get();
    return background != nullptr ? background->SpriteName() : std::string();
}

// ---- SimpleEventEffectUI ----

void SimpleEventEffectUI::Awake()
{
    Bind();
}

void SimpleEventEffectUI::Bind()
{
    if (_bound)
        return;
    _bound = true;
    // Takes direct children in their order, which is also the order in which Push looks for a free
    // tag.
    for (engine::SceneObject* child : Owner()->Children())
        if (auto* tag = child->GetComponent<SimpleEventTag>())
            tags.emplace_back(tag);
}

void SimpleEventEffectUI::OnEnable()
{
    Clear();
}

void SimpleEventEffectUI::Clear()
{
    Bind();
    // With -1 the turn-taking in Push starts again at tag 0.
    lastShowingIdx = -1;
    for (const engine::Ref<SimpleEventTag>& entry : tags)
        if (SimpleEventTag* tag = entry.Get())
            tag->Clear();
}

QeE_SOUND_FX_TYPE SimpleEventEffectUI::SoundOf(M::FightAddtionalEffect effect)
{
    switch (effect)
    {
    case M::FightAddtionalEffect::HALF_BROKEN:
        return QeE_SOUND_FX_TYPE::EFFECT_HALFBROKEN;
    case M::FightAddtionalEffect::COMPLETE_BROKEN:
        return QeE_SOUND_FX_TYPE::EFFECT_BROKEN;
    case M::FightAddtionalEffect::WOUND_HEAD:
    case M::FightAddtionalEffect::WOUND_ARM:
    case M::FightAddtionalEffect::WOUND_CHEST:
    case M::FightAddtionalEffect::WOUND_LEG:
        return QeE_SOUND_FX_TYPE::EFFECT_WOUNDED;
    default:
        return QeE_SOUND_FX_TYPE::NONE;
    }
}

void SimpleEventEffectUI::PlaySound(M::FightAddtionalEffect effect)
{
    QeSoundManager::Instance().PlayFx(SoundOf(effect));
}

void SimpleEventEffectUI::Push(M::FightAddtionalEffect addtionalEffect)
{
    Bind();
    // The empty check also protects the remainder below from a division by zero.
    if (!M::FightAddtionalEffectExtension::IsViewSimpleTag(addtionalEffect) || tags.empty())
        return;
    PlaySound(addtionalEffect);
    int chosen = -1;
    for (size_t i = 0; i < tags.size(); ++i)
        if (const SimpleEventTag* tag = tags[i].Get(); tag != nullptr && !tag->IsShowing())
        {
            chosen = static_cast<int>(i);
            break;
        }
    // When no tag is free, the one after the last used is taken over: with three tags and 2 used
    // last, (2 + 1) % 3 gives 0.
    if (chosen < 0)
        chosen = (lastShowingIdx + 1) % static_cast<int>(tags.size());
    lastShowingIdx = chosen;
    if (SimpleEventTag* tag = tags[static_cast<size_t>(chosen)].Get())
        tag->Show(addtionalEffect);
}

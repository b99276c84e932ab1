/*
 * Runs a draw from the held fingerprint lock to the result cells. GachaOpenLock turns press time
 * into progress and, when full, calls onOpened or asks the screen to purchase. GachaProductQueue
 * then takes the drawn results one by one, dressing GachaShowEffect with each and firing an
 * animator trigger chosen by grade; the effect reports back through onOpenFinished. GachaResult
 * fills its cells from the same kind of result list. Gacha_FX offers named calls for particles,
 * colours and sounds, and small per-frame scripts follow. Components cache what they find by path,
 * so renaming a scene object silently disconnects it.
 */
#include "lobby/draw/GachaReveal.h"

#include "core/QeLogger.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/TextureAsset.h"
#include "engine/platform/Device.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/draw/QeUIL_TechnologyGacha.h"
#include "lobby/draw/RouletteGoodsGradeExtend.h"
#include "lobby/shop/QeUIL_Purchase_Popup.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
using Varnholt::Model::GoodsType;
using Varnholt::Resource::CharacterSkinGoodsResource;
using Varnholt::Resource::GoodsResource;
using Varnholt::Resource::QeAnnounceGoodsResource;
using Varnholt::Resource::QeThumbnailGoodsResource;

// Yields null for a null root, a missing path or an object without the component, so callers test
// one pointer instead of three.
template <class T> T* FindAt(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* object = root != nullptr ? root->Find(path) : nullptr;
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

engine::Color ColorOf(engine::Rgba32 color)
{
    return engine::Color::FromRgba32(color);
}

// SS and S share the gold treatment; the queue uses this to pick the effect trigger for a product.
bool IsGold(const std::string& grade)
{
    return grade == RouletteGoodsGrade::SS || grade == RouletteGoodsGrade::S;
}

// Tolerates an empty reference and leaves the object alone when its own flag already matches, so
// repeated calls cause no extra SetActive.
void Activate(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (object && object->ActiveSelf() != active)
        object->SetActive(active);
}

// Returns null when the goods have no resource or when the art is not a texture.
// GachaShowEffect::SetTexture turns that null into its fallback picture, so callers pass the
// result on unchecked.
std::shared_ptr<engine::TextureAsset> RevealPicture(const RouletteGoods& goods)
{
    const auto meta = GoodsExtend::ResourceMeta(goods);
    if (meta == nullptr || meta == GoodsResource::NONE() ||
        meta->GetArtResourceType() != Varnholt::Resource::ArtResourceType::Texture)
        return nullptr;
    // Backgrounds prefer their thumbnail; one whose resource has no thumbnail type falls through
    // to the ordinary texture below.
    if (goods.goodsType() == GoodsType::BACKGROUND)
        if (auto thumb = std::dynamic_pointer_cast<const QeThumbnailGoodsResource>(meta))
            return thumb->GetThumTexture();
    return meta->GetTexture("");
}
} // namespace

// The service is dereferenced without a test, so a random source must be registered before the
// first product is queued.
engine::IRandom& GachaRandom()
{
    return *engine::Services::Random();
}

// ---- The lock ----

void GachaOpenLock::Awake()
{
    Init();
}

// Runs from both Awake and Ready, so it can be repeated: references already found are kept and
// missing ones are looked up again. The handlers hold a Ref instead of this, so an event arriving
// after the lock is gone finds null and does nothing.
void GachaOpenLock::Init()
{
    engine::SceneObject* self = Owner();
    if (!_animator)
        if (auto* animator = GetComponentInParent<engine::Animator>(true))
            _animator = engine::Ref<engine::Animator>(animator);
    if (!scanner)
        if (auto* particles = FindAt<engine::ParticleSystem>(self, "Box/Gacha_Touch_FX"))
            scanner = engine::Ref<engine::ParticleSystem>(particles);
    if (!fingerPrint)
        if (auto* sprite = FindAt<engine::ui::UISprite>(self, "Box/GlowAnimation/FingerGlow"))
            fingerPrint = engine::Ref<engine::ui::UISprite>(sprite);
    if (!background)
        if (auto* sprite = FindAt<engine::ui::UISprite>(self, "Box/GlowAnimation/BgGlow"))
            background = engine::Ref<engine::ui::UISprite>(sprite);
    engine::SceneObject* box = self->Find("Box");
    if (box == nullptr)
    {
        QeLogger::LogError("[GachaOpenLock] the lock has no Box to touch");
        return;
    }
    // One handler each: a second Ready must not stack a second press.
    engine::ui::UIEventTrigger* trigger = engine::ui::UIEventTrigger::Get(box);
    const engine::Ref<GachaOpenLock> me(this);
    _press = trigger->onPress.Add(
        [me]
        {
            if (GachaOpenLock* lock = me.Get())
                lock->PlayForward();
        });
    _release = trigger->onRelease.Add(
        [me]
        {
            if (GachaOpenLock* lock = me.Get())
                lock->PlayReverse();
        });
    _init = true;
}

// Re-arms the lock for another draw. Init comes first because Reset plays an animator state and
// redraws through the references that Init finds.
void GachaOpenLock::Ready()
{
    Init();
    Reset();
    Owner()->SetActive(true);
}

void GachaOpenLock::Play(const char* animatorState)
{
    if (engine::Animator* animator = _animator.Get())
        animator->Play(animatorState);
}

// Stops a hold in progress before zeroing progress; otherwise the routine would go on adding to
// the fresh value. Leaving the Complete state here is what lets PlayForward and PlayReverse
// respond again.
void GachaOpenLock::Reset()
{
    if (_hold)
        StopRoutine(_hold);
    _hold = {};
    if (engine::ParticleSystem* particles = scanner.Get())
        particles->Stop();
    state = AnimationState::Forward;
    progress = 0.0f;
    Play("Gacha_Text_On");
    Redraw();
}

// A press changes the direction and starts Hold if none is running. Pressing again while the bar
// is falling finds the routine still alive, so progress climbs on from where it was, not from
// zero. After completion, presses are ignored until Reset.
void GachaOpenLock::PlayForward()
{
    if (state == AnimationState::Complete)
        return;
    state = AnimationState::Forward;
    Play("Gacha_Text_On");
    // A routine stopped with its object (the screen left mid-hold) is forgotten here too.
    if (_hold && !_hold.IsRunning())
        _hold = {};
    if (!_hold)
        _hold = StartRoutine(Hold());
}

// Starts no routine of its own: the running Hold reads state each frame and begins to subtract.
// Once the lock is complete a release changes nothing, so lifting the finger cannot undo an opened
// lock.
void GachaOpenLock::PlayReverse()
{
    if (state == AnimationState::Complete)
        return;
    Play("Gacha_Text_Off");
    state = AnimationState::Reverse;
}

// One routine serves both directions. Progress moves by elapsed time, at FORWARD_SPEED or
// REVERSE_SPEED per second, and the loop ends at either limit: 1 completes the lock, 0 just stops
// the scanner.
engine::Routine GachaOpenLock::Hold()
{
    if (engine::ParticleSystem* particles = scanner.Get())
        particles->Play();
    while (true)
    {
        const auto dt = static_cast<float>(engine::Time::DeltaTime());
        progress += state == AnimationState::Forward ? dt * FORWARD_SPEED : -dt * REVERSE_SPEED;
        progress = std::clamp(progress, 0.0f, 1.0f);
        Redraw();
        // Waiting before the limit test lets the final redraw stand for a frame, and means _hold
        // is cleared below only after PlayForward has stored the handle.
        co_await engine::NextFrame{};
        if (!(progress > 0.0f && progress < 1.0f))
            break;
    }
    if (engine::ParticleSystem* particles = scanner.Get())
        particles->Stop();
    // Cleared before Complete, because its callback may call Ready, and Reset would then try to
    // stop the very routine that is running.
    _hold = {};
    if (progress >= 1.0f)
        Complete();
}

void GachaOpenLock::Redraw()
{
    if (engine::ui::UISprite* finger = fingerPrint.Get())
    {
        finger->SetEnabled(progress > 0.01f);
        // The fill lags behind progress by OFFSET and is then stretched by 1 / 0.8, so a remainder
        // of 0.4 shows as half a fingerprint. The clamp keeps the early part of the press, below
        // OFFSET, at zero.
        finger->SetFillAmount(std::clamp(progress - OFFSET, 0.0f, 1.0f) / 0.8f);
    }
    // The scanner travels from y 130 down to -130: progress 0.25 puts it at 65, 0.5 at 0 and 1 at
    // -130.
    if (engine::ParticleSystem* particles = scanner.Get())
        particles->Owner()->SetLocalPosition({currentX, 130.0f + (-130.0f - 130.0f) * progress, 0.0f});
    if (engine::ui::UISprite* glow = background.Get())
        glow->SetHeight(static_cast<int>(std::lround(progress * MAX_HEIGHT)));
}

// The state is set before the callback, so presses and releases arriving from then on are ignored.
// A set onOpened replaces the purchase entirely; without one, the draw screen is asked to buy, if
// it exists.
void GachaOpenLock::Complete()
{
    state = AnimationState::Complete;
    Play("Gacha_Success");
    if (onOpened)
        onOpened();
    else if (QeUIL_TechnologyGacha* screen = QeUIManager::Instance().p_technologyGachaUI())
        screen->PurchaseGacha();
}

// ---- The picture reveal ----

void GachaShowEffect::Awake()
{
    Find();
}

// Fills in missing references and is called again by the public methods, so they work even before
// Awake. The name label lies outside this object, so it is reached through the parent screen.
void GachaShowEffect::Find()
{
    engine::SceneObject* self = Owner();
    if (!whiteTex)
        if (auto* texture = self->GetComponent<engine::ui::UITexture>())
            whiteTex = engine::Ref<engine::ui::UITexture>(texture);
    if (!mainTex)
        if (auto* texture = FindAt<engine::ui::UITexture>(self, "Texture_Image"))
            mainTex = engine::Ref<engine::ui::UITexture>(texture);
    if (!productName)
        if (QeUIL_TechnologyGacha* screen = GetComponentInParent<QeUIL_TechnologyGacha>(true))
            if (auto* label = FindAt<engine::ui::UILabel>(screen->Owner(),
                                                          "GachaRoot/MainContent/Product/NameBox/Label"))
                productName = engine::Ref<engine::ui::UILabel>(label);
    if (!_animator)
        if (auto* animator = GetComponentInParent<engine::Animator>(true))
            _animator = engine::Ref<engine::Animator>(animator);
}

void GachaShowEffect::SetName(const std::string& text, engine::Rgba32 color)
{
    Find();
    if (engine::ui::UILabel* label = productName.Get())
    {
        label->SetText(text);
        label->SetColor(ColorOf(color));
    }
}

// Puts the same texture on the picture and on the white layer behind it, then sizes both to the
// texture's proportions. Nothing is changed if either widget is missing.
void GachaShowEffect::SetTexture(std::shared_ptr<engine::TextureAsset> texture, bool whiteFrame)
{
    Find();
    if (texture == nullptr)
        texture = QeResourceManager::Instance().LoadTexture("rainbow", false);
    engine::ui::UITexture* white = whiteTex.Get();
    engine::ui::UITexture* picture = mainTex.Get();
    if (white == nullptr || picture == nullptr)
        return;
    picture->SetMainTexture(texture);
    white->SetMainTexture(texture);
    // The fallback texture may fail to load too; the product then counts as a square of
    // PRODUCT_MAX_SIZE instead of reading a null texture.
    const float width = texture != nullptr ? static_cast<float>(texture->Texture().width) : PRODUCT_MAX_SIZE;
    const float height =
        texture != nullptr ? static_cast<float>(texture->Texture().height) : PRODUCT_MAX_SIZE;
    int w = 0;
    int h = 0;
    // The longer side takes the white widget's current size, clamped to the product limits, and
    // the shorter side follows in proportion. With a size of 500, a 400 by 200 texture becomes 500
    // by 250. Square textures take the else branch. The max with 1 guards the division against an
    // empty texture.
    if (width > height)
    {
        const float size = std::clamp(static_cast<float>(white->Width()), PRODUCT_MIN_SIZE, PRODUCT_MAX_SIZE);
        w = static_cast<int>(size);
        h = static_cast<int>(std::lround(size * height / std::max(width, 1.0f)));
    }
    else
    {
        const float size =
            std::clamp(static_cast<float>(white->Height()), PRODUCT_MIN_SIZE, PRODUCT_MAX_SIZE);
        h = static_cast<int>(size);
        w = static_cast<int>(std::lround(size * width / std::max(height, 1.0f)));
    }
    picture->SetDimensions(w, h);
    // With whiteFrame the white layer is 10 units larger each way, which leaves a 5 unit rim
    // around a centred picture.
    white->SetDimensions(whiteFrame ? w + 10 : w, whiteFrame ? h + 10 : h);
}

// Hides both layers and drops a running reveal without calling onOpenFinished, so the queue can
// prepare the next product without being told that the old one finished.
void GachaShowEffect::ResetEffect()
{
    Find();
    if (engine::ui::UITexture* white = whiteTex.Get())
        white->SetAlpha(0.0f);
    if (engine::ui::UITexture* picture = mainTex.Get())
        picture->SetAlpha(0.0f);
    if (_routine)
        StopRoutine(_routine);
    _routine = {};
}

// Enabling the object is what starts a reveal. If Skip was called while it was hidden, the layers
// are already in their final look, so the flag is used up once and the animation is left out.
void GachaShowEffect::OnEnable()
{
    if (skipFlag)
    {
        skipFlag = false;
        return;
    }
    ResetEffect();
    Play();
}

// ResetEffect has left the white layer transparent; here it becomes opaque but empty, so that the
// growing fill is what makes it visible.
void GachaShowEffect::Play()
{
    if (engine::ui::UITexture* white = whiteTex.Get())
    {
        white->SetFillAmount(0.0f);
        white->SetAlpha(1.0f);
    }
    _routine = StartRoutine(Reveal());
}

// The white layer fills first, then the picture fades in over it, and half a second later the
// listener is told. Both values are capped at 1, so a long frame ends a stage exactly at its limit
// and the loops terminate.
engine::Routine GachaShowEffect::Reveal()
{
    float fill = 0.0f;
    while (fill < 1.0f)
    {
        fill = std::min(1.0f, fill + static_cast<float>(engine::Time::DeltaTime()) * FILL_SPEED);
        if (engine::ui::UITexture* white = whiteTex.Get())
            white->SetFillAmount(fill);
        co_await engine::NextFrame{};
    }
    float alpha = 0.0f;
    while (alpha < 1.0f)
    {
        alpha = std::min(1.0f, alpha + static_cast<float>(engine::Time::DeltaTime()) * APPEAR_SPEED);
        if (engine::ui::UITexture* picture = mainTex.Get())
            picture->SetAlpha(alpha);
        co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds{0.5f};
    // Forgotten before the callback, so a Skip made from inside it does not see a running reveal
    // and report the finish twice.
    _routine = {};
    if (onOpenFinished)
        onOpenFinished();
}

// Has two separate paths. A visible, running reveal jumps to its end and reports at once, without
// the half second wait. A hidden effect is put in its final look and skipFlag is set for the next
// OnEnable, with no report. A visible effect that has already finished is left alone.
void GachaShowEffect::Skip()
{
    Find();
    engine::ui::UITexture* white = whiteTex.Get();
    engine::ui::UITexture* picture = mainTex.Get();
    if (Owner()->ActiveInHierarchy() && _routine)
    {
        StopRoutine(_routine);
        _routine = {};
        if (white != nullptr)
            white->SetFillAmount(0.0f);
        if (picture != nullptr)
            picture->SetAlpha(1.0f);
        if (onOpenFinished)
            onOpenFinished();
        return;
    }
    if (!Owner()->ActiveInHierarchy() && !skipFlag)
    {
        skipFlag = true;
        if (white != nullptr)
        {
            white->SetFillAmount(1.0f);
            white->SetAlpha(1.0f);
        }
        if (picture != nullptr)
            picture->SetAlpha(1.0f);
        if (engine::Animator* animator = _animator.Get())
            animator->Play("Gacha_Skip");
    }
}

// ---- The queue ----

GachaProductQueue::GachaProductInfo::GachaProductInfo(RouletteGoods drawn) : goods(std::move(drawn))
{
    // The trigger is fixed when the product enters the queue, not when it is shown. Gold grades
    // pick at random between GACHA_GOLD and GACHA_GOLD_FAKE, A gets purple, and other grades,
    // including that of a default RouletteGoods, get blue.
    const std::string& grade = goods.rouletteGoodsGrade.grade;
    if (IsGold(grade))
        effect = GachaRandom().Range(0, 2) == 0 ? GACHA_GOLD : GACHA_GOLD_FAKE;
    else if (grade == RouletteGoodsGrade::A)
        effect = GACHA_PURPLE;
    else
        effect = GACHA_BLUE;
}

void GachaProductQueue::Awake()
{
    SetUp();
}

// Can be called repeatedly: onOpenFinished is assigned, not added, so there is one listener
// however often this runs. That listener moves the queue to Idle, where the next tap opens another
// product.
void GachaProductQueue::SetUp()
{
    if (!_animator)
        if (auto* animator = GetComponentInParent<engine::Animator>(true))
            _animator = engine::Ref<engine::Animator>(animator);
    if (!gachaShowEffect)
        if (auto* effect = FindAt<GachaShowEffect>(Owner(), "Main_Panel/Texture_White"))
            gachaShowEffect = engine::Ref<GachaShowEffect>(effect);
    if (GachaShowEffect* effect = gachaShowEffect.Get())
    {
        const engine::Ref<GachaProductQueue> me(this);
        effect->onOpenFinished = [me]
        {
            if (GachaProductQueue* queue = me.Get())
                queue->state = State::Idle;
        };
    }
}

void GachaProductQueue::Clear()
{
    state = State::Init;
    _queue.clear();
}

// Appends to whatever is still waiting. From Init the first product opens at once; during a
// running reveal the new ones simply wait their turn behind the old. An empty list is logged and
// leaves the queue untouched.
void GachaProductQueue::PlayGacha(const std::vector<Varnholt::Model::ProvideResult>& results)
{
    SetUp();
    if (results.empty())
    {
        QeLogger::LogError("goodList is null or empty");
        return;
    }
    // A result without goods still takes a place, as a default RouletteGoods, so the number of
    // reveals matches the number of results.
    for (const auto& result : results)
        _queue.emplace_back(result.rouletteGoods.value_or(RouletteGoods{}));
    if (state == State::Init)
        OpenNext();
}

// Shows the next product or, with none left, ends the run. The flip plays when coming from Idle,
// that is between products; the first one arrives from Init and skips it.
void GachaProductQueue::OpenNext()
{
    const State before = state;
    if (LoadNext())
    {
        if (before == State::Idle)
            if (engine::Animator* animator = _animator.Get())
                animator->Play("Gacha_Flip");
        state = State::Busy;
        return;
    }
    FinishGacha();
}

// Returns false without touching the screen when the queue is empty. Otherwise it removes the
// front product, dresses the effect, hides it with ResetEffect until its next OnEnable, and fires
// the product's trigger.
bool GachaProductQueue::LoadNext()
{
    if (_queue.empty())
        return false;
    const GachaProductInfo info = std::move(_queue.front());
    _queue.pop_front();
    if (GachaShowEffect* effect = gachaShowEffect.Get())
    {
        effect->SetName(Varnholt::Model::GoodsLookups::GetName(info.goods),
                        RouletteGoodsGradeExtend::GetLabelColor(info.goods.rouletteGoodsGrade));
        effect->SetTexture(RevealPicture(info.goods), info.goods.goodsType() == GoodsType::BACKGROUND);
        effect->ResetEffect();
    }
    if (engine::Animator* animator = _animator.Get())
    {
        // These three are cleared first so that none of them, still pending from the previous
        // product, competes with the one set next. HasParameter keeps an animator that lacks one
        // of them from being asked to reset it.
        for (const char* trigger : {GACHA_BLUE, GACHA_PURPLE, GACHA_GOLD})
            if (animator->HasParameter(trigger))
                animator->ResetTrigger(trigger);
        animator->SetTrigger(info.effect);
    }
    return true;
}

// The first tap cuts the running reveal short and the second moves on. Taps in Init, before a run
// or after its end, do nothing.
void GachaProductQueue::OnClick()
{
    switch (state)
    {
    case State::Busy:
        if (GachaShowEffect* effect = gachaShowEffect.Get())
            effect->Skip();
        // Set here as well because Skip does not report when the effect is still hidden; without
        // this line the next tap would find the queue still Busy.
        state = State::Idle;
        break;
    case State::Idle:
        OpenNext();
        break;
    case State::Init:
        break;
    }
}

void GachaProductQueue::FinishGacha()
{
    // Back to Init before the callback, so a PlayGacha called from inside it starts at once
    // instead of waiting for a tap.
    state = State::Init;
    if (onGachaFinished)
        onGachaFinished();
}

// ---- The result panel ----

void GachaResultItem::Awake()
{
    Find();
}

void GachaResultItem::Find()
{
    engine::SceneObject* self = Owner();
    // Looks up a component only while its cache is empty, taking the component type from the Ref
    // passed in, so one lambda serves labels, sprites and textures.
    auto find = [self](std::string_view path, auto& cache)
    {
        using T = std::remove_reference_t<decltype(*cache.Get())>;
        if (!cache)
            if (T* found = FindAt<T>(self, path))
                cache = engine::Ref<T>(found);
    };
    find("Product/Texture", goodsTex);
    find("Product/Label", goodsName);
    if (!liveTag)
        if (engine::SceneObject* tag = self->Find("Product/LiveTag"))
            liveTag = engine::Ref<engine::SceneObject>(tag);
    if (!creditEffectObj)
        if (engine::SceneObject* effect = self->Find("CreditEffect"))
            creditEffectObj = engine::Ref<engine::SceneObject>(effect);
    find("CreditEffect/Shutter/Reward/Label", creditLabel);
    find("CreditEffect/Shutter/Reward/Label2", creditBonusLabel);
    find("Bg/Border", border);
    find("CreditEffect/Shutter/Bg/Border", effectBorder);
    find("Bg/Glow", glow);
    // Find runs on each reset and fill, so the flag stops it from adding a further click handler,
    // which would make one tap run OnClick several times.
    if (!_wired)
    {
        _wired = true;
        const engine::Ref<GachaResultItem> me(this);
        engine::ui::UIEventTrigger::Get(self)
            ->onClick
            .Add(
                [me]
                {
                    if (GachaResultItem* cell = me.Get())
                        cell->OnClick();
                })
            .Release();
    }
}

// Empties and hides the cell. Dropping goods also makes OnClick ignore it, and the credit effect
// goes off so that a reused cell does not carry over the previous draw's reward.
void GachaResultItem::ResetCell()
{
    Find();
    Owner()->SetActive(false);
    if (engine::ui::UITexture* texture = goodsTex.Get())
        texture->SetMainTexture(nullptr);
    Activate(liveTag, false);
    Activate(creditEffectObj, false);
    goods.reset();
}

// Starts from a clean cell, so a null argument simply leaves it hidden. The goods are copied into
// the cell, which lets SetCreditReward and OnClick use them after the caller's object is gone.
void GachaResultItem::SetGoods(const RouletteGoods* drawn)
{
    ResetCell();
    if (drawn == nullptr)
        return;
    goods = *drawn;
    const auto meta = GoodsExtend::ResourceMeta(*drawn);
    std::shared_ptr<engine::TextureAsset> picture;
    // Which picture exists depends on the kind of goods, so each group casts to the resource type
    // that carries it. A failed cast or an unlisted kind leaves the picture null, and the cell is
    // shown without one.
    switch (drawn->goodsType())
    {
    case GoodsType::CHARACTER:
    case GoodsType::CHARACTER_SKIN:
    case GoodsType::LIVE2D_SKIN:
    case GoodsType::LIVE2D_SKIN_TICKET:
        if (auto skin = std::dynamic_pointer_cast<const CharacterSkinGoodsResource>(meta))
            picture = skin->GetProfileTexture();
        break;
    case GoodsType::FURNITURE:
    case GoodsType::BACKGROUND:
    case GoodsType::AVATAR:
        if (auto thumb = std::dynamic_pointer_cast<const QeThumbnailGoodsResource>(meta))
            picture = thumb->GetThumTexture();
        break;
    case GoodsType::ANNOUNCE:
        if (auto announce = std::dynamic_pointer_cast<const QeAnnounceGoodsResource>(meta))
            picture = announce->GetThumTexture();
        break;
    case GoodsType::LANTERN:
    case GoodsType::EMOTICON:
        if (meta != nullptr && meta != GoodsResource::NONE())
            picture = meta->GetTexture("");
        break;
    default:
        break;
    }
    if (engine::ui::UITexture* texture = goodsTex.Get())
        texture->SetMainTexture(std::move(picture));
    Activate(liveTag, drawn->goodsType() == GoodsType::LIVE2D_SKIN);
    if (engine::ui::UILabel* name = goodsName.Get())
        name->SetText("");
    const RouletteGoodsGradeData& grade = drawn->rouletteGoodsGrade;
    if (engine::ui::UISprite* sprite = border.Get())
        sprite->SetColor(ColorOf(RouletteGoodsGradeExtend::GetBorderColor(grade)));
    if (engine::ui::UISprite* sprite = effectBorder.Get())
        sprite->SetColor(ColorOf(RouletteGoodsGradeExtend::GetBorderColor(grade)));
    if (engine::ui::UISprite* sprite = glow.Get())
        sprite->SetColor(ColorOf(RouletteGoodsGradeExtend::GetGlowColor(grade)));
    Owner()->SetActive(true);
}

// Needs SetGoods first: that call supplies the credit amount and also switches the credit effect
// off. Without goods the amount is 0. A rate other than 1 puts the base amount in [s] tags and
// adds the raised amount beside it.
void GachaResultItem::SetCreditReward(bool active, float bonusRate)
{
    Find();
    const int32_t credit = goods ? goods->rouletteGoodsGrade.credit : 0;
    if (active)
    {
        if (bonusRate != 1.0f)
        {
            if (engine::ui::UILabel* label = creditLabel.Get())
                label->SetText("[s]+" + std::to_string(credit) + "[/s]");
            // Rounded up: 25 credits at a rate of 1.5 give 37.5, shown as +38.
            const auto bonus = static_cast<int64_t>(std::ceil(static_cast<double>(credit) * bonusRate));
            if (engine::ui::UILabel* label = creditBonusLabel.Get())
                label->SetText("+" + std::to_string(bonus));
        }
        else
        {
            if (engine::ui::UILabel* label = creditLabel.Get())
                label->SetText("+" + std::to_string(credit));
            if (engine::ui::UILabel* label = creditBonusLabel.Get())
                label->SetText("");
        }
    }
    Activate(creditEffectObj, active);
}

void GachaResultItem::OnEnable()
{
    // The shutter plays from its start each time the cell shows its credit.
    if (creditEffectObj && creditEffectObj->ActiveSelf())
        if (engine::SceneObject* shutter = creditEffectObj->Find("Shutter"))
            if (auto* animator = shutter->GetComponent<engine::Animator>())
                animator->Restart();
}

// Opens the purchase popup with a copy of the drawn goods; an empty cell or a missing popup ends
// it quietly.
void GachaResultItem::OnClick()
{
    if (!goods)
        return;
    QeUIL_Purchase_Popup* popup = QeUIPopupManager::Instance().p_purchase();
    if (popup == nullptr)
        return;
    QeUIL_Purchase_Popup::PopupData data;
    data.goods = Varnholt::Model::Goods(*goods);
    popup->SetData(std::move(data));
}

void GachaResult::Awake()
{
    Find();
}

// Includes inactive cells in the search, since the groups are hidden at the time. The order of
// elevenResult decides which result lands in which cell.
void GachaResult::Find()
{
    engine::SceneObject* self = Owner();
    if (!one)
        if (engine::SceneObject* object = self->Find("One"))
        {
            one = engine::Ref<engine::SceneObject>(object);
            if (auto cells = object->GetComponentsInChildren<GachaResultItem>(true); !cells.empty())
                oneResult = engine::Ref<GachaResultItem>(cells.front());
        }
    if (!eleven)
        if (engine::SceneObject* object = self->Find("Eleven"))
        {
            eleven = engine::Ref<engine::SceneObject>(object);
            for (GachaResultItem* cell : object->GetComponentsInChildren<GachaResultItem>(true))
                elevenResult.emplace_back(cell);
        }
}

// A single result uses the One group and other sizes use Eleven. Both groups are off while their
// cells are filled and the chosen one goes on last, so no half-filled cell is shown. An empty list
// leaves the earlier result as it was.
void GachaResult::SetResult(const std::vector<Varnholt::Model::ProvideResult>& results)
{
    Find();
    if (results.empty())
    {
        QeLogger::LogError("Empty goodList");
        return;
    }
    Activate(one, false);
    Activate(eleven, false);
    auto fill = [](GachaResultItem* cell, const Varnholt::Model::ProvideResult& result)
    {
        if (cell == nullptr)
            return;
        const RouletteGoods goods = result.rouletteGoods.value_or(RouletteGoods{});
        cell->SetGoods(&goods);
        // After SetGoods, never before it, because SetGoods resets the cell. Results that are not
        // duplicates keep the credit effect off.
        if (result.isDuplication)
            cell->SetCreditReward(true, result.creditBonusRate);
    };
    if (results.size() == 1)
    {
        fill(oneResult.Get(), results.front());
        Activate(one, true);
        return;
    }
    // Clears the whole group first: when fewer results come than cells exist, the rest stay hidden
    // instead of showing an earlier draw.
    for (const auto& cell : elevenResult)
        if (GachaResultItem* item = cell.Get())
            item->ResetCell();
    // At most twelve results are used, index 0 to 11. Eleven results give last = 10, and the loop
    // fills cells 10 down to 0; testing i before the decrement keeps the unsigned index from
    // wrapping. Results beyond the number of cells are passed over.
    const size_t last = std::min(results.size() - 1, size_t{11});
    for (size_t i = last + 1; i-- > 0;)
        if (i < elevenResult.size())
            fill(elevenResult[i].Get(), results[i]);
    Activate(eleven, true);
}

void GachaResult::ShowResult()
{
    QeSoundManager::Instance().StopFx();
    Owner()->SetActive(true);
}

void GachaResult::CloseGacha()
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_Season);
}

// ---- The animation's events ----

void Gacha_FX::Awake()
{
    engine::SceneObject* self = Owner();
    // Collects numbered children from 0 up to the first gap, so a list index equals the number in
    // the object's name: with Blue_0, Blue_1 and Blue_3, collection ends after two. The decltype
    // expression is not evaluated, so calling front on an empty list there is harmless.
    auto collect = [self](const char* prefix, auto& list)
    {
        using T = std::remove_reference_t<decltype(*list.front().Get())>;
        for (int i = 0;; ++i)
        {
            T* found = FindAt<T>(self, std::string(prefix) + std::to_string(i));
            if (found == nullptr)
                break;
            list.emplace_back(found);
        }
    };
    collect("FX/Blue_", blue_fx);
    collect("FX/Purple_", purple_fx);
    collect("FX/Gold_", gold_fx);
    collect("Finger_", finger);
    collect("Mark_", mark);
    if (engine::SceneObject* object = self->Find("FxPos"))
        fxpos = engine::Ref<engine::SceneObject>(object);
    if (auto* sprite = FindAt<engine::ui::UISprite>(self, "Back"))
        back = engine::Ref<engine::ui::UISprite>(sprite);
    if (engine::SceneObject* object = self->Find("SkipBtn"))
        skip = engine::Ref<engine::SceneObject>(object);
    if (auto effects = self->GetComponentsInChildren<GachaShowEffect>(true); !effects.empty())
        tex = engine::Ref<GachaShowEffect>(effects.front());
}

// The strings are the names by which these methods are called, so they must keep their spelling
// even if a method is renamed. The table is built once, on first use, and passes on the base
// class's calls.
const engine::NamedCallTable* Gacha_FX::NamedCalls() const
{
    static const engine::NamedCallTable table{
        {engine::NamedCall("show_blue", &Gacha_FX::show_blue),
         engine::NamedCall("show_purple", &Gacha_FX::show_purple),
         engine::NamedCall("show_gold", &Gacha_FX::show_gold),
         engine::NamedCall("stop_blue", &Gacha_FX::stop_blue),
         engine::NamedCall("stop_purple", &Gacha_FX::stop_purple),
         engine::NamedCall("stop_gold", &Gacha_FX::stop_gold),
         engine::NamedCall("backcolor_blue", &Gacha_FX::backcolor_blue),
         engine::NamedCall("backcolor_purple", &Gacha_FX::backcolor_purple),
         engine::NamedCall("colorname", &Gacha_FX::colorname),
         engine::NamedCall("backpanel", &Gacha_FX::backpanel),
         engine::NamedCall("backpanel_end", &Gacha_FX::backpanel_end),
         engine::NamedCall("backfix", &Gacha_FX::backfix),
         engine::NamedCall("check_gold", &Gacha_FX::check_gold), engine::NamedCall("reset", &Gacha_FX::reset),
         engine::NamedCall("skipactive", &Gacha_FX::skipactive),
         engine::NamedCall("skipeffect", &Gacha_FX::skipeffect),
         engine::NamedCall("showtex", &Gacha_FX::showtex),
         engine::NamedCall("gachasound", &Gacha_FX::gachasound)},
        engine::Component::NamedCalls()};
    return &table;
}

// An index outside the list, or an effect that no longer exists, is ignored, so an event may name
// an effect that this scene does not have.
void Gacha_FX::PlayAt(const std::vector<engine::Ref<engine::ParticleSystem>>& effects, int n, bool play)
{
    if (n < 0 || static_cast<size_t>(n) >= effects.size())
        return;
    if (engine::ParticleSystem* effect = effects[static_cast<size_t>(n)].Get())
        play ? effect->Play() : effect->Stop();
}

void Gacha_FX::show_blue(int n)
{
    PlayAt(blue_fx, n, true);
}
void Gacha_FX::show_purple(int n)
{
    PlayAt(purple_fx, n, true);
}
void Gacha_FX::show_gold(int n)
{
    PlayAt(gold_fx, n, true);
}
void Gacha_FX::stop_blue(int n)
{
    PlayAt(blue_fx, n, false);
}
void Gacha_FX::stop_purple(int n)
{
    PlayAt(purple_fx, n, false);
}
void Gacha_FX::stop_gold(int n)
{
    PlayAt(gold_fx, n, false);
}

void Gacha_FX::backcolor_blue()
{
    if (engine::ui::UISprite* sprite = back.Get())
    {
        sprite->SetGradientTop(ColorOf({21, 30, 51, 255}));
        sprite->SetGradientBottom(ColorOf({109, 170, 255, 255}));
    }
}

void Gacha_FX::backcolor_purple()
{
    if (engine::ui::UISprite* sprite = back.Get())
    {
        sprite->SetGradientTop(ColorOf({24, 22, 49, 255}));
        sprite->SetGradientBottom(ColorOf({159, 135, 255, 255}));
    }
}

// Only remembers the name; skipeffect later compares it with blue, purple and gold to choose the
// final look.
void Gacha_FX::colorname(std::string name)
{
    _colorname = std::move(name);
}

void Gacha_FX::SetBack(int height)
{
    if (engine::ui::UISprite* sprite = back.Get())
        sprite->SetHeight(height);
}

void Gacha_FX::SetMarks(float fill)
{
    for (size_t i = 0; i < 2 && i < mark.size(); ++i)
        if (engine::ui::UISprite* sprite = mark[i].Get())
            sprite->SetFillAmount(fill);
}

// Puts the panel at its starting height with empty marks before following FxPos. A routine still
// running is stopped first, or two of them would write the same height.
void Gacha_FX::backpanel()
{
    SetBack(8);
    SetMarks(0.0f);
    if (_backMove)
        StopRoutine(_backMove);
    _backMove = StartRoutine(BackMove());
}

// Ties the panel to the animated FxPos object: as its y falls, the panel grows, until the height
// passes 510.
engine::Routine Gacha_FX::BackMove()
{
    if (engine::ui::UISprite* sprite = back.Get())
        sprite->SetEnabled(true);
    while (true)
    {
        const float y = fxpos ? fxpos->LocalPosition().y : 0.0f;
        // The height is 264 minus y, so y = 224 gives 40 and y = 39 gives 225. At y = -246 it is
        // 510 and the loop goes on; at -247 it is 511 and the loop ends.
        const int height = static_cast<int>(264.0f - y);
        SetBack(height);
        // The marks stay empty until the panel is 40 high and then follow it: 265 gives a fill of
        // 0.5 and 490 gives 1.
        if (height > 39)
            SetMarks(static_cast<float>(height - 40) / 450.0f);
        if (height > 510)
            break;
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    _backMove = {};
}

// Stops the routine as well as shrinking the panel; left running, it would set the height from
// FxPos again on the next frame.
void Gacha_FX::backpanel_end()
{
    SetBack(8);
    SetMarks(0.0f);
    if (_backMove)
        StopRoutine(_backMove);
    _backMove = {};
}

void Gacha_FX::backfix()
{
    SetBack(510);
}

// Recolours the first two finger sprites, disables numbers 2 to 4 and leaves later ones alone.
// These changes last until reset puts them back, so the index ranges in both methods must stay in
// step.
void Gacha_FX::check_gold()
{
    PlayAt(gold_fx, 4, true);
    for (size_t i = 0; i < finger.size(); ++i)
        if (engine::ui::UISprite* sprite = finger[i].Get())
        {
            if (i < 2)
                sprite->SetColor(ColorOf({255, 197, 71, 255}));
            else if (i <= 4)
                sprite->SetEnabled(false);
        }
}

// Undoes check_gold sprite by sprite: number 0 returns to translucent blue, 1 to white, and 2 to 4
// are enabled again. The skip button is hidden until skipactive.
void Gacha_FX::reset()
{
    for (size_t i = 0; i < finger.size(); ++i)
        if (engine::ui::UISprite* sprite = finger[i].Get())
        {
            if (i == 0)
                sprite->SetColor(ColorOf({78, 178, 255, 76}));
            else if (i == 1)
                sprite->SetColor(engine::Color::White());
            else if (i <= 4)
                sprite->SetEnabled(true);
        }
    Activate(skip, false);
}

void Gacha_FX::skipactive()
{
    Activate(skip, true);
}

// Jumps to the end look of the colour stored by colorname. Old effects are stopped before the
// final one starts, since that one is in the same lists and would be stopped too. An unknown
// colour just stops the effects.
void Gacha_FX::skipeffect()
{
    auto stopAll = [](const std::vector<engine::Ref<engine::ParticleSystem>>& effects, size_t keep)
    {
        for (size_t i = 0; i < effects.size(); ++i)
            if (i != keep)
                if (engine::ParticleSystem* effect = effects[i].Get())
                {
                    effect->Stop();
                    effect->Clear();
                }
    };
    // The last blue effect is spared: with four of them, number 3 keeps playing. Purple and gold
    // pass their size as the index to keep, which matches no entry, so every one of them stops.
    stopAll(blue_fx, blue_fx.empty() ? 0 : blue_fx.size() - 1);
    stopAll(purple_fx, purple_fx.size());
    stopAll(gold_fx, gold_fx.size());
    if (_colorname == "blue")
    {
        backcolor_blue();
        show_blue(2);
    }
    else if (_colorname == "purple")
    {
        backcolor_purple();
        show_purple(2);
    }
    else if (_colorname == "gold")
    {
        // Gold hides the panel instead of colouring it; BackMove enables it again when the next
        // backpanel starts.
        if (engine::ui::UISprite* sprite = back.Get())
            sprite->SetEnabled(false);
        show_gold(2);
    }
}

// Goes through Skip, so a running reveal ends at once, and a still hidden one appears finished
// when it is enabled.
void Gacha_FX::showtex()
{
    if (GachaShowEffect* effect = tex.Get())
        effect->Skip();
}

// The labels are plain strings passed by the caller and must match exactly; one that is not listed
// plays nothing.
void Gacha_FX::gachasound(std::string label)
{
    QeSoundManager& sound = QeSoundManager::Instance();
    if (label == "start")
        sound.PlayFx(QeE_SOUND_FX_TYPE::USE_RADAR);
    else if (label == "flip")
        sound.PlayFx(QeE_SOUND_FX_TYPE::ITEM_EQUIP);
    else if (label == "id")
        sound.PlayFx(QeE_SOUND_FX_TYPE::GACHA_ID);
    else if (label == "pang")
        sound.PlayFx(QeE_SOUND_FX_TYPE::GACHA_SFX);
    else if (label == "line")
        sound.PlayFx(QeE_SOUND_FX_TYPE::GACHA_FAKE);
    else if (label == "pika")
        sound.PlayFx(QeE_SOUND_FX_TYPE::GACHA_PIKA);
    else if (label == "stop")
        sound.StopFx();
}

// ---- The small per-frame scripts ----

int GachaNumberEffect::ValueAt(float cursorY)
{
    // Maps the cursor's place between minY and maxY to a percentage, so a quarter of the way gives
    // 25. It is not clamped, so positions outside that span give values below 0 or above 100.
    return static_cast<int>(std::lround((cursorY - minY) / (maxY - minY) * 100.0f));
}

void GachaNumberEffect::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("cursor", _cursorName);
}

// Rebuilds the digit list on each enable. Names sort in descending order, so the sprite with the
// highest name comes first and Update gives it the ones digit. The comparison is by text, so 9
// ranks above 10. Without a cursor to follow, the component switches itself off.
void GachaNumberEffect::OnEnable()
{
    _sprites.clear();
    std::vector<engine::ui::UISprite*> sprites;
    for (engine::SceneObject* child : Owner()->Children())
        if (auto* sprite = child->GetComponent<engine::ui::UISprite>())
            sprites.push_back(sprite);
    std::sort(sprites.begin(), sprites.end(),
              [](engine::ui::UISprite* x, engine::ui::UISprite* y)
              { return x->Owner()->Name() > y->Owner()->Name(); });
    for (engine::ui::UISprite* sprite : sprites)
        _sprites.emplace_back(sprite);
    if (!_cursor && !_cursorName.empty())
        if (engine::SceneObject* parent = Owner()->Parent())
            if (engine::SceneObject* cursor = parent->FindDescendant(_cursorName))
                _cursor = engine::Ref<engine::SceneObject>(cursor);
    if (!_cursor)
        SetEnabled(false);
}

// Writes digits from the right: 57 sets the first sprite to Gacha_Num_07 and the second to
// Gacha_Num_05, then value reaches 0 and the loop ends. Zero and negative values return early and
// leave the sprites as they are.
void GachaNumberEffect::Update()
{
    engine::SceneObject* cursor = _cursor.Get();
    if (cursor == nullptr)
        return;
    int value = ValueAt(cursor->LocalPosition().y);
    if (value <= 0)
        return;
    char name[24];
    for (const auto& entry : _sprites)
    {
        if (value <= 0)
            break;
        std::snprintf(name, sizeof name, "Gacha_Num_%02d", value % 10);
        if (engine::ui::UISprite* sprite = entry.Get())
            sprite->SetSpriteName(name);
        value /= 10;
    }
}

// Swings the alpha between about 0.4 and 1 in steps of 0.025, roughly 24 updates each way. The
// step is per frame, not per second, so the pace follows the frame rate.
void Gacha_AlphaAnimation::Update()
{
    if (auto* widget = Owner()->GetComponent<engine::ui::UIWidget>())
        widget->SetAlpha(_alpha);
    if (_falling)
    {
        _alpha -= 0.025f;
        if (_alpha <= 0.4f)
            _falling = false;
    }
    else
    {
        _alpha += 0.025f;
        if (_alpha >= 1.0f)
            _falling = true;
    }
}

float Gacha_FxResize::ScaleFor(float remembered, float heightOverWidth)
{
    return heightOverWidth >= 0.65f ? remembered * (1.0f - (heightOverWidth - 0.5f)) : remembered;
}

void Gacha_FxResize::Awake()
{
    // Remembered once so that OnEnable scales from the original; scaling the current value would
    // shrink the object further each time it is enabled.
    _scale = Owner()->LocalScale();
}

void Gacha_FxResize::OnEnable()
{
    const auto device = engine::Services::Device();
    const float width = static_cast<float>(device->ScreenWidth());
    // Guards the division below; the scale stays as it is while no screen width is known.
    if (width <= 0.0f)
        return;
    const float ratio = static_cast<float>(device->ScreenHeight()) / width;
    if (ratio >= 0.65f)
        Owner()->SetLocalScale(
            {ScaleFor(_scale.x, ratio), ScaleFor(_scale.y, ratio), ScaleFor(_scale.z, ratio)});
}

// Fills the texture by 0.02 per frame, about 50 frames, and starts fading in the child only once
// the fill is complete. Values are applied before they are stepped, so the first frame shows the
// starting state.
void Gacha_Show::Update()
{
    if (auto* texture = Owner()->GetComponent<engine::ui::UITexture>())
        texture->SetFillAmount(_fill);
    _fill += 0.02f;
    if (_fill >= 1.0f)
        if (engine::SceneObject* child = Owner()->Find("Texture_Widget"))
            if (auto* widget = child->GetComponent<engine::ui::UIWidget>())
            {
                widget->SetAlpha(_alpha);
                _alpha += 0.05f;
            }
}

// Resets the widgets as well as the counters, so the next enable does not begin with the finished
// picture still on screen.
void Gacha_Show::OnDisable()
{
    _fill = 0.0f;
    _alpha = 0.0f;
    if (auto* texture = Owner()->GetComponent<engine::ui::UITexture>())
        texture->SetFillAmount(0.0f);
    if (engine::SceneObject* child = Owner()->Find("Texture_Widget"))
        if (auto* widget = child->GetComponent<engine::ui::UIWidget>())
            widget->SetAlpha(0.0f);
}

void Gacha_TextAnimation::OnEnable()
{
    if (auto* sprite = Owner()->GetComponent<engine::ui::UISprite>())
        sprite->SetFillAmount(0.0f);
}

// Grows the fill by 0.05 per frame, about 20 frames after OnEnable empties it. The current value
// lives in the sprite itself, so no counter is kept.
void Gacha_TextAnimation::Update()
{
    if (auto* sprite = Owner()->GetComponent<engine::ui::UISprite>();
        sprite != nullptr && sprite->FillAmount() < 1.0f)
        sprite->SetFillAmount(std::min(1.0f, sprite->FillAmount() + 0.05f));
}

void Gacha_TouchEvent::Awake()
{
    engine::SceneObject* self = Owner();
    if (auto* glow = FindAt<engine::ui::UISprite>(self, "GlowAnimation/BgGlow"))
    {
        _glow = engine::Ref<engine::ui::UISprite>(glow);
        glow->Owner()->SetActive(false);
    }
    if (auto* finger = FindAt<engine::ui::UISprite>(self, "GlowAnimation/FingerGlow"))
        _finger = engine::Ref<engine::ui::UISprite>(finger);
    if (auto particles = self->GetComponentsInChildren<engine::ParticleSystem>(true); !particles.empty())
        _particle = engine::Ref<engine::ParticleSystem>(particles.front());
    if (auto* animator = GetComponentInParent<engine::Animator>(true))
        _animator = engine::Ref<engine::Animator>(animator);
}

const engine::NamedCallTable* Gacha_TouchEvent::NamedCalls() const
{
    static const engine::NamedCallTable table{{engine::NamedCall("press", &Gacha_TouchEvent::press),
                                               engine::NamedCall("release", &Gacha_TouchEvent::release)},
                                              engine::Component::NamedCalls()};
    return &table;
}

void Gacha_TouchEvent::Play(const char* state)
{
    if (engine::Animator* animator = _animator.Get())
        animator->Play(state);
}

void Gacha_TouchEvent::StopParticle()
{
    if (engine::ParticleSystem* particle = _particle.Get())
        particle->Stop();
}

// Applies the three stepped values together. Update calls it before stepping them, so the screen
// shows the values from the step before.
void Gacha_TouchEvent::Draw()
{
    if (engine::ui::UISprite* glow = _glow.Get())
        glow->SetDimensions(240, _height);
    if (engine::ui::UISprite* finger = _finger.Get())
        finger->SetFillAmount(_fill);
    if (engine::ParticleSystem* particle = _particle.Get())
        particle->Owner()->SetLocalPosition({0.0f, _particleY, 0.0f});
}

// A press raises height, fill and particle position in fixed steps per frame, and letting go takes
// the same steps back, so the three stay matched. Ten frames give 60 height, 0.25 fill and 62
// units of particle travel. Once the top is reached, release has no effect and the success state
// holds until OnDisable.
void Gacha_TouchEvent::Update()
{
    if (_pressed && _height <= kTopHeight - 1)
    {
        if (engine::ui::UISprite* glow = _glow.Get())
            glow->Owner()->SetActive(true);
        if (engine::ParticleSystem* particle = _particle.Get(); particle != nullptr && !particle->IsPlaying())
            particle->Play();
        Play("Gacha_Text_On");
        Draw();
        _fill += 0.025f;
        _particleY -= 6.2f;
        _height += 6;
    }
    else if (_height > kStartHeight && _height <= kTopHeight - 1)
    {
        Play("Gacha_Text_Off");
        Draw();
        _fill -= 0.025f;
        _particleY += 6.2f;
        _height -= 6;
    }
    else if (_height >= kTopHeight)
    {
        Play("Gacha_Success");
        StopParticle();
    }
    // Catches the resting state, both before a press and after falling all the way back. A press
    // from rest has already added 6 above, so it does not hide the glow it just switched on.
    if (_height <= kStartHeight)
    {
        if (engine::ui::UISprite* glow = _glow.Get())
            glow->Owner()->SetActive(false);
        StopParticle();
    }
}

// Returns the counters to rest, which also leaves the success state. The widgets are not redrawn
// here; they take these values at the next Draw.
void Gacha_TouchEvent::OnDisable()
{
    _pressed = false;
    _height = kStartHeight;
    _fill = 0.0f;
    _particleY = 128.0f;
}

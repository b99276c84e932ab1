#pragma once

// The pieces of the draw's reveal screen: the lock held until it opens, the queue of drawn goods
// revealed one at a time, the picture reveal, the result panel, and the small scripts the
// reveal's animation drives. Main thread only.

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "engine/text/ColorText.h"
#include "model/records/Product.h"
#include "model/records/RouletteRecords.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Animator;
class IRandom;
class ParticleSystem;
class TextureAsset;
} // namespace engine
namespace engine::ui
{
class UILabel;
class UISprite;
class UITexture;
class UIWidget;
} // namespace engine::ui
class TessTweenButton;

// The random source of the reveal's choices (the start trigger, the gold fake-out): the
// platform's seeded generator, so that a test that seeds it sees the same reveal every run.
engine::IRandom& GachaRandom();

// The lock: a press runs the scan forward, a release runs it back; at the top it opens once.
class GachaOpenLock : public engine::Component
{
public:
    enum class AnimationState
    {
        Forward = 0,
        Reverse = 1,
        Complete = 2,
    };
    static constexpr float OFFSET = 0.1f;
    static constexpr float MAX_HEIGHT = 260.0f;
    static constexpr float FORWARD_SPEED = 1.8f;
    static constexpr float REVERSE_SPEED = 3.0f;

    // Finds the parts, resets and shows the lock.
    void Ready();
    void Init();
    void Reset();
    void PlayForward();
    void PlayReverse();

    AnimationState p_state() const { return state; }
    float p_progress() const { return progress; }
    bool IsHolding() const { return static_cast<bool>(_hold); }
    // Called when the lock opens; the reveal screen's purchase unless set.
    std::function<void()> onOpened;

protected:
    void Awake() override;

private:
    engine::Routine Hold();
    void Redraw();
    void Complete();
    void Play(const char* animatorState);

    AnimationState state = AnimationState::Forward;
    float progress = 0.0f;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ParticleSystem> scanner;
    engine::Ref<engine::ui::UISprite> fingerPrint;
    engine::Ref<engine::ui::UISprite> background;
    engine::Subscription _press;
    engine::Subscription _release;
    float currentX = 0.0f;
    engine::Routine _hold;
    bool _init = false;
};

// The picture reveal: the white silhouette fills, then the picture fades in.
class GachaShowEffect : public engine::Component
{
public:
    static constexpr float PRODUCT_MIN_SIZE = 100.0f;
    static constexpr float PRODUCT_MAX_SIZE = 460.0f;
    static constexpr float FILL_SPEED = 1.0f;
    static constexpr float APPEAR_SPEED = 3.0f;

    void SetName(const std::string& text, engine::Rgba32 color);
    // The goods' picture (null: the "rainbow" stand-in), fitted into 100..460 by its longer side;
    // a frame makes the silhouette 10 larger each way.
    void SetTexture(std::shared_ptr<engine::TextureAsset> texture, bool whiteFrame);
    void ResetEffect();
    void Play();
    void Skip();
    bool IsRunning() const { return static_cast<bool>(_routine); }
    bool p_skipFlag() const { return skipFlag; }
    std::function<void()> onOpenFinished;

    engine::ui::UITexture* WhiteTex() const { return whiteTex.Get(); }
    engine::ui::UITexture* MainTex() const { return mainTex.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Find();
    engine::Routine Reveal();

    engine::Ref<engine::ui::UITexture> whiteTex;
    engine::Ref<engine::ui::UITexture> mainTex;
    engine::Ref<engine::ui::UILabel> productName;
    engine::Ref<engine::Animator> _animator;
    engine::Routine _routine;
    bool skipFlag = false;
};

// The queue of drawn goods: a tap completes the shown reveal or brings up the next goods.
class GachaProductQueue : public engine::Component
{
public:
    enum class State
    {
        Init = 0,
        Idle = 1,
        Busy = 2,
    };
    static constexpr const char* GACHA_BLUE = "gacha_blue";
    static constexpr const char* GACHA_PURPLE = "gacha_purple";
    static constexpr const char* GACHA_GOLD = "gacha_gold";
    static constexpr const char* GACHA_GOLD_FAKE = "gacha_gold_fake";

    struct GachaProductInfo
    {
        RouletteGoods goods;
        std::string effect;
        explicit GachaProductInfo(RouletteGoods drawn);
    };

    void Clear();
    void PlayGacha(const std::vector<Varnholt::Model::ProvideResult>& results);
    void OnClick();
    void FinishGacha();

    State p_state() const { return state; }
    size_t Pending() const { return _queue.size(); }
    std::function<void()> onGachaFinished;

protected:
    void Awake() override;

private:
    void SetUp();
    void OpenNext();
    bool LoadNext();

    std::deque<GachaProductInfo> _queue;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<GachaShowEffect> gachaShowEffect;
    State state = State::Init;
};

// One cell of the result panel.
class GachaResultItem : public engine::Component
{
public:
    void SetGoods(const RouletteGoods* goods);
    void SetCreditReward(bool active, float bonusRate);
    void ResetCell();
    const std::optional<RouletteGoods>& Goods() const { return goods; }
    void OnClick();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Find();

    engine::Ref<engine::ui::UITexture> goodsTex;
    engine::Ref<engine::ui::UILabel> goodsName;
    engine::Ref<engine::SceneObject> liveTag;
    std::optional<RouletteGoods> goods;
    engine::Ref<engine::SceneObject> creditEffectObj;
    engine::Ref<engine::ui::UILabel> creditLabel;
    engine::Ref<engine::ui::UILabel> creditBonusLabel;
    engine::Ref<engine::ui::UISprite> border;
    engine::Ref<engine::ui::UISprite> effectBorder;
    engine::Ref<engine::ui::UISprite> glow;
    bool _wired = false;
};

// The result panel: one cell for a single draw, the eleven layout for more.
class GachaResult : public engine::Component
{
public:
    // Finds the two layouts and their cells; run when made and before each use, as the panel
    // starts hidden.
    void Find();
    void SetResult(const std::vector<Varnholt::Model::ProvideResult>& results);
    void ShowResult();
    void CloseGacha();
    GachaResultItem* OneResult() const { return oneResult.Get(); }
    const std::vector<engine::Ref<GachaResultItem>>& ElevenResult() const { return elevenResult; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::SceneObject> one;
    engine::Ref<GachaResultItem> oneResult;
    engine::Ref<engine::SceneObject> eleven;
    std::vector<engine::Ref<GachaResultItem>> elevenResult;
};

// The calls of the reveal animation's events: effects by colour, the back panel, the sounds.
class Gacha_FX : public engine::Component
{
public:
    void show_blue(int n);
    void show_purple(int n);
    void show_gold(int n);
    void stop_blue(int n);
    void stop_purple(int n);
    void stop_gold(int n);
    void backcolor_blue();
    void backcolor_purple();
    void colorname(std::string name);
    void backpanel();
    void backpanel_end();
    void backfix();
    void check_gold();
    void reset();
    void skipactive();
    void skipeffect();
    void showtex();
    void gachasound(std::string label);

    const std::string& ColorName() const { return _colorname; }
    const engine::NamedCallTable* NamedCalls() const override;

protected:
    void Awake() override;

private:
    static void PlayAt(const std::vector<engine::Ref<engine::ParticleSystem>>& effects, int n, bool play);
    void SetBack(int height);
    void SetMarks(float fill);
    engine::Routine BackMove();

    std::vector<engine::Ref<engine::ParticleSystem>> blue_fx;
    std::vector<engine::Ref<engine::ParticleSystem>> purple_fx;
    std::vector<engine::Ref<engine::ParticleSystem>> gold_fx;
    engine::Ref<engine::SceneObject> fxpos;
    std::vector<engine::Ref<engine::ui::UISprite>> finger;
    engine::Ref<engine::ui::UISprite> back;
    std::vector<engine::Ref<engine::ui::UISprite>> mark;
    engine::Ref<engine::SceneObject> skip;
    engine::Ref<GachaShowEffect> tex;
    std::string _colorname;
    engine::Routine _backMove;
};

// The reveal's percentage read from its cursor's height: each digit as a sprite, least
// significant first. Formats one sprite name a shown digit each frame, and allocates nothing else.
class GachaNumberEffect : public engine::Component
{
public:
    static constexpr float minY = -200.0f;
    static constexpr float maxY = 200.0f;
    // The whole percentage of a cursor height.
    static int ValueAt(float cursorY);
    void SetCursor(engine::SceneObject* cursor) { _cursor = engine::Ref<engine::SceneObject>(cursor); }
    const std::vector<engine::Ref<engine::ui::UISprite>>& Sprites() const { return _sprites; }

protected:
    void OnEnable() override;
    void Update() override;
    void ReadProperties(const engine::PropertyReader& read) override;

private:
    engine::Ref<engine::SceneObject> _cursor;
    std::string _cursorName;
    std::vector<engine::Ref<engine::ui::UISprite>> _sprites;
};

// The opacity pulsing between 1 and 0.4, by 0.025 a frame.
class Gacha_AlphaAnimation : public engine::Component
{
public:
    float p_alpha() const { return _alpha; }

protected:
    void Update() override;

private:
    float _alpha = 1.0f;
    bool _falling = true;
};

// Effects drawn for a wide screen shrunk on a squarer one.
class Gacha_FxResize : public engine::Component
{
public:
    // The scale for a screen of that height over width, from the remembered one.
    static float ScaleFor(float remembered, float heightOverWidth);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Vector3 _scale{1.0f, 1.0f, 1.0f};
};

// A texture filling by 0.02 a frame, then its child fading in by 0.05 a frame.
class Gacha_Show : public engine::Component
{
protected:
    void Update() override;
    void OnDisable() override;

private:
    float _fill = 0.0f;
    float _alpha = 0.0f;
};

// A sprite filling by 0.05 a frame from each appearance.
class Gacha_TextAnimation : public engine::Component
{
protected:
    void OnEnable() override;
    void Update() override;
};

// A hold lock stepped per frame (an older form of the lock): while pressed the glow grows by 6 a
// frame up to 260, where it succeeds; released below that it shrinks back to 8.
class Gacha_TouchEvent : public engine::Component
{
public:
    static constexpr int kStartHeight = 8;
    static constexpr int kTopHeight = 260;
    void press() { _pressed = true; }
    void release() { _pressed = false; }
    int p_height() const { return _height; }
    float p_fill() const { return _fill; }
    float p_particleY() const { return _particleY; }
    const engine::NamedCallTable* NamedCalls() const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Draw();
    void Play(const char* state);
    void StopParticle();

    engine::Ref<engine::ui::UISprite> _glow;
    engine::Ref<engine::ui::UISprite> _finger;
    engine::Ref<engine::ParticleSystem> _particle;
    engine::Ref<engine::Animator> _animator;
    bool _pressed = false;
    int _height = kStartHeight;
    float _fill = 0.0f;
    float _particleY = 128.0f;
};

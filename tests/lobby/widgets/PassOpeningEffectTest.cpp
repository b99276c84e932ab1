// The pass's first-opening date effect on a row of digits three levels below it (the date, the
// roll and its stop, the sounds and the material offset), and the point draw card's glow by grade.
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/ui/Material.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/widgets/GorrinsPoint_Touch.h"
#include "lobby/widgets/PassOpeningDigit.h"
#include "lobby/widgets/PassOpeningEffect.h"
#include "ui/kit/KitFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::SceneObject;

namespace
{

// Draws 0, 1, 2, ... 8, 0, ... for Range(0, 9), so that two rolls in a row never show the same
// digit and every roll can be seen.
class CountingRandom final : public engine::IRandom
{
public:
    uint32_t NextUInt32() override
    {
        // k is 64 bits wide, so the shift by 32 below loses nothing. With k = 1 the quotient
        // rounds down to 477218588, and nine times that is 2^32 - 4, still in the range of draw 0.
        // The added 5 makes it 477218593, nine times which is 2^32 + 41, so the upper 32 bits give
        // 1.
        const uint64_t k = _count++ % 9;
        // The smallest value whose scaled draw is k, plus a margin that keeps it clear of rejection.
        return static_cast<uint32_t>((k << 32) / 9 + 5);
    }

private:
    // Counts draws over the generator's whole life; SetUp installs a new generator, so each test
    // begins at 0.
    uint64_t _count = 0;
};

class PassOpeningEffectTest : public KitFixture
{
protected:
    void SetUp() override
    {
        KitFixture::SetUp();
        // Comes after the base set-up, so nothing the base installs can take the counting
        // generator's place.
        engine::Services::SetRandom(std::make_shared<CountingRandom>());
    }

    // The effect, a row below it, a group below that and `rates.size()` digits in the group.
    PassOpeningEffect* MakeEffect(const std::vector<int>& rates)
    {
        SceneObject* holder = SceneObject::Create("PassOpening", root->Root());
        // Switched off before anything is attached, so the effect runs no frame while its fields
        // are still being filled. A test that needs frames turns the holder on itself.
        holder->SetActive(false);
        picture = SceneObject::Create("Picture", holder)->AddComponent<engine::ui::UITexture>();
        SceneObject* group = SceneObject::Create("Group", SceneObject::Create("Row", holder));
        digits.clear();
        for (size_t i = 0; i < rates.size(); ++i)
        {
            SceneObject* object = SceneObject::Create("Digit" + std::to_string(i), group);
            // The dash is neither a digit nor part of any date the tests set, so any other name
            // means that the digit has shown something.
            object->AddComponent<engine::ui::UISprite>()->SetSpriteName("PassDate_-");
            auto* digit = object->AddComponent<PassOpeningDigit>();
            digit->rate = rates[i];
            digits.push_back(digit);
        }
        // Added once the digits exist, and its fields are set by hand: numberList gets the digits
        // in the order of `rates`, which is the order the date's characters are dealt out in.
        auto* effect = holder->AddComponent<PassOpeningEffect>();
        effect->_spriterender = picture;
        for (PassOpeningDigit* digit : digits)
            effect->numberList.emplace_back(digit);
        return effect;
    }
    std::string Shown(size_t i) const { return digits[i]->GetComponent<engine::ui::UISprite>()->SpriteName(); }

    engine::ui::UITexture* picture = nullptr;
    // Digit i has rates[i] and shows character i of the date. The pointers do not own the
    // components.
    std::vector<PassOpeningDigit*> digits;
};

// The row takes a date only as a whole: a length that differs from the number of digits is logged
// as an error, and the first digits are not overwritten either. The holder stays inactive, so
// `number` is set without a frame.
TEST_F(PassOpeningEffectTest, ADateOfAnotherLengthChangesNoDigit)
{
    PassOpeningEffect* effect = MakeEffect(std::vector<int>(8, 1));
    effect->SetShowDate("2026.1.5");
    // Character 5 of "2026.1.5" counted from 0; the dots take up digits of their own.
    ASSERT_EQ(digits[5]->number, "1");
    // Six characters for eight digits.
    effect->SetShowDate("260105");
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[PassOpeningEffect.SetShowDate]"));
    std::string kept;
    for (PassOpeningDigit* digit : digits)
        kept += digit->number;
    EXPECT_EQ(kept, "2026.1.5");
}

// Digits 0, 1 and 2 get rates 3, 1 and 0 and the characters A, B and 7. After the stop digit 0
// changes four times (three rolls and "a"), digit 1 twice (one roll and "b"), and digit 2 not at
// all, so its 7 is not shown.
TEST_F(PassOpeningEffectTest, EachDigitRollsItsRateMoreTimesAfterTheStopThenShowsItsCharacterLowerCased)
{
    PassOpeningEffect* effect = MakeEffect({3, 1, 0});
    effect->SetShowDate("AB7");
    effect->Owner()->SetActive(true);
    // Lets the digits roll freely before the stop; the changes made here are not counted.
    RunFor(0.2);
    EXPECT_NE(Shown(0), "PassDate_-") << "rolling";
    EXPECT_EQ(Shown(2), "PassDate_-") << "a rate below 1 shows nothing new";

    effect->Owner()->SendNamedCall("numberstop");
    std::vector<std::vector<std::string>> changes(3);
    // -1 marks a digit that has not changed since the stop.
    std::vector<double> endedAt(3, -1.0);
    // Taken after the stop call and before the next frame, so that only later changes count.
    std::vector<std::string> last{Shown(0), Shown(1), Shown(2)};
    for (double t = kFrame; t < 0.5; t += kFrame)
    {
        Step();
        // A change is seen by comparing names once a frame. Two rolls in a row with the same digit
        // would pass as one change and spoil the counts, which is why the fixture needs
        // CountingRandom.
        for (size_t i = 0; i < 3; ++i)
            if (Shown(i) != last[i])
            {
                last[i] = Shown(i);
                changes[i].push_back(last[i]);
                // Overwritten at each change, so it ends as the time at which the final character
                // appeared.
                endedAt[i] = t;
            }
    }
    // `rate` more rolls once the stop is seen, then the character.
    ASSERT_EQ(changes[0].size(), 4u);
    EXPECT_EQ(changes[0].back(), "PassDate_a");
    ASSERT_EQ(changes[1].size(), 2u);
    EXPECT_EQ(changes[1].back(), "PassDate_b");
    EXPECT_TRUE(changes[2].empty());
    EXPECT_GT(endedAt[0], endedAt[1]) << "a larger rate stops later";
    // The rates differ by 3 - 1 = 2, hence two roll steps. Both times are known only to the frame,
    // hence the two frames of tolerance.
    EXPECT_NEAR(endedAt[0] - endedAt[1], 2 * PassOpeningDigit::ROLL_STEP, 2 * kFrame);
    // Stops one short of the end, as the last entry is the character checked above.
    for (size_t i = 0; i + 1 < changes[0].size(); ++i)
        EXPECT_EQ(changes[0][i].rfind("PassDate_", 0), 0u);
}

TEST_F(PassOpeningEffectTest, TheAnimationsEventsPlayTheirSoundsAndTheOffsetReachesTheMaterial)
{
    PassOpeningEffect* effect = MakeEffect({});
    effect->keynum = 3;
    effect->Owner()->SetActive(true);
    SceneObject* owner = effect->Owner();
    EXPECT_TRUE(owner->SendNamedCall("opening"));
    EXPECT_TRUE(owner->SendNamedCall("footstep"));
    EXPECT_EQ(Played(), (std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::INTRO_BGM, QeE_SOUND_FX_TYPE::COMMAND_MOVE}));
    // Drops the two sounds above so that the sizes below count key sounds alone.
    sound->ClearLog();
    EXPECT_TRUE(owner->SendNamedCall("keysound"));
    EXPECT_EQ(Played().size(), 1u);
    // The first key sound came with the call itself; the second falls at 0.2 s, inside this run.
    RunFor(0.3);
    EXPECT_EQ(Played().size(), 2u) << "0.2 s apart";
    // Now 0.6 s have passed. The third sound fell at 0.4 s, and keynum = 3 allows no fourth.
    RunFor(0.3);
    EXPECT_EQ(Played(), std::vector<QeE_SOUND_FX_TYPE>(3, QeE_SOUND_FX_TYPE::INTRO_START));

    Step();
    EXPECT_FLOAT_EQ(picture->MaterialInstance().GetFloat("_Size"), 3.0f);
    // The field reaches the material during a frame, so a Step has to stand between this write and
    // the read.
    effect->offset = 1.25f;
    Step();
    EXPECT_FLOAT_EQ(picture->MaterialInstance().GetFloat("_Size"), 1.25f);
}

// Gives each list its own red (0.1, 0.2, 0.3) and each grade its own green, so a wrong colour
// tells which list or which grade was used.
class GlowTest : public KitFixture
{
protected:
    // Two textures (the second animated), two animated sprites, front and back particles, and
    // one colour per grade in each list.
    GorrinsPoint_Touch* MakeGlow()
    {
        SceneObject* holder = SceneObject::Create("Glow", root->Root());
        for (int i = 0; i < 2; ++i)
        {
            SceneObject* tex = SceneObject::Create("Tex" + std::to_string(i), holder);
            textures.push_back(tex->AddComponent<engine::ui::UITexture>());
            // Leaving the first texture without an animation shows how the widget stores the ones
            // it finds.
            if (i == 1)
                texAnimation = AddPulse(tex);
            SceneObject* spr = SceneObject::Create("Spr" + std::to_string(i), holder);
            sprites.push_back(spr->AddComponent<engine::ui::UISprite>());
            spriteAnimations.push_back(AddPulse(spr));
        }
        fx = SceneObject::Create("Fx", holder)->AddComponent<engine::ParticleSystem>();
        bgFx = SceneObject::Create("BgFx", holder)->AddComponent<engine::ParticleSystem>();
        // The callback fills the widget's fields. Its animation list can be read as soon as
        // MakeGlow returns, without a Step.
        return Attach<GorrinsPoint_Touch>(holder,
                                          [this](GorrinsPoint_Touch& g)
                                          {
                                              for (auto* t : textures)
                                                  g._tex.emplace_back(t);
                                              for (auto* s : sprites)
                                                  g._sprite.emplace_back(s);
                                              g.fx = fx;
                                              g.bg_fx = bgFx;
                                              // One shade per grade, indexed by the grade's
                                              // number: Normal is 0, Grade_B 1 and Grade_S 3.
                                              for (int grade = 0; grade < 4; ++grade)
                                              {
                                                  g._color.push_back(Shade(0.1f, grade));
                                                  g._fx_color.push_back(Shade(0.2f, grade));
                                                  g._bg_color.push_back(Shade(0.3f, grade));
                                              }
                                          });
    }
    // For example, Shade(0.3f, 3) is {0.3, 0.3, 0.5, 1}.
    static engine::Color Shade(float base, int grade) { return {base, 0.1f * grade, 0.5f, 1.0f}; }
    // The two ends differ in alpha so that the tests can see each end keep its own when the hue
    // changes.
    static engine::TweenColor* AddPulse(SceneObject* object)
    {
        auto* tween = object->AddComponent<engine::TweenColor>();
        tween->SetFrom({1, 1, 1, 0.2f});
        tween->SetTo({1, 1, 1, 0.9f});
        return tween;
    }
    // Compares red, green and blue with the hue but takes alpha from the argument, because the
    // shades are opaque and the animations are not.
    static void ExpectHue(const engine::Color& actual, const engine::Color& hue, float alpha)
    {
        EXPECT_TRUE(actual.ApproxEquals(hue.WithAlpha(alpha)))
            << actual.r << " " << actual.g << " " << actual.b << " " << actual.a;
    }

    std::vector<engine::ui::UITexture*> textures;
    std::vector<engine::ui::UISprite*> sprites;
    std::vector<engine::TweenColor*> spriteAnimations;
    engine::TweenColor* texAnimation = nullptr;
    engine::ParticleSystem* fx = nullptr;
    engine::ParticleSystem* bgFx = nullptr;
};

TEST_F(GlowTest, AGradeColoursTheGlowAndTheResetPutsTheFirstGradeBack)
{
    GorrinsPoint_Touch* glow = MakeGlow();
    // Found animations are packed from slot 0, so a slot's index is not the texture's index.
    EXPECT_EQ(glow->_textureColorAnimations_texture[0].Get(), texAnimation) << "the first texture has none";
    EXPECT_EQ(glow->_textureColorAnimations_texture[1].Get(), nullptr);

    glow->p_grade(GorrinsPoint_Touch::Grade::Grade_S);
    // p_grade picks the grade and grade_change paints it. For Grade_S both particle systems take
    // _color[3], the sprite animations _bg_color[3] and the texture animation _fx_color[3].
    glow->grade_change();
    EXPECT_TRUE(fx->StartColor().ApproxEquals(Shade(0.1f, 3)));
    EXPECT_TRUE(bgFx->StartColor().ApproxEquals(Shade(0.1f, 3)));
    ExpectHue(spriteAnimations[0]->From(), Shade(0.3f, 3), 0.2f);
    ExpectHue(spriteAnimations[1]->To(), Shade(0.3f, 3), 0.9f);
    EXPECT_TRUE(textures[0]->GetColor().ApproxEquals(Shade(0.1f, 3)));
    ExpectHue(texAnimation->To(), Shade(0.2f, 3), 0.9f);
    EXPECT_TRUE(sprites[0]->Enabled());

    glow->p_grade(GorrinsPoint_Touch::Grade::Normal);
    glow->grade_change();
    EXPECT_FALSE(sprites[0]->Enabled()) << "the plain card has no back glow";
    // At Normal the back particles use _bg_color, not _color as they do for Grade_S.
    EXPECT_TRUE(bgFx->StartColor().ApproxEquals(Shade(0.3f, 0)));
    // The first sprite's animation keeps what the last grade gave it.
    ExpectHue(spriteAnimations[0]->From(), Shade(0.3f, 3), 0.2f);

    // Moves the glow off the first grade so that the reset has something to undo.
    glow->p_grade(GorrinsPoint_Touch::Grade::Grade_A);
    glow->grade_change();
    // The reset differs from painting Normal: it turns the first sprite on and recolours both
    // sprite animations too.
    EXPECT_TRUE(glow->Owner()->SendNamedCall("color_reset"));
    EXPECT_TRUE(sprites[0]->Enabled());
    EXPECT_TRUE(fx->StartColor().ApproxEquals(Shade(0.1f, 0)));
    for (auto* animation : spriteAnimations)
        ExpectHue(animation->From(), Shade(0.3f, 0), 0.2f);
    EXPECT_TRUE(textures[0]->GetColor().ApproxEquals(Shade(0.1f, 0)));
    ExpectHue(texAnimation->From(), Shade(0.2f, 0), 0.2f);
}

TEST_F(GlowTest, AGradeMissingFromTheColourListsFallsBackToWhite)
{
    GorrinsPoint_Touch* glow = MakeGlow();
    // Leaves only index 0, so Grade_B's index 1 lies past the end. The lookup has to check the
    // size, warn and go on with white.
    glow->_color.resize(1);
    glow->p_grade(GorrinsPoint_Touch::Grade::Grade_B);
    glow->grade_change();
    EXPECT_TRUE(fx->StartColor().ApproxEquals(engine::Color::White()));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "_color has no colour for grade 1"));
}

} // namespace

#include "engine/text/KoreanParticles.h"

#include <gtest/gtest.h>

namespace
{

struct Case
{
    const char* input;
    const char* expected;
};

const Case kCases[] = {
    // Vowel-final and consonant-final words with every marker.
    {"사과(을)를", "사과를"},
    {"책(을)를", "책을"},
    {"철수(이)가", "철수가"},
    {"민준(이)가", "민준이"},
    {"고양이(와)과", "고양이와"},
    {"책(와)과", "책과"},
    {"나무(은)는", "나무는"},
    {"산(은)는", "산은"},
    {"영희(아)야", "영희야"},
    {"민준(아)야", "민준아"},
    {"철수(이)야", "철수야"},
    {"민준(이)야", "민준이야"},
    {"그대(이)여", "그대여"},
    {"당신(이)여", "당신이여"},
    {"친구(이)라", "친구라"},
    {"학생(이)라", "학생이라"},
    {"바다(으)로", "바다로"},
    {"집(으)로", "집으로"},
    // A final ㄹ counts as a vowel only for "(으)로".
    {"물(으)로", "물로"},
    {"물(이)가", "물이"},
    {"길(을)를", "길을"},
    // Anything that is not a Hangul syllable takes the second form.
    {"3(이)가", "3가"},
    {"Apple(을)를", "Apple를"},
    {"ㄱ(을)를", "ㄱ를"},
    {"(이)가 먼저", "가 먼저"},
    {"책 (을)를", "책 를"},
    // Trailing markup is skipped; other brackets are not.
    {"[FF0000]책[-](을)를", "[FF0000]책[-]을"},
    {"[ff0000ff]물[-](으)로", "[ff0000ff]물[-]로"},
    {"[b]사과[/b](을)를", "[b]사과[/b]를"},
    {"[url=item]칼[/url][-](이)가", "[url=item]칼[/url][-]이"},
    {"[책](을)를", "[책]를"},
    // Several markers, each fitted to its own word.
    {"칼(이)가 방패(을)를 부쉈다", "칼이 방패를 부쉈다"},
    // Texts without markers, already fixed texts and lookalikes stay as they are.
    {"책을 읽었다", "책을 읽었다"},
    {"(가)이 (이)", "(가)이 (이)"},
    {"", ""},
};

TEST(KoreanParticles, FitsEachMarkerToTheWordBeforeIt)
{
    for (const Case& c : kCases)
    {
        EXPECT_EQ(engine::FixKoreanParticles(c.input), c.expected) << c.input;
    }
}

TEST(KoreanParticles, ApplyingTwiceChangesNothingMore)
{
    for (const Case& c : kCases)
    {
        const std::string once = engine::FixKoreanParticles(c.input);
        EXPECT_EQ(engine::FixKoreanParticles(once), once) << c.input;
    }
}

TEST(KoreanParticles, MalformedTextIsSanitisedNotFatal)
{
    EXPECT_EQ(engine::FixKoreanParticles("\xFF(이)가"), "\uFFFD가");
    EXPECT_EQ(engine::FixKoreanParticles("책\xE4(을)를"), "책\uFFFD를");
    EXPECT_EQ(engine::FixKoreanParticles("(이"), "(이");
    EXPECT_EQ(engine::FixKoreanParticles("]](을)를"), "]]를");
}

TEST(KoreanParticles, FinalConsonantIndex)
{
    EXPECT_EQ(engine::HangulFinalIndex(U'가'), 0);
    EXPECT_EQ(engine::HangulFinalIndex(U'물'), 8);
    EXPECT_EQ(engine::HangulFinalIndex(U'a'), 0);
    EXPECT_TRUE(engine::IsHangulSyllable(U'힣'));
    EXPECT_FALSE(engine::IsHangulSyllable(U'ㄱ'));
}

} // namespace

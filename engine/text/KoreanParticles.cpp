#include "engine/text/KoreanParticles.h"

#include "engine/text/Utf.h"

#include <array>

namespace engine
{
namespace
{

constexpr int kFinalRieul = 8;

struct Particle
{
    std::string_view marker;
    std::string_view afterConsonant;
    std::string_view afterVowel;
    bool rieulAsVowel; // "(으)로": a final ㄹ takes the vowel form
};

constexpr std::array<Particle, 9> kParticles{{
    {"(이)가", "이", "가", false},
    {"(와)과", "과", "와", false},
    {"(을)를", "을", "를", false},
    {"(은)는", "은", "는", false},
    {"(아)야", "아", "야", false},
    {"(이)야", "이야", "야", false},
    {"(이)여", "이여", "여", false},
    {"(으)로", "으로", "로", true},
    {"(이)라", "이라", "라", false},
}};

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether the text between "[" and "]" is label markup that draws nothing.
bool IsMarkupTag(std::string_view tag)
{
    if (tag.size() == 6 || tag.size() == 8)
    {
        bool hex = true;
        for (char c : tag)
        {
            hex = hex && IsHexDigit(c);
        }
        if (hex)
        {
            return true;
        }
    }
    static constexpr std::array<std::string_view, 16> kTags{
        "-", "b", "/b", "i", "/i", "u", "/u", "s", "/s", "sub", "/sub", "sup", "/sup", "c", "/c", "/url"};
    for (std::string_view known : kTags)
    {
        if (tag == known)
        {
            return true;
        }
    }
    return tag.starts_with("url=");
}

// The last code point of `text` that is not inside trailing markup, or 0 when there is none.
char32_t LastVisibleCharacter(std::string_view text)
{
    size_t end = text.size();
    while (end > 0)
    {
        if (text[end - 1] == ']')
        {
            const size_t open = text.rfind('[', end - 1);
            if (open != std::string_view::npos && IsMarkupTag(text.substr(open + 1, end - 2 - open)))
            {
                end = open;
                continue;
            }
        }
        // Step back to the start of the last code point; `text` is valid UTF-8 here.
        size_t start = end - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        {
            --start;
        }
        size_t pos = start;
        return DecodeUtf8(text, pos);
    }
    return 0;
}

} // namespace

std::string FixKoreanParticles(std::string_view utf8)
{
    // Every marker begins with "(", so texts without one are returned as they are.
    if (utf8.find('(') == std::string_view::npos)
    {
        return SanitizeUtf8(utf8);
    }
    const std::string text = SanitizeUtf8(utf8);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        const Particle* match = nullptr;
        if (text[i] == '(')
        {
            for (const Particle& particle : kParticles)
            {
                if (std::string_view(text).substr(i).starts_with(particle.marker))
                {
                    match = &particle;
                    break;
                }
            }
        }
        if (!match)
        {
            out.push_back(text[i]);
            ++i;
            continue;
        }
        const int final = HangulFinalIndex(LastVisibleCharacter(out));
        const bool consonant = final != 0 && !(match->rieulAsVowel && final == kFinalRieul);
        out += consonant ? match->afterConsonant : match->afterVowel;
        i += match->marker.size();
    }
    return out;
}

} // namespace engine

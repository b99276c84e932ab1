#pragma once

#include <cstdint>
#include <string>

// The texts of the pass's stories, looked up in the game texts: an episode's title
// ("Ipass/Episode{0}/Title"), a chapter's title ("Ipass/Title/{0}/{1}") and its body
// ("Ipass/Desc/{0}/{1}"), by episode and step. The pass screens show them; the story that plays a
// chapter titles it with them.
namespace IlvennePassStoryTexts
{

struct Chapter
{
    std::string episodeTitle;
    std::string scenarioTitle;
    std::string body;
};

[[nodiscard]] std::string EpisodeTitle(int32_t episode);
[[nodiscard]] std::string ChapterTitle(int32_t episode, int32_t step);
[[nodiscard]] std::string ChapterBody(int32_t episode, int32_t step);
[[nodiscard]] Chapter Of(int32_t episode, int32_t step);

} // namespace IlvennePassStoryTexts

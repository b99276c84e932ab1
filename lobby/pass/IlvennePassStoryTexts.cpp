/*
 * Builds the localization keys of the pass stories from episode and step and returns what
 * LocalizationDB::Dynamic gives for them.
 */
#include "lobby/pass/IlvennePassStoryTexts.h"

#include "data/text/LocalizationDB.h"

namespace
{
// The prefix has to end in its own slash: "Ipass/Title/" with 3 and 2 gives "Ipass/Title/3/2".
std::string Key(const char* prefix, int32_t episode, int32_t step)
{
    return std::string(prefix) + std::to_string(episode) + "/" + std::to_string(step);
}
} // namespace

namespace IlvennePassStoryTexts
{

std::string EpisodeTitle(int32_t episode)
{
    return LocalizationDB::Dynamic("Ipass/Episode" + std::to_string(episode) + "/Title");
}

std::string ChapterTitle(int32_t episode, int32_t step)
{
    return LocalizationDB::Dynamic(Key("Ipass/Title/", episode, step));
}

std::string ChapterBody(int32_t episode, int32_t step)
{
    return LocalizationDB::Dynamic(Key("Ipass/Desc/", episode, step));
}

Chapter Of(int32_t episode, int32_t step)
{
    return {EpisodeTitle(episode), ChapterTitle(episode, step), ChapterBody(episode, step)};
}

} // namespace IlvennePassStoryTexts

#pragma once

#include <string>
#include <utility>

// The story information of a tutorial story, named by its code ("Expert_2").
struct AdTutorialStoryInfo
{
    explicit AdTutorialStoryInfo(std::string storyCode) : code(std::move(storyCode)) {}

    std::string code;
};

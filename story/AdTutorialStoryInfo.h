#pragma once

#include "story/host/QeStoryInfo.h"

#include <string>

// The descriptor of a tutorial story, named by its code ("Expert_2"). Its story type comes from
// the game scene current when it is made: lobby, match or prologue, else NONE (which plays
// nothing). The title is empty; the body is the text keyed by the code.
class AdTutorialStoryInfo final : public QeStoryInfo
{
public:
    explicit AdTutorialStoryInfo(std::string tutorialCode);

    std::string GetStoryTitle() const override { return {}; }

    // The code, as the callers name the story.
    const std::string& code() const { return scriptName; }
};

#pragma once

#include "story/host/QeStoryInterfaces.h"

#include <string>

// The base descriptor: the title is the script name and the body the text keyed by it.
class QeStoryInfo : public QeStoryInformationInterface
{
public:
    QeStoryInfo(std::string scriptName, QeE_StoryType storyType)
        : scriptName(std::move(scriptName)), storyType(storyType)
    {
    }

    std::string GetScriptName() const override { return scriptName; }
    std::string GetStoryTitle() const override { return scriptName; }
    // The localised text keyed by the script name (the key itself when the tables lack it).
    std::string GetBodyText() const override;
    QeE_StoryType GetStoryType() const override { return storyType; }
    // Whether the bundles hold the script name + ".quil"; logs why not.
    bool IsValidScript() const override;

    std::string scriptName;
    QeE_StoryType storyType = QeE_StoryType::NONE;
};

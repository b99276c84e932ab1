#pragma once

#include "services/QeGameManager.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::vn
{
class Script;
}

// The script variables of a story, (name, value) in order; a later pair of the same name wins.
using QeStoryVariables = std::vector<std::pair<std::string, std::string>>;

class QeStoryInformationInterface;

// What the story host asks of the manager that started a story (it calls only StartSetting and
// FinishStory).
class QeStoryManagerInterface
{
public:
    virtual ~QeStoryManagerInterface() = default;
    virtual void StartStory(std::shared_ptr<QeStoryInformationInterface> storyInfo,
                            std::function<void()> endCallback, bool isEndDestroy,
                            QeStoryVariables variables) = 0;
    virtual void ReturnPreviousTask() = 0;
    virtual void FinishStory() = 0;
    virtual void StartSetting() = 0;
    virtual std::string GetScriptName() const = 0;
    virtual std::string GetBodyText() const = 0;
};

// A story descriptor: which script, which title and body, which kind of story.
class QeStoryInformationInterface
{
public:
    virtual ~QeStoryInformationInterface() = default;
    virtual std::string GetScriptName() const = 0;
    virtual std::string GetStoryTitle() const = 0;
    virtual std::string GetBodyText() const = 0;
    virtual QeE_StoryType GetStoryType() const = 0;
    virtual bool IsValidScript() const = 0;
};

#pragma once

#include "core/QeSingleton.h"
#include "story/host/QeStoryInterfaces.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// What every story manager shares: the descriptor bound, the script built from the form and
// the body, and the hand-over to the story host. Each manager holds one story at a time; a start
// replaces everything of the previous one. Main thread only.
class QeStoryManagerBase : public QeStoryManagerInterface
{
public:
    static constexpr std::string_view REGULAR = "^[@;]";
    static constexpr std::string_view FORM_PATTERN = "@";

    virtual void Init();
    void StartStory(std::shared_ptr<QeStoryInformationInterface> storyInfo, std::function<void()> endCallback,
                    bool isEndDestroy, QeStoryVariables variables) override;
    void ReturnPreviousTask() override;
    void FinishStory() override;
    void StartSetting() override {}
    std::string GetScriptName() const override;
    std::string GetBodyText() const override;
    virtual void StartScript();

    // Builds the script from the descriptor's form and body; false (and ReturnPreviousTask)
    // when there is no form or no body.
    bool LoadQuilScript();
    // The form's command and comment lines stay in place; every other line takes the next body
    // line, in order (an empty line when the body has run out). As many lines as the form.
    static std::string ReformScriptLocalization(std::string_view body, std::string_view form);

    const std::shared_ptr<engine::vn::Script>& p_script() const { return _script; }
    const std::shared_ptr<QeStoryInformationInterface>& p_storyInfo() const { return _storyInfo; }
    bool p_isEndDestroy() const { return _isEndDestroy; }

protected:
    // The base's parts, for the managers that change an operation and then go on with it.
    void CallEndStoryCallback();
    // The manager as the host binds it (the concrete singleton).
    virtual QeStoryManagerInterface* Self() { return this; }

    std::shared_ptr<engine::vn::Script> _script;
    std::function<void()> _endStoryCallback;
    bool _isEndDestroy = true;
    QeStoryVariables _variables;
    std::shared_ptr<QeStoryInformationInterface> _storyInfo;
};

// The generic manager: a plain singleton of its concrete manager.
template <class T> class QeStoryManager : public QeSingleton<T>, public QeStoryManagerBase
{
protected:
    QeStoryManager() = default;
};

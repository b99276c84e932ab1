/*
 * Lets the match reach its guide, scenario and stories through three replaceable slots, and keeps
 * the record of the guided match. The Install methods put an implementation in a slot. The getters
 * return what is there, or first fill an empty slot with a do-nothing default, so callers never
 * have to test for null.
 */
#include "match/GuideSeams.h"

#include "core/QeSingleton.h"

namespace
{

class NoGuide final : public IMatchGuide
{
public:
    bool IsStepCurrent() const override { return false; }
    void HideStepOverlay() override {}
};

class NoScenario final : public IMatchScenario
{
public:
    bool IsPlaying() const override { return false; }
    void Release() override {}
};

class NoStories final : public IMatchStories
{
public:
    // Runs onEnd inside the call itself, so a caller must have its own state ready before it asks
    // for a story.
    void PlayGuideStory(const std::string&, Variables, std::function<void()> onEnd) override
    {
        if (onEnd)
            onEnd();
    }
};

struct Installed
{
    std::shared_ptr<IMatchGuide> guide;
    std::shared_ptr<IMatchScenario> scenario;
    std::shared_ptr<IMatchStories> stories;
};

// Never destroyed: the tutorial manager's destructor puts the default back while the program
// ends, after the ordinary statics are gone.
Installed& Current()
{
    static Installed* const installed = new Installed;
    return *installed;
}

// The slot shares ownership of what is returned. Ask again each time instead of keeping the
// reference, since an Install or Reset can destroy the object behind it.
template <class Interface, class Default> Interface& OrDefault(std::shared_ptr<Interface>& slot)
{
    if (!slot)
        slot = std::make_shared<Default>();
    return *slot;
}

} // namespace

void GuidedMatch::Record(QeE_TUTORIAL_CODE recorded, bool isCleared)
{
    // Hands over ClearRecord so that whatever is recorded here can be forgotten later.
    singleton_detail::RememberForTests(&GuidedMatch::ClearRecord);
    code = recorded;
    cleared = isCleared;
}

void GuidedMatch::Record(QeE_TUTORIAL_CODE recorded, bool isCleared, int32_t savedStep)
{
    // Goes through the shorter form so that its ClearRecord hand-over happens here too. The
    // shorter form alone leaves step at its earlier value.
    Record(recorded, isCleared);
    step = savedStep;
}

void GuidedMatch::ClearRecord()
{
    code = QeE_TUTORIAL_CODE::None;
    cleared = false;
    step = 0;
}

void MatchGuideSeams::InstallGuide(std::shared_ptr<IMatchGuide> guide)
{
    Current().guide = std::move(guide);
}

void MatchGuideSeams::InstallScenario(std::shared_ptr<IMatchScenario> scenario)
{
    Current().scenario = std::move(scenario);
}

void MatchGuideSeams::InstallStories(std::shared_ptr<IMatchStories> stories)
{
    Current().stories = std::move(stories);
}

void MatchGuideSeams::Reset()
{
    // Empties all three slots. The defaults are made again only when a getter next needs one.
    Current() = Installed{};
}

IMatchGuide& MatchGuideSeams::Guide()
{
    return OrDefault<IMatchGuide, NoGuide>(Current().guide);
}

IMatchScenario& MatchGuideSeams::Scenario()
{
    return OrDefault<IMatchScenario, NoScenario>(Current().scenario);
}

IMatchStories& MatchGuideSeams::Stories()
{
    return OrDefault<IMatchStories, NoStories>(Current().stories);
}

/*
 * Holds the one match implementation that input code queries, and answers with a default that
 * reports no match while none is installed.
 */
#include "input/InputSeams.h"

namespace
{

class NoMatch final : public IInputMatch
{
public:
    engine::SceneObject* PanelObject(InputMatchPanel) const override { return nullptr; }
    engine::SceneObject* ItemPopupButton(int) const override { return nullptr; }
    bool IsItemPopupOpen() const override { return false; }
    void TurnInventoryTo(int) override {}
    bool IsNormalAttackBattle() const override { return false; }
    std::vector<SkillActivateType> PlayerSkillTypes() const override { return {}; }
};

std::shared_ptr<IInputMatch>& Current()
{
    static std::shared_ptr<IInputMatch> installed;
    return installed;
}

} // namespace

void InputSeams::InstallMatch(std::shared_ptr<IInputMatch> match)
{
    Current() = std::move(match);
}

void InputSeams::Reset()
{
    Current().reset();
}

IInputMatch& InputSeams::Match()
{
    // The default is created on demand, also after a Reset or a null install, so there is always
    // an object to return. Do not keep the reference across an install or reset, which drops this
    // owner.
    if (!Current())
        Current() = std::make_shared<NoMatch>();
    return *Current();
}

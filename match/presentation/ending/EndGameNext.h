#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine
{
class Animator;
class SceneObject;
namespace ui
{
class UILabel;
}
} // namespace engine

class EndGameAnimation;

// The "analysing" counter of the end broadcast: its label shows the horizontal scale of its bar
// as a percentage every frame; its own clip calls Next at the end (the panel's animator then takes
// the branch of the ending's mode, and this object hides) and winsound. Template properties:
// "label" and "bar" (paths under this object). The animator and the EndGameAnimation are the
// parent panel's. Main thread only.
class EndGameNext : public engine::Component
{
public:
    void Next();
    void winsound();

    void ReadProperties(const engine::PropertyReader& read) override;
    const engine::NamedCallTable* NamedCalls() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::string _labelPath;
    std::string _barPath;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ui::UILabel> num;
    engine::Ref<engine::SceneObject> tex;
    engine::Ref<EndGameAnimation> end;
};

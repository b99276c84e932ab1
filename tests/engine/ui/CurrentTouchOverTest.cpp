/*
 * Records what UICamera reports under the pointer at the moment each press, release or click is
 * delivered. Two boxes write to one shared journal, so the order of its entries shows both the
 * events and the object reported for each. Mouse input is injected directly into UICamera, while
 * touches go through the fake input service and need a Step() per phase.
 */
#include "engine/platform/FakeServices.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventHandler.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using ::testing::ElementsAre;

namespace
{

// Notes, at each press and release it gets, the name of what the pointer is over then.
class OverJournal : public Component, public IUIEventHandler
{
public:
    explicit OverJournal(std::vector<std::string>* out) : _out(out) {}
    void OnPress(bool pressed) override { Note(pressed ? "Press" : "Release"); }
    void OnClick() override { Note("Click"); }

private:
    void Note(const std::string& what)
    {
        // The result is null when the pointer is over no object, which the journal writes as
        // "nothing".
        SceneObject* over = UICamera::CurrentTouchOver();
        _out->push_back(what + " over " + (over != nullptr ? over->Name() : "nothing"));
    }
    std::vector<std::string>* _out;
};

class CurrentTouchOver : public EngineFixture
{
protected:
    SceneObject* Box(const std::string& name, float x)
    {
        SceneObject* object = SceneObject::Create(name, ui.Root());
        object->SetLocalPosition({x, 0, 0});
        object->AddComponent<UIBoxCollider>();
        object->AddComponent<OverJournal>(&journal);
        return object;
    }
    Vector2 At(float x) const { return ui.ScreenPoint({x, 0}); }

    // Each OverJournal keeps a raw pointer to this vector, so it is declared before the UI root
    // and outlives it.
    std::vector<std::string> journal;
    ScopedFakeServices services;
    UITestRoot ui{services};
};

TEST_F(CurrentTouchOver, FollowsThePointerThroughItsRelease)
{
    Box("A", 0);
    Box("B", 300);

    UICamera::InjectClick(At(0));
    UICamera::InjectPress(At(0));
    // Dragging from A to B gives one release, naming B, and no click.
    UICamera::InjectRelease(At(300));
    UICamera::InjectPress(At(0));
    // x = 600 lies beyond both boxes, yet the release is still delivered.
    UICamera::InjectRelease(At(600));
    EXPECT_THAT(journal, ElementsAre("Press over A", "Release over A", "Click over A", "Press over A",
                                     "Release over B", "Press over A", "Release over nothing"));

    // A touch reports the same, and the mouse hover plays no part in it.
    journal.clear();
    services.Input().InjectTouch(0, TouchPhase::Began, At(0).ToPoint2(), 0);
    Step();
    services.Input().InjectTouch(0, TouchPhase::Moved, At(300).ToPoint2(), 0);
    Step();
    // The touch is still down here, so the lookup also works between events and follows the move.
    EXPECT_EQ(UICamera::CurrentTouchOver()->Name(), "B");
    services.Input().InjectTouch(0, TouchPhase::Ended, At(300).ToPoint2(), 0);
    Step();
    EXPECT_THAT(journal, ElementsAre("Press over A", "Release over B"));
}

} // namespace

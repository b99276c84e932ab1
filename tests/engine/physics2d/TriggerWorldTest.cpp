// The 2D trigger world on the virtual clock: shapes, contacts found at the fixed steps and
// delivered to both objects, switched-off and destroyed colliders, injected contacts.
#include "engine/physics2d/TriggerWorld.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using namespace engine::physics2d;

// Writes every contact it hears as "<own name> <phase> <other's name>".
class ContactLog final : public engine::Component, public ITriggerListener
{
public:
    // Borrowed from the fixture. Note uses it without a null check, so it has to be set before the
    // first contact can be delivered, which Make does as soon as it has added the component.
    std::vector<std::string>* journal = nullptr;
    void OnTriggerEnter2D(Collider2D& other) override { Note("begin", other); }
    void OnTriggerStay2D(Collider2D& other) override { Note("stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("end", other); }

private:
    // Every log made by Make writes to the same journal, so the lines of different objects stand
    // in the order in which the contacts were delivered.
    void Note(const char* phase, Collider2D& other)
    {
        journal->push_back(Owner()->Name() + " " + phase + " " + other.Owner()->Name());
    }
};

class TriggerWorldTest : public engine::EngineFixture
{
protected:
    // Builds an object with one collider and a ContactLog, and returns the collider; tests reach
    // the object itself through Owner(). The name matters because the journal lines are built from
    // it.
    template <class T> T* Make(const std::string& name, Vector3 at, Vector2 size)
    {
        SceneObject* object = SceneObject::Create(name);
        object->SetLocalPosition(at);
        T* collider = object->AddComponent<T>();
        collider->SetSize(size);
        object->AddComponent<ContactLog>()->journal = &journal;
        return collider;
    }
    // One frame of 1/64 s holds about three fixed steps of 1/50 s at most; the fixed step is
    // made equal to the frame so that one frame is one step.
    void SetUp() override { engine::Time::SetFixedDeltaTime(kFrame); }
    std::vector<std::string> Take()
    {
        // A moved-from vector is valid but its content is unspecified, so it is cleared before the
        // next step writes to it.
        std::vector<std::string> taken = std::move(journal);
        journal.clear();
        return taken;
    }

    std::vector<std::string> journal;
};

TEST(TriggerShapeTest, OverlapCountsTouchingAndRoundedEnds)
{
    // A shape is a core from min to max, grown on all sides by radius. With radius 0 it is a plain
    // box; with a core that is only a segment it is a capsule.
    struct Case
    {
        const char* what;
        TriggerShape a;
        TriggerShape b;
        bool overlaps;
    };
    // Touching counts as overlap: the capsule ends at x 10 and 14 are 4 apart, exactly 2 + 2,
    // while 14.5 leaves a gap. The box corner (4, 14) lies 4 right of and 4 above the segment end
    // (0, 10), about 5.66 away. That is beyond radius 5, although the bounding rectangles do
    // overlap.
    const std::vector<Case> cases = {
        {"boxes sharing an edge", {{0, 0}, {10, 10}, 0}, {{10, 0}, {20, 10}, 0}, true},
        {"boxes a hair apart", {{0, 0}, {10, 10}, 0}, {{10.01f, 0}, {20, 10}, 0}, false},
        // A vertical capsule's round top reaches 5 above its segment only straight up.
        {"capsule top under a box", {{0, 0}, {0, 10}, 5}, {{-1, 15}, {1, 16}, 0}, true},
        {"capsule top beside a box's corner", {{0, 0}, {0, 10}, 5}, {{4, 14}, {6, 16}, 0}, false},
        {"two capsules end to end", {{0, 0}, {10, 0}, 2}, {{14, 0}, {20, 0}, 2}, true},
        {"two capsules apart", {{0, 0}, {10, 0}, 2}, {{14.5f, 0}, {20, 0}, 2}, false},
    };
    for (const Case& c : cases)
    {
        // Asked both ways round, since a capsule tested against a box must give the same answer as
        // the box tested against the capsule.
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << c.what;
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << c.what << " (reversed)";
    }
}

TEST_F(TriggerWorldTest, CapsuleShapeFollowsDirectionOffsetScaleAndFacing)
{
    CapsuleCollider2D* capsule = Make<CapsuleCollider2D>("Body", {100, 0, 0}, {146, 270});
    capsule->SetOffset({10, 135});
    TriggerShape shape = capsule->WorldShape();
    // The radius is half the shorter side, 146 / 2 = 73. What is left of half the height, 270 / 2
    // - 73 = 62, is the reach of the core above and below the centre, which sits at (100 + 10,
    // 135).
    EXPECT_FLOAT_EQ(shape.radius, 73.0f);
    EXPECT_FLOAT_EQ(shape.min.x, 110.0f);
    EXPECT_FLOAT_EQ(shape.min.y, 135.0f - 62.0f);
    EXPECT_FLOAT_EQ(shape.max.y, 135.0f + 62.0f);

    // Direction and size are swapped together, so the same capsule lies on its side: the radius
    // stays 73 and the reach of 62 moves to the x axis.
    capsule->SetDirection(CapsuleDirection2D::Horizontal);
    capsule->SetSize({270, 146});
    shape = capsule->WorldShape();
    EXPECT_FLOAT_EQ(shape.radius, 73.0f);
    EXPECT_FLOAT_EQ(shape.min.x, 110.0f - 62.0f);
    EXPECT_FLOAT_EQ(shape.max.x, 110.0f + 62.0f);

    // Turned to face left, the offset is mirrored; a scale grows the shape.
    capsule->Owner()->SetLocalEulerAngles({0, 180, 0});
    capsule->Owner()->SetLocalScale({2, 2, 1});
    shape = capsule->WorldShape();
    // The offset of 10 is doubled by the scale and mirrored by the turn, so the centre is 100 - 20
    // = 80. The tolerance absorbs the rounding of the rotation.
    EXPECT_NEAR((shape.min.x + shape.max.x) * 0.5f, 80.0f, 1e-3);
    EXPECT_FLOAT_EQ(shape.radius, 146.0f);
}

TEST_F(TriggerWorldTest, ContactsBeginStayAndEndOnBothObjectsAtTheFixedSteps)
{
    // A covers x from -5 to 5 and B from 95 to 105, so the first step has two registered colliders
    // and no contact.
    BoxCollider2D* a = Make<BoxCollider2D>("A", {0, 0, 0}, {10, 10});
    CapsuleCollider2D* b = Make<CapsuleCollider2D>("B", {100, 0, 0}, {10, 20});
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(TriggerWorld::Instance().ColliderCount(), 2u);

    // B now covers x from 3 to 13 and cuts 2 into A. Moving it reports nothing by itself; the
    // contact is found by the step that follows.
    b->Owner()->SetLocalPosition({8, 0, 0});
    Step();
    // The whole list is compared, which also rules out a stay in the same step as the begin and a
    // second message to either side.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A begin B", "B begin A"}));
    EXPECT_TRUE(TriggerWorld::Instance().InContact(*a, *b));
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A stay B", "B stay A"}));

    b->Owner()->SetLocalPosition({100, 0, 0});
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A end B", "B end A"}));
    EXPECT_EQ(TriggerWorld::Instance().ContactCount(), 0u);
}

TEST_F(TriggerWorldTest, SwitchedOffColliderEndsItsContactsAndDestroyedOneIsForgotten)
{
    // On the x axis A covers -5 to 5, B 0 to 10 and C -10 to 0. A overlaps both others, and B and
    // C share an edge, which counts as contact too.
    BoxCollider2D* a = Make<BoxCollider2D>("A", {0, 0, 0}, {10, 10});
    BoxCollider2D* b = Make<BoxCollider2D>("B", {5, 0, 0}, {10, 10});
    BoxCollider2D* c = Make<BoxCollider2D>("C", {-5, 0, 0}, {10, 10});
    // Two colliders of one object never touch each other.
    b->Owner()->AddComponent<BoxCollider2D>()->SetSize({10, 10});
    Step();
    (void)Take();

    // Only the first of B's two colliders goes off. Contacts are kept per pair of colliders, not
    // per object, so one step brings A both an end and a stay from B. The checks look for single
    // lines because the journal holds other pairs as well.
    b->SetEnabled(false);
    Step();
    std::vector<std::string> heard = Take();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "A end B"), heard.end());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "A stay C"), heard.end());
    // B's second collider still overlaps A.
    EXPECT_NE(std::find(heard.begin(), heard.end(), "A stay B"), heard.end());

    engine::DestroyImmediate(c->Owner());
    Step();
    heard = Take();
    // The journal was emptied before C was destroyed, so this covers the destruction as well as
    // the step: A and B get no end message naming C.
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                            [](const std::string& line) { return line.find('C') != std::string::npos; }),
              0);
    // What remains is A and B's second collider. The switched-off one does not count, although it
    // still exists.
    EXPECT_EQ(TriggerWorld::Instance().ColliderCount(), 2u);
    (void)a;
}

TEST_F(TriggerWorldTest, AnObjectAndTheObjectsBelowItAreOneBody)
{
    BoxCollider2D* body = Make<BoxCollider2D>("Body", {0, 0, 0}, {10, 10});
    BoxCollider2D* talk = Make<BoxCollider2D>("Talk", {0, 0, 0}, {30, 30});
    // Both objects stand at the origin, so taking the parent does not move Talk. From here on the
    // overlap of the two boxes is no contact.
    talk->Owner()->SetParent(body->Owner());
    BoxCollider2D* other = Make<BoxCollider2D>("Other", {12, 0, 0}, {10, 10});
    Step();
    const std::vector<std::string> heard = Take();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Body begin Talk"), 0);
    // Talk covers x from -15 to 15 and Other from 7 to 17, so they meet. Body ends at 5 and hears
    // nothing: a child's contact is not passed up to its parent.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Talk begin Other"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Body begin Other"), 0) << "12 apart, 10 wide";
    EXPECT_TRUE(TriggerWorld::Instance().InContact(*talk, *other));
}

TEST_F(TriggerWorldTest, InjectedContactIsDeliveredAtOnceAndEndsAtTheNextStepWithoutOverlap)
{
    BoxCollider2D* a = Make<BoxCollider2D>("A", {0, 0, 0}, {10, 10});
    BoxCollider2D* b = Make<BoxCollider2D>("B", {500, 0, 0}, {10, 10});
    // The boxes are 500 apart, so only the injection can bring these two together. No step runs
    // before the journal is read.
    TriggerWorld::Instance().Inject(*a, *b, ContactPhase::Begin);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A begin B", "B begin A"}));
    // The injected begin is remembered as an open contact. The step finds no overlap behind it and
    // closes it like any other.
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A end B", "B end A"}));

    // The earlier contact has ended, yet a stay is delivered as it is, with no begin put in front.
    // The first argument hears first, so the order is now B, then A.
    TriggerWorld::Instance().Inject(*b, *a, ContactPhase::Stay);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B stay A", "A stay B"}));
}

TEST_F(TriggerWorldTest, ListenerThatSwitchesOffAnotherColliderDoesNotBreakTheStep)
{
    BoxCollider2D* a = Make<BoxCollider2D>("A", {0, 0, 0}, {10, 10});
    BoxCollider2D* b = Make<BoxCollider2D>("B", {5, 0, 0}, {10, 10});
    Make<BoxCollider2D>("C", {-5, 0, 0}, {10, 10});
    // Destroys its victim from inside a contact callback, while the step is still delivering.
    struct Destroyer final : engine::Component, ITriggerListener
    {
        engine::SceneObject* victim = nullptr;
        void OnTriggerEnter2D(Collider2D&) override
        {
            if (victim != nullptr)
                engine::DestroyImmediate(victim);
            // Cleared so that the second begin of the same step, from the other neighbour, does
            // not destroy the object again.
            victim = nullptr;
        }
    };
    a->Owner()->AddComponent<Destroyer>()->victim = b->Owner();
    Step();
    const std::vector<std::string> heard = Take();
    // A's contact with C has to arrive although B went away in the middle of the delivery. What is
    // heard about B is left open.
    EXPECT_NE(std::find(heard.begin(), heard.end(), "A begin C"), heard.end());
    Step();
    EXPECT_EQ(TriggerWorld::Instance().ColliderCount(), 2u);
}

} // namespace

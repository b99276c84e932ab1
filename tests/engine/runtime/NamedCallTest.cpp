/*
 * Checks calling component operations by a text name, with an optional argument, on one object or
 * on an object and its descendants. A component returns a table that pairs names with member
 * functions, and a send looks the name up there, checks the argument and runs the function. The
 * boolean result tells whether an operation took the call, while the captured log tells why one
 * was dropped or failed. The receivers write to the fixture's journal, so a test sees both the
 * result and what really ran.
 */
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using ::testing::ElementsAre;

namespace
{

class Receiver : public Component
{
public:
    // Set after the component is added and before the first call, since the operations dereference
    // it without a check.
    std::vector<std::string>* journal = nullptr;

    void NextStep(int target) { journal->push_back("NextStep " + std::to_string(target)); }
    void EndOpening() { journal->push_back("EndOpening"); }
    void Say(const std::string& text) { journal->push_back("Say " + text); }
    // std::to_string prints a float with six decimals, so 0.5 is journaled as "Speed 0.500000".
    void Speed(float value) { journal->push_back("Speed " + std::to_string(value)); }
    Routine Blink()
    {
        journal->push_back("Blink start");
        // The body runs up to this point within the call; the rest waits for the next frame, which
        // lets a test see whether the returned routine was really started.
        co_await NextFrame{};
        journal->push_back("Blink end");
    }
    // An ordinary public method left out of the table, so it cannot be reached by name.
    void NotListed() { journal->push_back("NotListed"); }

    const NamedCallTable* NamedCalls() const override
    {
        // Built on the first call and shared by all instances; being static, it stays valid for
        // callers that hold the returned pointer.
        static const NamedCallTable table{{
            NamedCall("NextStep", &Receiver::NextStep),
            NamedCall("EndOpening", &Receiver::EndOpening),
            NamedCall("Say", &Receiver::Say),
            NamedCall("Speed", &Receiver::Speed),
            NamedCall("Blink", &Receiver::Blink),
        }};
        return &table;
    }
};

class DerivedReceiver : public Receiver
{
public:
    void Extra() { journal->push_back("Extra"); }
    void EndOpeningDerived() { journal->push_back("EndOpening (derived)"); }

    const NamedCallTable* NamedCalls() const override
    {
        // The second argument chains to the base class's table. A name is looked up here first, so
        // "EndOpening" runs the derived version, while "Say" is found in the base table.
        static const NamedCallTable table{{NamedCall("Extra", &DerivedReceiver::Extra),
                                           NamedCall("EndOpening", &DerivedReceiver::EndOpeningDerived)},
                                          Receiver::NamedCalls()};
        return &table;
    }
};

// Sits beside the receiver on the target object, so a send also has to cope with a component that
// declares no operations of its own.
class Silent : public Component
{
};

class NamedCalls : public EngineFixture
{
protected:
    void SetUp() override
    {
        object = SceneObject::Create("Target");
        receiver = object->AddComponent<Receiver>();
        receiver->journal = &journal;
        object->AddComponent<Silent>();
    }

    SceneObject* object = nullptr;
    Receiver* receiver = nullptr;
    std::vector<std::string> journal;
};

TEST_F(NamedCalls, DeclaredOperationsRunWithTheirArgument)
{
    EXPECT_TRUE(object->SendNamedCall("NextStep", 2));
    EXPECT_TRUE(object->SendNamedCall("EndOpening"));
    EXPECT_TRUE(object->SendNamedCall("Say", std::string("hi")));
    EXPECT_TRUE(object->SendNamedCall("Speed", 0.5f));
    EXPECT_TRUE(object->SendNamedCall("Speed", 2)); // an int where a float is declared
    EXPECT_THAT(journal,
                ElementsAre("NextStep 2", "EndOpening", "Say hi", "Speed 0.500000", "Speed 2.000000"));
}

TEST_F(NamedCalls, UndeclaredNamesAndWrongArgumentsAreDropped)
{
    // By default an undeclared name is dropped without a log line. The check for silence has to
    // come before the send with MissingCall::Log, which writes the name into the log.
    EXPECT_FALSE(object->SendNamedCall("NotListed"));
    EXPECT_FALSE(logs->Contains("NotListed"));
    EXPECT_FALSE(object->SendNamedCall("NotListed", {}, MissingCall::Log));
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "declares 'NotListed'"));
    // A declared name is not enough: a missing argument, and one given to an operation that takes
    // none, both make the send return false without running anything.
    EXPECT_FALSE(object->SendNamedCall("NextStep")); // needs an int
    EXPECT_FALSE(object->SendNamedCall("EndOpening", std::string("x")));
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "takes an int"));
    EXPECT_TRUE(journal.empty());
}

TEST_F(NamedCalls, ARoutineReturnedByACallIsStarted)
{
    EXPECT_TRUE(object->SendNamedCall("Blink"));
    // No frame has been stepped yet, so the first half of the routine must have run inside the
    // send.
    EXPECT_THAT(journal, ElementsAre("Blink start"));
    Step();
    EXPECT_THAT(journal, ElementsAre("Blink start", "Blink end"));
}

TEST_F(NamedCalls, BroadcastReachesActiveDescendantsParentFirst)
{
    SceneObject* child = SceneObject::Create("Child", object);
    child->AddComponent<DerivedReceiver>()->journal = &journal;
    SceneObject* hidden = SceneObject::Create("Hidden", object);
    hidden->AddComponent<Receiver>()->journal = &journal;
    // It has a working receiver with the same journal, so if the broadcast reached inactive
    // objects a third line would show up.
    hidden->SetActive(false);

    EXPECT_TRUE(object->BroadcastNamedCall("EndOpening"));
    EXPECT_THAT(journal, ElementsAre("EndOpening", "EndOpening (derived)"));
    journal.clear();
    // One taker anywhere in the tree is enough for true, even though the parent's own receiver
    // does not declare the name.
    EXPECT_TRUE(object->BroadcastNamedCall("Extra")); // only the derived class declares it
    EXPECT_TRUE(object->BroadcastNamedCall("Say", std::string("base entry"))); // inherited entry
    EXPECT_THAT(journal, ElementsAre("Extra", "Say base entry", "Say base entry"));
    EXPECT_FALSE(object->BroadcastNamedCall("Missing", {}, MissingCall::Log));
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "nothing at or below 'Target' declares 'Missing'"));
}

TEST_F(NamedCalls, ADuplicateNameInATableKeepsTheFirst)
{
    struct Twice : Component
    {
        void A() {}
        void B() {}
    };
    // The duplicate is reported while the table is built, before any lookup. Lookup goes by the
    // text given, not by the method's name, so "B" is not found.
    NamedCallTable table{{NamedCall("A", &Twice::A), NamedCall("A", &Twice::B)}};
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "declared twice"));
    EXPECT_NE(table.Find("A"), nullptr);
    EXPECT_EQ(table.Find("B"), nullptr);
}

TEST_F(NamedCalls, AThrowingOperationIsLoggedAndCountsAsHandled)
{
    struct Thrower : Component
    {
        void Fail() { throw std::runtime_error("named failure"); }
        const NamedCallTable* NamedCalls() const override
        {
            static const NamedCallTable table{{NamedCall("Fail", &Thrower::Fail)}};
            return &table;
        }
    };
    object->AddComponent<Thrower>();
    // The exception is caught and logged rather than passed to the caller, and the result stays
    // true because the operation was found and run.
    EXPECT_TRUE(object->SendNamedCall("Fail"));
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "named failure"));
}

TEST_F(NamedCalls, ARecordArgumentReachesOnlyItsOwnTypeAndNeverAsNull)
{
    struct Payload
    {
        int value = 0;
    };
    // Exists only to provide a record type that Take does not accept.
    struct Other
    {
    };
    struct RecordReceiver : Component
    {
        std::vector<int> seen;
        // Takes a reference, so it has no way to see a missing record; the call has to be stopped
        // before it gets here.
        void Take(const Payload& payload) { seen.push_back(payload.value); }
        const NamedCallTable* NamedCalls() const override
        {
            static const NamedCallTable table{{NamedCall("Take", &RecordReceiver::Take)}};
            return &table;
        }
    };
    auto* target = object->AddComponent<RecordReceiver>();
    auto payload = std::make_shared<const Payload>(Payload{7});

    EXPECT_TRUE(object->SendNamedCall("Take", CallRecord::Of(payload)));
    EXPECT_EQ(target->seen, std::vector<int>{7});
    // The caller may drop its pointer: the call shares the record.
    CallArg kept = CallRecord::Of(payload);
    payload.reset();
    EXPECT_TRUE(object->SendNamedCall("Take", kept));
    EXPECT_EQ(target->seen, (std::vector<int>{7, 7}));

    // No record (none given, or an empty one) is an error of the call, logged; the operation
    // does not run.
    logs->Clear();
    // Unlike the int operation above, which returns false without its argument, a missing record
    // still counts as handled: the result is true, but nothing is added to seen.
    EXPECT_TRUE(object->SendNamedCall("Take"));
    EXPECT_TRUE(object->SendNamedCall("Take", CallRecord()));
    EXPECT_EQ(target->seen.size(), 2u);
    // Exactly one log record for each of the two calls.
    EXPECT_EQ(logs->Records().size(), 2u);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "Take was called without its record"));

    // A record of another type, or a plain value, does not fit and is dropped.
    logs->Clear();
    EXPECT_FALSE(object->SendNamedCall("Take", CallRecord::Of(std::make_shared<const Other>())));
    EXPECT_FALSE(object->SendNamedCall("Take", CallArg(3)));
    EXPECT_EQ(target->seen.size(), 2u);
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "takes a record"));
}

} // namespace

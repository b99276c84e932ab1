/*
 * Builds notification tables from hand-written rows and checks the name lookup, the named-call
 * handlers and the errors logged for duplicates. Probe offers such a table as the named calls of
 * its component, so a call sent by name to the owning object passes through the wrappers that the
 * rows made and leaves a line in the journal. The journal therefore shows which method ran, with
 * which record and in which order.
 */
#include "engine/runtime/SceneObject.h"
#include "match/session/notifications/NotificationCatalogue.h"
#include "model/records/TeamRecords.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// A component whose table is a catalogue of its own, to show how rows become handlers.
class Probe : public Ingame_Socket_Notification
{
public:
    std::vector<std::string> journal;
    void Lenient(const M::FishingResult* result)
    {
        journal.push_back("Lenient " + (result != nullptr ? std::to_string(result->item) : "null"));
    }
    void Strict(const M::FishingResult& result)
    {
        journal.push_back("Strict " + std::to_string(result.item));
    }
    void Plain() { journal.push_back("Plain"); }
    void Other() { journal.push_back("Other"); }

    static std::vector<NotificationRow> Rows()
    {
        using namespace NotificationCatalogue;
        std::vector<NotificationRow> rows;
        // The row name gives the handler name with a capital first letter: "lenient" is called as
        // "Lenient".
        rows.push_back(Handled<M::FishingResult>("lenient", &Probe::Lenient));
        rows.push_back(Handled<M::FishingResult>("strict", &Probe::Strict));
        rows.push_back(Unlisted("plain", &Probe::Plain));
        // Repeats "lenient" on purpose but points at Other, so an "Other" in the journal would
        // mean that the later row had won.
        rows.push_back(Bare("lenient", &Probe::Other));
        rows.push_back(Dropped<M::FishingResult>("dropped"));
        return rows;
    }
    static const engine::NamedCallTable& Base()
    {
        // The one handler of the base table runs Plain, so a call of "Base" is journaled as
        // "Plain".
        static const engine::NamedCallTable base{{engine::NamedCall("Base", &Probe::Plain)}};
        return base;
    }
    static const NotificationTable& Table()
    {
        // Built once, on first use, so its duplicate errors are logged at a moment that depends on
        // the test order. The test that reads those errors builds a table of its own.
        static const NotificationTable table(Rows(), &Base());
        return table;
    }
    const engine::NamedCallTable* NamedCalls() const override { return Table().Handlers(); }
};

class NotificationTableTest : public engine::EngineFixture
{
protected:
    void SetUp() override { probe = engine::SceneObject::Create("Probe")->AddComponent<Probe>(); }
    void Call(const std::string& name, engine::CallArg arg) { probe->Owner()->SendNamedCall(name, arg); }
    static engine::CallArg Fish(int32_t item)
    {
        // The record is filled while it is still mutable and only then shared as const.
        auto record = std::make_shared<M::FishingResult>();
        record->item = item;
        return engine::CallRecord::Of(std::shared_ptr<const M::FishingResult>(record));
    }
    Probe* probe = nullptr;
};

TEST_F(NotificationTableTest, RowsBecomeTheLookupAndTheHandlersAndADuplicateKeepsTheFirst)
{
    // Cleared right before the table is built, so the two errors below come from this
    // construction.
    logs->Clear();
    const NotificationTable table(Probe::Rows(), &Probe::Base());
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "lenient is listed twice; the first row stays"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "the handler Lenient is declared twice"));
    ASSERT_NE(table.Find("lenient"), nullptr);
    EXPECT_EQ(*table.Find("lenient")->recordType, typeid(M::FishingResult));
    EXPECT_EQ(table.Find("plain"), nullptr) << "an unlisted row is no known name";
    EXPECT_NE(table.Find("dropped"), nullptr);
    EXPECT_EQ(table.Handlers()->Find("Dropped"), nullptr);
    EXPECT_NE(table.Handlers()->Find("Plain"), nullptr);
    EXPECT_NE(table.Handlers()->Find("Base"), nullptr);

    Call("Lenient", Fish(31007));
    Call("Plain", {});
    Call("Base", {});
    // The second "Plain" comes from the call of "Base". "Other" is absent because the first
    // "lenient" row stayed.
    EXPECT_EQ(probe->journal, (std::vector<std::string>{"Lenient 31007", "Plain", "Plain"}));
}

// A handler taking a pointer hears of a missing payload; one taking a reference is never called
// without its record (the call is refused and logged).
TEST_F(NotificationTableTest, APointerHandlerGetsNullAndAReferenceHandlerIsRefusedWithoutARecord)
{
    Call("Lenient", {});
    Call("Lenient", engine::CallRecord());
    Call("Strict", {});
    Call("Strict", Fish(7));
    EXPECT_EQ(probe->journal, (std::vector<std::string>{"Lenient null", "Lenient null", "Strict 7"}));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "Strict was called without its record"));

    // A record of another type is refused before either handler.
    auto other = engine::CallRecord::Of(std::make_shared<const M::TimeTrailResult>());
    Call("Lenient", other);
    Call("Strict", other);
    // Still the three entries from above: a wrong record type does not reach even the pointer
    // handler as null.
    EXPECT_EQ(probe->journal.size(), 3u);
}

} // namespace

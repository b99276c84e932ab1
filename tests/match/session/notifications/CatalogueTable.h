#pragma once

#include "engine/json/Record.h"
#include "engine/runtime/SceneObject.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "support/TestWorld.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <vector>

namespace catalogue_test
{

// The test server's payload of every notification (null: sent without one).
inline const nlohmann::json& Fixtures()
{
    static const nlohmann::json fixtures = []
    {
        std::ifstream file(VH_SOURCE_DIR "/tools/testserver/scenarios/notifications/catalogue.json");
        return nlohmann::json::parse(file).at("fixtures");
    }();
    return fixtures;
}

// True when every key and value of `part` is in `whole` (numbers by value, arrays item by item):
// a key of the fixture that the record does not know is missing from what the record writes.
inline bool Within(const nlohmann::ordered_json& part, const nlohmann::ordered_json& whole,
                   std::string& where)
{
    if (part.is_object())
    {
        if (!whole.is_object())
            return false;
        for (auto it = part.begin(); it != part.end(); ++it)
        {
            if (!whole.contains(it.key()))
            {
                where = it.key() + " is not a key of the record";
                return false;
            }
            if (!Within(it.value(), whole.at(it.key()), where))
            {
                where = it.key() + "." + where;
                return false;
            }
        }
        return true;
    }
    if (part.is_array())
    {
        if (!whole.is_array() || whole.size() != part.size())
            return false;
        for (size_t i = 0; i < part.size(); ++i)
        {
            if (!Within(part[i], whole[i], where))
            {
                where = std::to_string(i) + "." + where;
                return false;
            }
        }
        return true;
    }
    if (part.is_number() && whole.is_number())
        return part.get<double>() == whole.get<double>() ||
               static_cast<float>(part.get<double>()) == static_cast<float>(whole.get<double>());
    return part == whole;
}

// Checks the payload a component made of a fixture: the record type, and every fixture key read
// into it (written back, the record holds the fixture).
using RecordCheck = std::function<void(const engine::CallArg& payload, const nlohmann::json& fixture)>;

template <class T> RecordCheck Reads()
{
    return [](const engine::CallArg& payload, const nlohmann::json& fixture)
    {
        const engine::CallRecord* record = std::get_if<engine::CallRecord>(&payload);
        ASSERT_NE(record, nullptr) << "no record";
        ASSERT_NE(record->Get<T>(), nullptr) << "a record of another type";
        const engine::json::Value written = engine::json::Write(*record->Get<T>());
        std::string where;
        EXPECT_TRUE(Within(engine::json::Value::parse(fixture.dump()), written, where))
            << where << "\nwrote " << written.dump();
    };
}

// What one component does with one name.
struct Reach
{
    // DeserializeParam lists the name (else it logs it as unknown).
    bool known = true;
    // The record the payload is read into; empty for none.
    RecordCheck record;
    const std::type_info* recordType = nullptr;
    // The handler the name reaches on the component; null for none.
    const char* handler = nullptr;
};

template <class T> Reach Handles(const char* handler)
{
    return {true, Reads<T>(), &typeid(T), handler};
}
inline Reach Bare(const char* handler)
{
    return {true, {}, nullptr, handler};
}
// Logged as unknown, still reaching a handler without payload.
inline Reach AsUnknown(const char* handler)
{
    return {false, {}, nullptr, handler};
}
template <class T> Reach ReadsAndDrops()
{
    return {true, Reads<T>(), &typeid(T), nullptr};
}
inline Reach KnownWithoutPayload()
{
    return {true, {}, nullptr, nullptr};
}
inline Reach Unknown()
{
    return {false, {}, nullptr, nullptr};
}

struct Row
{
    const char* name;
    Reach match;
    Reach team;
};
// A row every component treats alike.
inline Row Alike(const char* name, const Reach& reach)
{
    return {name, reach, reach};
}

class CatalogueTable : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        object = engine::SceneObject::Create("Ingame_Socket");
        match = object->AddComponent<Ingame_Socket_Notification>();
        teamObject = engine::SceneObject::Create("Team_Socket");
        team = teamObject->AddComponent<Team_Socket_Notification>();
    }

    static WebSocketMessage Message(const std::string& method, const nlohmann::json& param)
    {
        nlohmann::json envelope{{"method", method}, {"time", 1767000000000}};
        if (!param.is_null())
            envelope["param"] = param;
        auto parsed = WebSocketMessage::Parse(envelope.dump());
        EXPECT_TRUE(parsed.HasValue());
        return parsed.HasValue() ? parsed.Value() : WebSocketMessage{};
    }

    size_t ErrorCount() const
    {
        size_t count = 0;
        for (const engine::LogRecord& record : logs->Records())
            count += record.level == engine::LogLevel::Error ? 1 : 0;
        return count;
    }

    // One component's treatment of one name, with the fixture's payload.
    void Expect(Socket_Notification& component, const std::string& name, const Reach& reach)
    {
        ASSERT_TRUE(Fixtures().contains(name)) << "the test server has no fixture for " << name;
        const nlohmann::json& fixture = Fixtures().at(name);
        logs->Clear();
        const engine::CallArg payload = component.DeserializeParam(Message(name, fixture));
        if (reach.known)
            EXPECT_EQ(ErrorCount(), 0u) << "a listed name logs nothing";
        else
            EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "Unknown Notification method = " + name));
        if (reach.record)
            reach.record(payload, fixture);
        else
            EXPECT_TRUE(std::holds_alternative<std::monostate>(payload)) << "no payload expected";

        const std::string handlerName = Socket_Notification::HandlerName(name);
        const engine::NamedCallEntry* entry = component.NamedCalls()->Find(handlerName);
        if (reach.handler == nullptr)
        {
            EXPECT_EQ(entry, nullptr) << handlerName << " must reach nothing";
            return;
        }
        ASSERT_NE(entry, nullptr) << handlerName << " reaches nothing";
        EXPECT_EQ(entry->name, reach.handler);
        if (reach.recordType != nullptr)
        {
            EXPECT_EQ(entry->argKind, engine::CallArgKind::Record);
            ASSERT_NE(entry->recordType, nullptr);
            EXPECT_EQ(*entry->recordType, *reach.recordType) << "the handler takes another record";
        }
        else
        {
            EXPECT_EQ(entry->argKind, engine::CallArgKind::None);
        }
    }

    void ExpectRows(const std::vector<Row>& rows)
    {
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.name);
            {
                SCOPED_TRACE("match component");
                Expect(*match, row.name, row.match);
            }
            {
                SCOPED_TRACE("team component");
                Expect(*team, row.name, row.team);
            }
        }
    }

    engine::SceneObject* object = nullptr;
    engine::SceneObject* teamObject = nullptr;
    Ingame_Socket_Notification* match = nullptr;
    Team_Socket_Notification* team = nullptr;
};

} // namespace catalogue_test

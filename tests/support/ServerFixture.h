#pragma once

#include "support/TestServer.h"
#include "support/TestWorld.h"

namespace vhtest
{

// A fresh engine world per test and one plain test server per suite: starting the server process
// is the slow part, and each test resets it.
class ServerFixture : public engine::EngineFixture
{
protected:
    static void SetUpTestSuite() { s_server = new TestServer(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    static TestServer& server() { return *s_server; }

private:
    static inline TestServer* s_server = nullptr;
};

} // namespace vhtest

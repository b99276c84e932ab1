#pragma once

#include "engine/platform/FakeServices.h"
#include "engine/runtime/Time.h"
#include "model/state/QePlayerInfo.h"
#include "net/http/HttpRequest.h"
#include "net/http/HttpRequestFactory.h"
#include "support/TestWorld.h"

#include <memory>

namespace http_test
{

using Morwick::Http::HttpRequest;
using Morwick::Http::HttpRequestException;
using Morwick::Http::HttpRequestFactory;
using Morwick::Http::HttpRequestStates;
using Morwick::Http::HttpResultStates;
using Morwick::Http::KeyValueList;
using Kind = engine::HttpTransportErrorKind;
using States = HttpRequestStates;

// A fresh world on the virtual clock, fake platform services with a seeded random source, and no
// registered default headers or signed-in player before and after each case.
class HttpFixture : public engine::EngineFixture
{
protected:
    static constexpr uint64_t kSeed = 42;

    void SetUp() override { Forget(); }
    void TearDown() override
    {
        // Requests still running are released with the world and stop their workers.
        EngineFixture::TearDown();
        Forget();
    }

    static double Now() { return engine::Time::RealtimeNow(); }

    static std::shared_ptr<Varnholt::Model::User> SignIn(int32_t gem)
    {
        auto user = std::make_shared<Varnholt::Model::User>();
        user->gem = gem;
        QePlayerInfo::Instance().UpdateUserData(user);
        return user;
    }

    engine::ScopedFakeServices services{kSeed};

private:
    static void Forget()
    {
        HttpRequestFactory::ResetForTests();
        QePlayerInfo::ResetInstanceForTests();
    }
};

} // namespace http_test

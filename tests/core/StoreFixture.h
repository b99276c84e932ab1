#pragma once

#include "core/LocalStoreKeys.h"
#include "core/QeUserConfig.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/state/QePlayerInfo.h"

#include <gtest/gtest.h>
#include <memory>

// Fake platform services, a captured log, the stores' default keys and no signed-in player, for
// every test of the local stores; everything is put back afterwards.
class StoreFixture : public ::testing::Test
{
protected:
    StoreFixture() { ResetState(); }
    ~StoreFixture() override { ResetState(); }

    static void SignIn(int64_t userNum)
    {
        auto user = std::make_shared<Varnholt::Model::User>();
        user->userNum = userNum;
        QePlayerInfo::Instance().UpdateUserData(user);
    }
    static void SignOut() { QePlayerInfo::ResetInstanceForTests(); }

    engine::ScopedFakeServices services;
    engine::ScopedLogCapture log;

private:
    static void ResetState()
    {
        LocalStoreKeys::Configure(LocalStoreKeys{});
        QePlayerInfo::ResetInstanceForTests();
        QeUserConfig::ResetInstanceForTests();
    }
};

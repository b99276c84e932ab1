#pragma once

#include "engine/platform/FakeServices.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"
#include "support/SoundRig.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The sound manager initialised on a recording engine (see SoundRig), in a world on the virtual
// clock, for the tests of the channels.
class SoundFixture : public engine::EngineFixture
{
protected:
    using Record = engine::sound::RecordingSoundEngine::InstanceRecord;

    void SetUp() override { rig = std::make_unique<SoundRig>(world); }
    void TearDown() override
    {
        rig.reset();
        engine::EngineFixture::TearDown();
        QeResourceManager::ResetInstanceForTests();
    }

    engine::sound::RecordingSoundEngine& Sound() const { return rig->Engine(); }
    static QeSoundManager& Manager() { return QeSoundManager::Instance(); }
    const std::vector<std::string>& Log() const { return Sound().Log(); }
    bool Logged(const std::string& line) const
    {
        return std::find(Log().begin(), Log().end(), line) != Log().end();
    }
    // A copy of the last instance of the path as it stands; fails the test when there is none.
    Record Last(const std::string& path) const
    {
        const Record* record = Sound().Last(path);
        EXPECT_NE(record, nullptr) << "no instance of " << path;
        return record != nullptr ? *record : Record{};
    }
    static std::string Tag(const Record& record) { return "#" + std::to_string(record.id.value); }
    // The paths of the starts so far, in order.
    std::vector<std::string> StartedPaths() const
    {
        std::vector<std::string> paths;
        for (const auto& start : Sound().Starts())
            paths.push_back(start.path);
        return paths;
    }

    engine::ScopedFakeServices services;
    std::unique_ptr<SoundRig> rig;
};

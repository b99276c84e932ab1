// One frame of an avatar room with four walking avatars against the same room with them hidden.
//
// The room is made of the shipped templates (content/lobby/Room: the avatar object with its talk
// trigger and speech box, the models "SD_{code:00000}" with their animators, a bed's interaction
// spot) under one parent, with the talk manager and the tuning values, on the fake platform
// services and a seeded random source. Four avatars walk the floor strip: their behaviour runs each
// frame (walks, wall turns, stops), the trigger world tests their bodies and talk triggers against
// each other and the bed at every fixed step, and the talk manager pairs them over its snapshot.
// The hidden side is the same room, built and warmed the same way, with the four avatar objects
// hidden: the trigger world and the pairing then have nothing to test.
//
// A frame is one runtime frame. Each iteration builds a fresh world per side, warms it untimed and
// times a block of frames, alternating which side goes first. The counters give both times, their
// ratio and the allocations per frame of each side.

#include "AlternateTimer.h"
#include "CountingNew.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/log/Log.h"
#include "engine/model2d/ModelRuntimes.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Services.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIComponents.h"
#include "lobby/decoration/DecorationComponents.h"
#include "lobby/decoration/RoomInteractions.h"
#include "lobby/decoration/SDCharacter.h"
#include "lobby/decoration/SDCharacterConfig.h"
#include "lobby/decoration/SDTalk.h"
#include "resources/QeResourceManager.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 600;

enum class Side
{
    Walking,
    Hidden,
};

class RoomWorld
{
public:
    explicit RoomWorld(Side side)
    {
        engine::Logger::SetSink(nullptr);
        engine::Runtime& runtime = engine::Runtime::Instance();
        runtime.Reset(_clock);
        engine::Time::SetFixedDeltaTime(kFrame);
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager& resources = QeResourceManager::Instance();
        resources.Init();
        for (const char* bundle : {"/assets", "/content/lobby"})
            resources.AddBundle(
                std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + bundle));
        InteractionManager::ResetInstanceForTests();

        engine::SceneObject* room = engine::SceneObject::Create("Avatars");
        engine::SceneObject::Create("SDTalkManager")->AddComponent<SDTalkManager>();
        // Walks only, so that every frame moves all four: no stops, no special motions.
        auto* config = engine::SceneObject::Create("SDCharacterConfig")->AddComponent<SDCharacterConfig>();
        config->IDLE_PERCENT = 0.0f;

        auto avatar = resources.LoadPrefab("SDCharacter", QeE_PRELOAD_TYPE::None);
        auto spot = resources.LoadPrefab("Interaction", QeE_PRELOAD_TYPE::None);
        if (avatar == nullptr || spot == nullptr)
        {
            _error = "the room's templates did not load";
            return;
        }
        engine::SceneObject* bed = engine::SceneObject::Create("Bed", room);
        bed->SetLocalPosition({150.0f, -120.0f, 0.0f});
        spot->Instantiate(bed)->AddComponent<BedInteraction>()->SetPosition(0.0f, 0.0f);

        const int32_t codes[] = {101, 102, 901, 101};
        for (int i = 0; i < 4; ++i)
        {
            const int32_t code = codes[i];
            auto model = resources.LoadPrefab(
                "SD_" + std::string(code < 1000 ? "00" : "0") + std::to_string(code), QeE_PRELOAD_TYPE::None);
            engine::SceneObject* object = avatar->Instantiate(room);
            auto* character = object->Find("Character")->GetComponent<SDCharacter>();
            // The fourth avatar is another of the first's look, under a code of its own.
            if (model == nullptr || !character->CreateForTest(model, i == 3 ? 104 : code, 0.0f, 0.0f))
            {
                _error = "an avatar's model did not load";
                return;
            }
            character->Body()->SetLocalPosition({-300.0f + 200.0f * static_cast<float>(i), -265.0f, 0.0f});
            character->SetWalkForTest(i % 2 == 0 ? SDDirection::RIGHT : SDDirection::UP_LEFT, 1.6f, 1.0f,
                                      1.0e6f);
            _avatars.push_back(object);
        }
        if (side == Side::Hidden)
            for (engine::SceneObject* object : _avatars)
                object->SetActive(false);
        Run(kWarmUpFrames);
    }
    ~RoomWorld()
    {
        engine::Runtime::Instance().Reset();
        QeResourceManager::ResetInstanceForTests();
        InteractionManager::ResetInstanceForTests();
    }
    RoomWorld(const RoomWorld&) = delete;
    RoomWorld& operator=(const RoomWorld&) = delete;

    [[nodiscard]] const std::string& Error() const { return _error; }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            _clock->Advance(kFrame);
            engine::Runtime::Instance().Tick();
        }
    }

private:
    std::shared_ptr<engine::VirtualFrameClock> _clock = std::make_shared<engine::VirtualFrameClock>();
    std::string _error;
    std::vector<engine::SceneObject*> _avatars;
};

void BM_AvatarRoomFrame(benchmark::State& state)
{
    engine::ScopedFakeServices services(11);
    engine::ui::RegisterUIComponents();
    engine::RegisterAnimComponents();
    engine::model2d::RegisterModelComponents();
    RegisterDecorationComponents();

    bench::CompareWorlds<RoomWorld>(state, kTimedFrames, Side::Walking, "walking", Side::Hidden, "hidden");
}
BENCHMARK(BM_AvatarRoomFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace

/*
 * Brings the sound manager up on a recording engine and turns what that engine recorded back into
 * effect types. The constructor's order matters: the old manager goes before the engine is
 * swapped, and the resources and the event catalogue are filled before Init runs. The destructor
 * drops the manager first, then the engine it played on.
 */
#include "support/SoundRig.h"

#include "core/QeGlobalObject.h"
#include "engine/runtime/SceneObject.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundCore.h"
#include "resources/sound/QeSoundFx.h"
#include "resources/sound/QeSoundManager.h"

#include <set>

SoundRig::SoundRig(engine::TestWorld& world)
    : _engine(std::make_shared<engine::sound::RecordingSoundEngine>())
{
    QeSoundManager::ResetInstanceForTests();
    engine::sound::SoundService::Install(_engine);

    QeResourceManager& resources = QeResourceManager::Instance();
    if (!resources.IsInitialized())
        resources.Init();
    _bundle = std::make_shared<engine::MemoryAssetSource>("soundRig");
    _bundle->AddText(QeSoundCore::BankName("Master") + ".strings.bytes", "varnholt-sound-bank 1\n");
    _bundle->AddText("SoundTypeData.xml", "<SoundTypeData/>");
    resources.AddBundle(_bundle);

    if (QeGlobalObject::Instance() == nullptr)
    {
        engine::SceneObject::Create("QeGlobalObject")->AddComponent<QeGlobalObject>();
        world.Step();
    }

    // Rows may share a path and differ only in their timeline; the set hands each path to the
    // catalogue once.
    std::set<std::string_view> paths;
    for (const QeSoundFxRow& row : QeSoundFx::Rows())
        paths.insert(row.path);
    for (std::string_view path : paths)
        _engine->AddEvent(std::string(path));
    _engine->AddEvent(std::string(QeSoundFx::kHeartBeatEvent));

    Manager().Init();
    _engine->ClearLog();
}

SoundRig::~SoundRig()
{
    QeSoundManager::ResetInstanceForTests();
    engine::sound::SoundService::Reset();
}

QeSoundManager& SoundRig::Manager() const
{
    return QeSoundManager::Instance();
}

std::vector<QeE_SOUND_FX_TYPE> SoundRig::StartedEffects() const
{
    std::vector<QeE_SOUND_FX_TYPE> effects;
    for (const auto& start : _engine->Starts())
    {
        for (const QeSoundFxRow& row : QeSoundFx::Rows())
        {
            // The path alone does not settle the effect. The row's timeline in seconds must match
            // the recorded milliseconds too, so a row at 3 fits a start at 3000. A start that fits
            // no row adds nothing.
            if (row.path == start.path && row.timeline * 1000 == start.timelineMs)
            {
                effects.push_back(row.type);
                break;
            }
        }
    }
    return effects;
}

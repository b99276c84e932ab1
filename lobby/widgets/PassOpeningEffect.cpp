/*
 * Holds the shared state of a rolling date display and plays its sounds. Awake collects the
 * picture and the digits from their paths, after which SetShowDate can hand each digit its
 * character. The digits are not called when they must stop: numberstop raises numstop, and each
 * digit's routine polls it. The cues are reachable by name through NamedCalls, and Update passes
 * offset on to the material.
 */
#include "lobby/widgets/PassOpeningEffect.h"

#include "engine/log/Log.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Material.h"
#include "engine/ui/UITexture.h"
#include "lobby/widgets/PassOpeningDigit.h"
#include "resources/sound/QeSoundManager.h"

// Paths and settings are copied, but found objects are not, so the copy's Awake finds its own
// picture and digits. numstop starts false in the copy even if the source has already stopped.
PassOpeningEffect::PassOpeningEffect(const PassOpeningEffect& other)
    : engine::Component(other), offset(other.offset), keynum(other.keynum), _rendererPath(other._rendererPath),
      _digitPaths(other._digitPaths)
{
}

PassOpeningEffect::~PassOpeningEffect() = default;

void PassOpeningEffect::ReadProperties(const engine::PropertyReader& read)
{
    read.String("_spriterender", _rendererPath);
    read.Strings("numberList", _digitPaths);
    read.Float("offset", offset);
    read.Int("keynum", keynum);
}

void PassOpeningEffect::Awake()
{
    if (!_spriterender && !_rendererPath.empty())
        if (engine::SceneObject* found = Owner()->Find(_rendererPath))
            _spriterender = found->GetComponent<engine::ui::UITexture>();
    // Digits that were set beforehand are kept, and the paths are then not used.
    if (numberList.empty())
        for (const std::string& path : _digitPaths)
        {
            engine::SceneObject* found = Owner()->Find(path);
            auto* digit = found != nullptr ? found->GetComponent<PassOpeningDigit>() : nullptr;
            if (digit == nullptr)
            {
                engine::Logger::Write(engine::LogLevel::Warning, "[PassOpeningEffect] no digit at \"" + path + "\"");
                // A missing digit shortens the list instead of leaving a gap. With 8 paths and one
                // not found, 7 digits remain, and SetShowDate then refuses an 8-character date.
                continue;
            }
            numberList.emplace_back(digit);
        }
}

void PassOpeningEffect::Update()
{
    if (engine::ui::UITexture* picture = _spriterender.Get())
        picture->MaterialInstance().SetFloat("_Size", offset);
}

void PassOpeningEffect::SetShowDate(std::string_view date)
{
    // Needs the list that Awake builds. Before that the list is normally empty, and any date with
    // characters in it is refused.
    if (date.size() != numberList.size())
    {
        engine::Logger::Write(engine::LogLevel::Error, "[PassOpeningEffect.SetShowDate] " +
                                                           std::to_string(numberList.size()) + " digits for the " +
                                                           std::to_string(date.size()) + " characters of \"" +
                                                           std::string(date) + "\"");
        return;
    }
    for (size_t i = 0; i < numberList.size(); ++i)
        if (PassOpeningDigit* digit = numberList[i].Get())
            digit->number = std::string(1, date[i]);
}

void PassOpeningEffect::opening()
{
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::INTRO_BGM);
}

void PassOpeningEffect::footstep()
{
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::COMMAND_MOVE);
}

void PassOpeningEffect::numberstop()
{
    // Nothing in this class sets it back to false. A digit enabled after this point skips the
    // open-ended roll and makes only its `rate` last rolls.
    numstop = true;
}

engine::Routine PassOpeningEffect::keysound()
{
    for (int i = 0; i < keynum; ++i)
    {
        // The gap comes before each sound but the first, so no wait trails the last one. A keynum
        // of 4 plays at 0, 0.2, 0.4 and 0.6 s, and 0 plays nothing.
        if (i > 0)
            co_await engine::WaitForSeconds{KEY_SOUND_GAP};
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::INTRO_START);
    }
}

const engine::NamedCallTable* PassOpeningEffect::NamedCalls() const
{
    // The table is built on the first call and shared by all instances, so it must hold nothing
    // that belongs to one object.
    static const engine::NamedCallTable table{{engine::NamedCall("opening", &PassOpeningEffect::opening),
                                               engine::NamedCall("footstep", &PassOpeningEffect::footstep),
                                               engine::NamedCall("numberstop", &PassOpeningEffect::numberstop),
                                               engine::NamedCall("keysound", &PassOpeningEffect::keysound)}};
    return &table;
}

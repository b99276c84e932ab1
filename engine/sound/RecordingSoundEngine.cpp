/*
 * Keeps tables and a text log in place of playing anything. AddEvent fills the catalogue, the
 * loaded banks decide which of its events can be reached, and CreateInstance appends a record
 * whose id is its index plus one. Calls that change an instance go through Operate, which writes
 * the log line and hands back the record, or null when nothing may be changed. Records are not
 * erased, so ids keep working as indexes and a test can still inspect an instance after its
 * release.
 */
#include "engine/sound/RecordingSoundEngine.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::sound
{

std::string GainText(float value)
{
    char buffer[32];
    // std::to_chars writes no terminating zero, so the text is built from the start of the buffer
    // and the returned end.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

namespace
{
std::string Tag(InstanceId id)
{
    return "#" + std::to_string(id.value);
}
} // namespace

void RecordingSoundEngine::AddEvent(std::string path, Properties properties, std::string bank)
{
    Event& event = _catalogue[std::move(path)];
    event.properties = std::move(properties);
    event.bank = std::move(bank);
    // A path added again gets a new id too, so a description fetched before the replacement is no
    // longer found.
    event.description = DescriptionId{_nextDescription++};
}

void RecordingSoundEngine::FailBank(std::string name, std::string why)
{
    _failingBanks[std::move(name)] = std::move(why);
}

const RecordingSoundEngine::InstanceRecord* RecordingSoundEngine::Find(InstanceId id) const
{
    // Ids start at 1, and 0 is the empty id: with three instances, ids 1 to 3 map to indexes 0 to
    // 2 and id 4 gives null. The pointer returned lasts only until the next CreateInstance, which
    // may move the vector's elements.
    if (id.value == 0 || id.value > _instances.size())
        return nullptr;
    return &_instances[id.value - 1];
}

RecordingSoundEngine::InstanceRecord* RecordingSoundEngine::Record(InstanceId id)
{
    // Reuses the bounds check of Find. Casting const away is allowed because this method runs on a
    // non-const engine, whose records are not const either.
    return const_cast<InstanceRecord*>(std::as_const(*this).Find(id));
}

const RecordingSoundEngine::InstanceRecord* RecordingSoundEngine::Last(std::string_view path) const
{
    // Searched from the back, so the newest of several instances with the same path is found
    // first.
    for (auto it = _instances.rbegin(); it != _instances.rend(); ++it)
    {
        if (it->path == path)
            return &*it;
    }
    return nullptr;
}

std::vector<RecordingSoundEngine::InstanceRecord> RecordingSoundEngine::Playing() const
{
    std::vector<InstanceRecord> playing;
    for (const InstanceRecord& record : _instances)
    {
        // A paused instance still counts, since SetPaused leaves the playing flag alone. The
        // records are copied, so the list does not follow later changes.
        if (record.valid && record.playing)
            playing.push_back(record);
    }
    return playing;
}

void RecordingSoundEngine::ClearLog()
{
    _log.clear();
    _starts.clear();
}

// ---- Banks ----

Result<void> RecordingSoundEngine::LoadBank(std::string_view name, std::span<const uint8_t> bytes)
{
    std::string why;
    // A failure set by the test is looked up first, so its message is the one reported even when
    // the bank is loaded as well.
    if (auto failing = _failingBanks.find(name); failing != _failingBanks.end())
        why = failing->second;
    else if (IsBankLoaded(name))
        why = "loaded already";
    if (!why.empty())
    {
        _log.push_back("load bank " + std::string(name) + " failed: " + why);
        return Error("bank \"" + std::string(name) + "\": " + why);
    }
    _log.push_back("load bank " + std::string(name) + " (" + std::to_string(bytes.size()) + " bytes)");
    _banks.emplace(name);
    return {};
}

bool RecordingSoundEngine::IsBankLoaded(std::string_view name) const
{
    return _banks.find(name) != _banks.end();
}

void RecordingSoundEngine::UnloadBank(std::string_view name)
{
    // Logged before the lookup, so unloading a bank that is not loaded leaves a line too.
    _log.push_back("unload bank " + std::string(name));
    auto bank = _banks.find(name);
    if (bank == _banks.end())
        return;
    _banks.erase(bank);
    // A record knows only its path, so its bank is looked up in the catalogue. Loading the bank
    // again does not revive these instances: valid is true at creation and nothing sets it back.
    for (InstanceRecord& record : _instances)
    {
        auto event = _catalogue.find(record.path);
        if (event != _catalogue.end() && event->second.bank == name)
        {
            record.valid = false;
            record.playing = false;
        }
    }
}

void RecordingSoundEngine::WaitForBankLoads()
{
    // LoadBank has finished by the time it returns, so there is nothing to wait for and only the
    // call is noted.
    _log.push_back("wait for bank loads");
}

// ---- Instances ----

const RecordingSoundEngine::Event* RecordingSoundEngine::Available(std::string_view path) const
{
    auto event = _catalogue.find(path);
    if (event == _catalogue.end())
        return nullptr;
    if (!event->second.bank.empty() && !IsBankLoaded(event->second.bank))
        return nullptr;
    return &event->second;
}

InstanceId RecordingSoundEngine::CreateInstance(std::string_view path)
{
    if (Available(path) == nullptr)
    {
        _log.push_back("create " + std::string(path) + " invalid");
        return {};
    }
    // The id must be taken before the record is appended: with two records present it is 3, and
    // the new record then lands at index 2, where Find looks for it.
    const InstanceId id{_instances.size() + 1};
    InstanceRecord record;
    record.id = id;
    record.path = std::string(path);
    _instances.push_back(std::move(record));
    _log.push_back("create " + std::string(path) + " " + Tag(id));
    return id;
}

bool RecordingSoundEngine::IsValid(InstanceId instance) const
{
    const InstanceRecord* record = Find(instance);
    return record != nullptr && record->valid;
}

// The caller builds the line before the instance is checked, so a call on an unknown or released
// instance is logged as well. Callers change state only when the result is not null.
RecordingSoundEngine::InstanceRecord* RecordingSoundEngine::Operate(InstanceId id, const std::string& line)
{
    InstanceRecord* record = Record(id);
    if (record == nullptr || !record->valid)
    {
        _log.push_back(line + " (invalid)");
        return nullptr;
    }
    _log.push_back(line);
    return record;
}

void RecordingSoundEngine::Start(InstanceId id)
{
    if (InstanceRecord* record = Operate(id, "start " + Tag(id)))
    {
        record->playing = true;
        ++record->starts;
        // Position and volume are copied at this moment, so a later SetVolume does not alter the
        // recorded start. Starting an instance that already plays adds another entry.
        _starts.push_back(StartRecord{id, record->path, record->timelineMs, record->volume});
    }
}

void RecordingSoundEngine::Stop(InstanceId id, StopMode mode)
{
    const char* how = mode == StopMode::Immediate ? " now" : " fade";
    // The instance need not be playing: stopping an idle one is logged and sets lastStop as well.
    if (InstanceRecord* record = Operate(id, "stop " + Tag(id) + how))
    {
        record->playing = false;
        record->lastStop = mode;
    }
}

void RecordingSoundEngine::Release(InstanceId id)
{
    if (InstanceRecord* record = Operate(id, "release " + Tag(id)))
    {
        record->released = true;
        // Only validity ends here; the playing flag keeps its value, and Playing() leaves the
        // record out because it is no longer valid.
        record->valid = false;
    }
}

void RecordingSoundEngine::SetPaused(InstanceId id, bool paused)
{
    if (InstanceRecord* record = Operate(id, "pause " + Tag(id) + (paused ? " on" : " off")))
        record->paused = paused;
}

std::optional<bool> RecordingSoundEngine::GetPaused(InstanceId id) const
{
    // Uses Find rather than Operate, so a query leaves no line in the log.
    const InstanceRecord* record = Find(id);
    if (record == nullptr || !record->valid)
        return std::nullopt;
    return record->paused;
}

void RecordingSoundEngine::SetVolume(InstanceId id, float volume)
{
    if (InstanceRecord* record = Operate(id, "volume " + Tag(id) + " " + GainText(volume)))
        record->volume = volume;
}

void RecordingSoundEngine::SetTimelinePosition(InstanceId id, int32_t milliseconds)
{
    // A negative position is logged like any other but not stored: -5 writes its line and leaves
    // timelineMs as it was.
    if (InstanceRecord* record = Operate(id, "timeline " + Tag(id) + " " + std::to_string(milliseconds));
        record != nullptr && milliseconds >= 0)
        record->timelineMs = milliseconds;
}

// ---- Descriptions ----

std::optional<DescriptionId> RecordingSoundEngine::GetDescription(InstanceId id) const
{
    const InstanceRecord* record = Find(id);
    if (record == nullptr || !record->valid)
        return std::nullopt;
    const Event* event = Available(record->path);
    return event != nullptr ? std::optional(event->description) : std::nullopt;
}

const RecordingSoundEngine::Event* RecordingSoundEngine::FindEvent(DescriptionId description) const
{
    // Ids are unique, so the first match settles it. The result passes through Available, which
    // makes a description invalid while its event's bank is not loaded.
    for (const auto& [path, event] : _catalogue)
    {
        if (event.description == description)
            return Available(path);
    }
    return nullptr;
}

bool RecordingSoundEngine::IsValid(DescriptionId description) const
{
    return FindEvent(description) != nullptr;
}

std::optional<float> RecordingSoundEngine::GetUserPropertyFloat(DescriptionId description,
                                                                std::string_view name) const
{
    const Event* event = FindEvent(description);
    if (event == nullptr)
        return std::nullopt;
    auto property = event->properties.find(name);
    return property != event->properties.end() ? std::optional(static_cast<float>(property->second))
                                               : std::nullopt;
}

std::optional<int32_t> RecordingSoundEngine::GetUserPropertyInt(DescriptionId description,
                                                                std::string_view name) const
{
    const Event* event = FindEvent(description);
    if (event == nullptr)
        return std::nullopt;
    auto property = event->properties.find(name);
    if (property == event->properties.end())
        return std::nullopt;
    const double value = property->second;
    // Only whole numbers within int32_t are returned: 3.0 gives 3, while 3.5 and 3000000000 give
    // none. NaN is unequal to its own floor and infinity fails the range test. Both tests must
    // come before the cast, which is undefined for a value that does not fit.
    if (value != std::floor(value) || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

} // namespace engine::sound

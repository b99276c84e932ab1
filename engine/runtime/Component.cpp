/*
 * Passes a component's enabling, routines and timed calls on to the Runtime singleton, after the
 * checks that need only the component itself. Operations asked for by name are looked up in the
 * class's NamedCalls table and run through RunEntry, which checks the argument and turns an
 * exception into an outcome. A named timed call comes back through CallNamed when it fires, so it
 * passes the same checks. Cancelling and querying walk the runtime's one list of timed calls and
 * pick out the entries whose target is this component.
 */
#include "engine/runtime/Component.h"

#include "engine/log/Log.h"
#include "engine/runtime/HierarchyObserver.h"
#include "engine/runtime/Runtime.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace engine
{

namespace
{

// Name() returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoName;

// Conversion goes one way only: an int 3 fits a Float entry, but 3.0f does not fit an Int entry.
bool ArgFits(const NamedCallEntry& entry, const CallArg& arg)
{
    switch (entry.argKind)
    {
    case CallArgKind::None:
        return std::holds_alternative<std::monostate>(arg);
    case CallArgKind::Int:
        return std::holds_alternative<int>(arg);
    case CallArgKind::Float:
        return std::holds_alternative<float>(arg) || std::holds_alternative<int>(arg);
    case CallArgKind::String:
        return std::holds_alternative<std::string>(arg);
    case CallArgKind::Record:
    {
        // No record at all reaches the operation's wrapper, which refuses it as an error.
        if (std::holds_alternative<std::monostate>(arg))
            return true;
        // get_if gives null for any other alternative, so a string or number is refused here. A
        // record without a value fits whatever type the entry names; one with a value must match
        // that type exactly.
        const CallRecord* record = std::get_if<CallRecord>(&arg);
        return record != nullptr && (!record->HasValue() || *record->Type() == *entry.recordType);
    }
    }
    return false;
}

// Each text completes the "takes ..." of RunEntry's warning, as in "Door.Open takes an int; the
// call is dropped".
const char* KindName(CallArgKind kind)
{
    switch (kind)
    {
    case CallArgKind::None:
        return "no argument";
    case CallArgKind::Int:
        return "an int";
    case CallArgKind::Float:
        return "a float";
    case CallArgKind::String:
        return "a string";
    case CallArgKind::Record:
        return "a record";
    }
    return "?";
}

// A refused argument and a throw are kept apart because CallNamed answers false to the first and
// true to the second: by then the operation had begun.
enum class EntryOutcome
{
    Ran,
    WrongArgument,
    Threw,
};

// Runs an allow-listed operation with its argument checked; failures are logged here.
EntryOutcome RunEntry(Component& component, const NamedCallEntry& entry, const CallArg& arg, Routine& routine)
{
    if (!ArgFits(entry, arg))
    {
        Logger::Write(LogLevel::Warning, "[NamedCall] " + component.TypeName() + "." + entry.name +
                                             " takes " + KindName(entry.argKind) + "; the call is dropped");
        return EntryOutcome::WrongArgument;
    }
    try
    {
        // The caller's handle is assigned only when invoke returns, so after a throw it is still
        // empty.
        routine = entry.invoke(component, arg);
        return EntryOutcome::Ran;
    }
    catch (const std::exception& e)
    {
        Logger::Write(LogLevel::Error,
                      "[NamedCall] " + component.TypeName() + "." + entry.name + " threw: " + e.what());
    }
    catch (...)
    {
        Logger::Write(LogLevel::Error, "[NamedCall] " + component.TypeName() + "." + entry.name + " threw");
    }
    return EntryOutcome::Threw;
}

} // namespace

Component::Component() = default;

// The members not listed take their defaults, _slot among them, so destroying a copy that was
// never registered does not call the runtime.
Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

Component::~Component()
{
    if (_slot != kNoSlot)
        Runtime::Instance().UnregisterComponent(*this);
    // Works from the stored _kind, not from typeid, which inside this base destructor would name
    // Component and no longer the derived class. A component that never got a kind is left alone
    // there.
    detail::DetachFromKind(*this);
}

const std::string& Component::Name() const
{
    return _owner != nullptr ? _owner->Name() : kNoName;
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    // Stored before the checks below, so a component without an owner still remembers the setting,
    // and the hooks run further down already see the new value.
    _enabled = enabled;
    if (_owner == nullptr || IsTearingDown())
        return;
    detail::NotifyHierarchyChanged(*_owner, this);
    Runtime& runtime = Runtime::Instance();
    if (enabled)
    {
        // A component that has not had Awake is left out: its first activation gives it Awake and
        // then OnEnable. Without the _live test a component already enabled could get OnEnable
        // twice.
        if (_awoken && !_live && _owner->ActiveInHierarchy())
            runtime.EnableComponent(*this);
    }
    else if (_live)
    {
        // Reached only when live, so disabling a component on an inactive object changes the flag
        // and runs no OnDisable.
        runtime.DisableComponent(*this);
    }
}

void Component::FixedUpdate()
{
    Runtime::Instance().SkipHook(*this, Runtime::kSkipsFixedUpdate);
}

void Component::Update()
{
    Runtime::Instance().SkipHook(*this, Runtime::kSkipsUpdate);
}

void Component::LateUpdate()
{
    Runtime::Instance().SkipHook(*this, Runtime::kSkipsLateUpdate);
}

void Component::SetUpdateWanted(bool wanted)
{
    // The stored flag is the opposite of the argument: at the start _updateIdle is false, so
    // SetUpdateWanted(true) returns here and SetUpdateWanted(false) goes on.
    if (_updateIdle == !wanted)
        return;
    _updateIdle = !wanted;
    Runtime::Instance().SetHookIdle(*this, Runtime::kIdleUpdate, _updateIdle);
}

std::string detail::DemangledName(const std::type_info& type)
{
    const char* mangled = type.name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below once the text is
    // copied. On failure the mangled name is used, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : mangled;
    std::free(demangled);
    return name;
}

std::string Component::TypeName() const
{
    return detail::DemangledName(typeid(*this));
}

void Component::ReadProperties(const PropertyReader&) {}

std::unique_ptr<Component> Component::Clone() const
{
    return nullptr;
}

void Component::RemapReferences(const CloneMap&) {}

const NamedCallTable* Component::NamedCalls() const
{
    return nullptr;
}

bool Component::CallNamed(std::string_view name, const CallArg& arg)
{
    const NamedCallTable* table = NamedCalls();
    const NamedCallEntry* entry = table != nullptr ? table->Find(name) : nullptr;
    if (entry == nullptr)
        return false;
    Routine routine;
    EntryOutcome outcome = RunEntry(*this, *entry, arg, routine);
    if (outcome == EntryOutcome::WrongArgument)
        return false;
    // An operation that returns no routine, or an empty handle, has finished its work by now and
    // still counts as called.
    if (outcome == EntryOutcome::Ran && entry->returnsRoutine && routine.IsValid())
    {
        // A name the routine already carries is kept; StartRoutineNamed overwrites it instead, so
        // that StopRoutine(name) finds the routine by the operation's name.
        if (routine._state->name.empty())
            routine._state->name = entry->name;
        StartRoutine(routine);
    }
    return true;
}

Routine Component::StartRoutine(Routine routine)
{
    return Runtime::Instance().StartRoutine(*this, std::move(routine));
}

Routine Component::StartRoutineNamed(std::string_view name, const CallArg& arg)
{
    const NamedCallTable* table = NamedCalls();
    const NamedCallEntry* entry = table != nullptr ? table->Find(name) : nullptr;
    if (entry == nullptr || !entry->returnsRoutine)
    {
        Logger::Write(LogLevel::Debug,
                      "[Routine] " + TypeName() + " declares no routine '" + std::string(name) + "'");
        return {};
    }
    Routine routine;
    if (RunEntry(*this, *entry, arg, routine) != EntryOutcome::Ran || !routine.IsValid())
        return {};
    routine._state->name = entry->name;
    return StartRoutine(std::move(routine));
}

void Component::StopRoutine(const Routine& routine)
{
    // An empty handle, or a routine hosted by another component, is ignored.
    if (routine._state && routine._state->host.Get() == this)
        Runtime::Instance().StopRoutine(*routine._state);
}

void Component::StopRoutine(std::string_view name)
{
    // Iterates over a copy, so stopping a routine may change _routines without upsetting the loop;
    // the shared pointers keep each state alive meanwhile. The host is tested at each step because
    // an earlier stop may have affected a later entry.
    auto routines = _routines;
    for (auto& state : routines)
    {
        if (state->name == name && state->host.Get() == this)
            Runtime::Instance().StopRoutine(*state);
    }
}

void Component::StopAllRoutines()
{
    Runtime::Instance().StopRoutinesOf(*this);
}

TimedCallId Component::Invoke(std::function<void()> call, double delaySeconds)
{
    if (!call || IsTearingDown())
        return 0;
    // The empty name marks a callback entry, which the by-name overloads of CancelInvoke and
    // IsInvoking never match.
    return Runtime::Instance().AddTimedCall(*this, {}, std::move(call), delaySeconds, 0.0, false);
}

TimedCallId Component::InvokeRepeating(std::function<void()> call, double delaySeconds,
                                       double intervalSeconds)
{
    if (!call || IsTearingDown())
        return 0;
    if (intervalSeconds <= 0.0)
    {
        Logger::Write(LogLevel::Error,
                      "[Component] InvokeRepeating on " + TypeName() + " needs an interval above 0");
        return 0;
    }
    return Runtime::Instance().AddTimedCall(*this, {}, std::move(call), delaySeconds, intervalSeconds, true);
}

TimedCallId Component::InvokeRepeatingNow(std::function<void()> call, double intervalSeconds)
{
    // Scheduling comes before the first run, so an empty callback or a bad interval returns 0
    // without running anything, and a CancelInvoke() made inside that run already finds the entry.
    // The callback is passed as a copy because it is called again below.
    TimedCallId id = InvokeRepeating(call, intervalSeconds, intervalSeconds);
    if (id == 0)
        return 0;
    try
    {
        call();
    }
    catch (const std::exception& e)
    {
        // A throw in the first run is only logged; the repeats stay scheduled and the id is still
        // returned.
        Runtime::Instance().LogHookException(*this, "timed call", e.what());
    }
    catch (...)
    {
        Runtime::Instance().LogHookException(*this, "timed call", "unknown exception");
    }
    return id;
}

bool Component::ScheduleNamedTimedCall(std::string_view name, double delay, double interval, bool repeating)
{
    const NamedCallTable* table = NamedCalls();
    const NamedCallEntry* entry = table != nullptr ? table->Find(name) : nullptr;
    // Timed calls carry no argument, so an operation that needs one is turned down now and not at
    // each firing.
    if (entry == nullptr || entry->argKind != CallArgKind::None)
    {
        Logger::Write(LogLevel::Debug, "[Component] " + TypeName() + " declares no operation '" +
                                           std::string(name) + "' without argument");
        return false;
    }
    if (IsTearingDown())
        return false;
    // The interval counts only for repeating calls; InvokeNamed passes 0.0 and gets through.
    if (repeating && interval <= 0.0)
    {
        Logger::Write(LogLevel::Error,
                      "[Component] InvokeRepeatingNamed on " + TypeName() + " needs an interval above 0");
        return false;
    }
    // The callback holds a Ref and its own copy of the name: the component may be gone when it
    // fires, and the characters behind the string_view may be too.
    Ref<Component> self(this);
    std::string callName(name);
    Runtime::Instance().AddTimedCall(
        *this, callName,
        [self, callName]
        {
            if (Component* component = self.Get())
                component->CallNamed(callName);
        },
        delay, interval, repeating);
    return true;
}

bool Component::InvokeNamed(std::string_view name, double delaySeconds)
{
    return ScheduleNamedTimedCall(name, delaySeconds, 0.0, false);
}

bool Component::InvokeRepeatingNamed(std::string_view name, double delaySeconds, double intervalSeconds)
{
    return ScheduleNamedTimedCall(name, delaySeconds, intervalSeconds, true);
}

void Component::CancelInvoke()
{
    // Entries are marked, not erased, so this can be called from inside a timed call without
    // shifting the list. Callback and named entries are both cancelled.
    for (auto& timed : Runtime::Instance()._timedCalls)
    {
        if (timed.target.Get() == this)
            timed.cancelled = true;
    }
}

void Component::CancelInvoke(std::string_view name)
{
    for (auto& timed : Runtime::Instance()._timedCalls)
    {
        if (timed.target.Get() == this && !timed.name.empty() && timed.name == name)
            timed.cancelled = true;
    }
}

void Component::CancelInvoke(TimedCallId id)
{
    for (auto& timed : Runtime::Instance()._timedCalls)
    {
        // The target is compared as well, so an id belonging to another component cancels nothing.
        if (timed.id == id && timed.target.Get() == this)
            timed.cancelled = true;
    }
}

bool Component::IsInvoking() const
{
    for (const auto& timed : Runtime::Instance()._timedCalls)
    {
        // A cancelled entry can still be in the list, so the flag has to be tested too.
        if (!timed.cancelled && timed.target.Get() == this)
            return true;
    }
    return false;
}

bool Component::IsInvoking(std::string_view name) const
{
    for (const auto& timed : Runtime::Instance()._timedCalls)
    {
        if (!timed.cancelled && timed.target.Get() == this && !timed.name.empty() && timed.name == name)
            return true;
    }
    return false;
}

bool Component::IsInvoking(TimedCallId id) const
{
    for (const auto& timed : Runtime::Instance()._timedCalls)
    {
        if (!timed.cancelled && timed.id == id && timed.target.Get() == this)
            return true;
    }
    return false;
}

} // namespace engine

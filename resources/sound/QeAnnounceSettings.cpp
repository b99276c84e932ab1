/*
 * Keeps the settings in one function-local static, built on first use; the reference from Get
 * shows later Configure and Reset calls.
 */
#include "resources/sound/QeAnnounceSettings.h"

namespace
{
QeAnnounceSettings& Current()
{
    static QeAnnounceSettings settings;
    return settings;
}
} // namespace

const QeAnnounceSettings& QeAnnounceSettings::Get()
{
    return Current();
}

void QeAnnounceSettings::Configure(QeAnnounceSettings settings)
{
    Current() = std::move(settings);
}

void QeAnnounceSettings::Reset()
{
    Current() = QeAnnounceSettings{};
}

/*
 * Keeps the single build identity, which has the struct's defaults until Set replaces it whole.
 */
#include "core/QeBuildIdentity.h"

namespace
{
QeBuildIdentity& Slot()
{
    static QeBuildIdentity identity;
    return identity;
}
} // namespace

const QeBuildIdentity& QeBuildIdentity::Current()
{
    return Slot();
}

void QeBuildIdentity::Set(const QeBuildIdentity& identity)
{
    Slot() = identity;
}

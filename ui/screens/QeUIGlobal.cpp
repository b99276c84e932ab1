#include "ui/screens/QeUIGlobal.h"

// Defined here so that the class's virtual table lives in one translation unit.
QeUIGlobal::~QeUIGlobal() = default;

#pragma once

#include "net/api/AuthProvider.h"

// The partner sign-in bridge. It records the provider of the sign-in it completed; the session
// header carries it. Main thread only.
class QeAuthTokenAcquirer_Halvane_Handler
{
public:
    static inline AuthProvider p_authProvider = AuthProvider::NONE;
};

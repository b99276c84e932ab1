#pragma once

#include <string>

// The key texts of the two local encrypted stores. They are part of the stored formats: every build
// that must read existing preferences or files uses the same texts, and a different text makes what
// was stored unreadable. The defaults are the texts the stores have always used; a build sets its own
// with Configure at start-up, before the first store is opened. The texts are secrets: nothing may log
// or show them.
struct LocalStoreKeys
{
    // The passphrase whose MD5 digest is the Triple DES key of the encrypted preference store.
    std::string preferencePassphrase = "QuarveTipsol";
    // The key string from which the AES key and IV of the encrypted files are derived.
    std::string fileKey = "qornitvel$%^";

    // What the stores use now. Any thread.
    static LocalStoreKeys Current();
    // Replaces the texts for every later store operation. Any thread.
    static void Configure(LocalStoreKeys keys);
};

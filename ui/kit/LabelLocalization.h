#pragma once

// Connects the toolkit's labels to the text tables: a label text "#key" is replaced, when the
// label is enabled, by LocalizationDB::Label(key) (a missing key is logged there and shows the
// key), and labels take LocalizationDB::AppLanguageFont() unless a font was forced on them.
// Installed once at boot; the hooks read the tables each time, so a change of language reaches
// every label on its next enable. Main thread only.
void InstallLabelLocalization();

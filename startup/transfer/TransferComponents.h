#pragma once

// Registers the component kinds of the version check step and its account-transfer popup (the
// popup's root, its eight pages and the account row). Registering twice changes nothing.
void RegisterVersionCheckComponents();

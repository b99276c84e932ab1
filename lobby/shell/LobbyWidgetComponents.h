#pragma once

// Registers the lobby's small widgets (buff strip, tab marker, account-link button, tip box, vote
// icon, daily-mission marks, guide button, shade, background marker) with the component factory.
// Safe to call more than once.
void RegisterLobbyWidgetComponents();

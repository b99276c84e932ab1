#pragma once

// Registers the ready rooms' component kinds: the list's panel, sub-view and row, and the big
// popup's ready-room, prize, text and live-room setting views. Safe to call more than once.
void RegisterBroadcastComponents();

#pragma once

// The observer's answers to what the match asks of the watching floor (match/WatchSeams.h): its
// session, its action-log poll, its scene's screens and the broadcast ready room's progress.
// Installed when the client library loads, so that every program linking it (the client, the
// test programs, the benchmarks) watches as one; the observer's component registration installs
// them again, after a test put the defaults back. Main thread only.
void InstallWatchAnswers();

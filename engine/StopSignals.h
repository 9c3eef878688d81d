#pragma once
// SIGINT and SIGTERM (Ctrl-C, a CI timeout, a test harness) end the game the way a
// closed window does: the loop sees the request at the next frame and quits
// normally, saving what a close saves.
namespace eng {

void InstallStopSignals();
bool StopSignalled();

}  // namespace eng

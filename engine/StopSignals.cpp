#include "engine/StopSignals.h"

#include <csignal>

namespace eng {

namespace {
// The one thing a signal handler may safely touch.
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void OnStopSignal(int) { stopRequested = 1; }
}  // namespace

void InstallStopSignals() {
  // Installed before SDL starts, which then leaves these two signals to us.
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

bool StopSignalled() { return stopRequested != 0; }

}  // namespace eng

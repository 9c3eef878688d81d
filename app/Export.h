#pragma once
// `crayon-corner --export DIR`: every painted picture and every tracing as a PNG
// file in DIR, read from the data folder without changing it; one summary line.
#include "engine/App.h"

int RunExport(const eng::AppOptions& options, eng::Log& log);

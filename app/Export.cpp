#include "app/Export.h"

#include <cstdio>

int RunExport(const eng::AppOptions& options, eng::Log& log) {
  std::fprintf(stderr, "crayon-corner: --export is not ready\n");
  return 2;
}

// The runtime record and the window-opening settings.
#include "runtime/core/graph_context.h"

// Allocated before main; never freed, since the UI thread may use it until the process ends.
GraphContext* const zorcontext = new GraphContext{};

OpenSettings opensettings;

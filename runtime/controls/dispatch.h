// Hands the queued keyboard and mouse messages to the control tree, each entry once.
#pragma once

#include "runtime/input/event_queue.h"

// The per-entry callback of EventQueue::forEach: marks the entry and, the first time, routes
// it to the root control.
void dispatchtocontrols(QueuedMessage* entry);

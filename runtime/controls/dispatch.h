// Hands the queued keyboard and mouse messages to the control tree, each entry once.
#pragma once

#include "runtime/controls/control_base.h"
#include "runtime/core/graph_context.h"
#include "runtime/input/event_queue.h"

// Dispatches every pending key entry, then every pending mouse entry, then runs the root's
// update pass.
void flushcontrolevents(GraphContext& context, zor::zorControlBase*& rootSlot);

// The per-entry callback of EventQueue::forEach: marks the entry and, the first time, routes
// it to the root control.
void dispatchtocontrols(QueuedMessage* entry);

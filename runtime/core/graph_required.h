// The refusal of an operation that needs the graph window, called before initgraph made it.
#pragma once

// Returns once initgraph has built the window and its queues. Before that, names the
// operation in a fatal error message and ends the process with code -11, as an image built
// before initgraph does: the call has no window to work on, and a program that makes it has
// its start-up in the wrong order.
void requiregraph(const wchar_t* operation);

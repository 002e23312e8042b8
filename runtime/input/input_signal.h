// Wakes the user thread's waits at once when something they look at changes on the UI thread
// (a key queued, the window closed, a close requested, a repaint due), so they need not poll
// every millisecond to react quickly.
#pragma once

// Any thread: something a key wait looks at has changed.
void signalinput();
// User thread: waits up to timeout_ms, less when signalled.
void waitforinput(int timeout_ms);

// How long an idle key wait sleeps between looks when nothing signals it. Everything that
// changes a wait's outcome signals, so this only bounds the cost of a missed signal.
constexpr int kIdleLookMs = 100;

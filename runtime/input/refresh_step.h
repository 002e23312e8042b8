// The refresh step of the key waits: when something was drawn, let the controls draw,
// present, and hand them the queued input.
#pragma once

void refreshstep();

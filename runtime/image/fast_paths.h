// The switch between the fast pixel paths and the plain reference loops: ZOR_DISABLE_FAST=1 in
// the environment turns the fast paths off; tests flip it in-process.
#pragma once

bool fastpathsenabled();
void setfastpathsenabled(bool enabled);

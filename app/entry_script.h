// The demo's fixed script, kept apart from main so that tests can run it as shipped.
#pragma once

int runentryscript();

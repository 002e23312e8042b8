// The demo program: runs the entry script; arguments are not used.
#include "app/entry_script.h"

int main(int, char**, char**) { return runentryscript(); }

// The one record of the text stack's work counts.
#include "host/gdi/text/text_counters.h"

namespace host::gdi::text {

TextCounters& text_counters() {
    static auto* counters = new TextCounters();
    return *counters;
}

}  // namespace host::gdi::text

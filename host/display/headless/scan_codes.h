// The keyboard scan codes that go with virtual keys, for keys injected by the test API.
#pragma once

namespace host {

// The set-1 scan code of a US keyboard for the key, or 0 for keys without one here.
int scan_code_for(int virtual_key);

}  // namespace host

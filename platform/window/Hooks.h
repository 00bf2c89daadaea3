// The thread's hook chains (WH_CBT, WH_GETMESSAGE).
#pragma once

#include <platform/User.h>

namespace kel {

// Non-zero when a CBT hook vetoes the action.
LRESULT RunCbtHooks(int code, WPARAM wParam, LPARAM lParam);
void RunGetMessageHooks(MSG* msg, UINT removeFlags);

}  // namespace kel

// The module's string table.
#pragma once

namespace kel::res {

// The string with that ID, or NULL when the table has none.
const char* LookupString(unsigned nID);

}  // namespace kel::res

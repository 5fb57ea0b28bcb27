// The message-driven base object.
#include "bots/KC_BASE.h"

#include <cstdlib>

namespace KOR {

KC_BASE::~KC_BASE() {
    std::free(ownedData);
}

void KC_BASE::fSetKind(const char* kindName) {
    name = kindName;
    sortKey = BOT_SORT_KEY;
    visible = 0;
}

} // namespace KOR

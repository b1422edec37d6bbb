// The state of the collection search.
#pragma once

#include <cstdint>

extern char search_string[120];

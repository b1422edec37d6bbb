#include "collection/search.h"

char search_string[120];

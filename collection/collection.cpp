// Making a collection's object.
#include "collection/collection.h"

#include <new>

// calloc leaves the pages of the table to the system, which zeroes them when first used, so an
// unused table costs neither time nor memory.
Collection::Collection()
    : index(static_cast<std::int32_t*>(std::calloc(kIndexCapacity, sizeof(std::int32_t)))) {
    if (!index) {
        throw std::bad_alloc();
    }
}

Collection::~Collection() = default;

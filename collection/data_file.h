// Opening the poem data file for a scan of the whole collection.
#pragma once

#include "collection/block_reader.h"

// Opens "<data_filename>.dat"; when it cannot be opened, shows "Poetry data file %s not
// found\n" with the composed name and returns false.
bool OpenDataFileForScan(BlockReader& reader);

// The program's collection as the user meets it: each operation calls the collection and shows
// the messages it reports, in their order, in the program's boxes.
#pragma once

#include "collection/collection.h"
#include "collection/report.h"

#include <cstdint>
#include <string>

// The collection the program shows.
extern Collection collection;

// Shows each message in an error or a notice box, in order.
void ShowReports(const Reports& reports);

// Chooses the collection's files from a folder or a data file; false after a message when the
// names would not fit.
bool SetCollectionPath(const std::string& path);

// Sets the base names and loads or builds the index.
void InitPoetry();

// Loads the index or, failing that, says so and compiles it; sets index_ok.
void TryLoadIndex();

// The same for another collection than the program's, opened beside it.
void TryLoadIndex(Collection& target);

// Compiles the index anew when its data file changed under the running program; true then.
bool RefreshIndex();

// Reads "<file_name>.idx" into the index (see Collection::LoadIndex).
int LoadIndex(const char* file_name);

// Scans the data file for poem starts and writes the index file; 1 on success.
int Compile();

// A random entry number from 0 to nitems - 1, or -1 after "No such poem!".
int GetIndex();

// Loads the poem at position (or, when negative, at entry index_ptr) into poem_buffer; the
// window that loads it shows it from its first page, whether or not it loads.
int LoadPoem(const char* file_name, std::int32_t position);

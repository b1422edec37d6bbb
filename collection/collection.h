// The poem collection: the index of poem offsets, the poem buffer and the operations that fill
// them from the data and index files in the current directory.
#pragma once

#include <cstdint>
#include <string>

// Entries the index table holds; a collection with more poems uses the first ones.
constexpr std::int32_t kIndexCapacity = 1000000;

// Size of the poem buffer: the text, two bytes for every line end, and its NUL.
constexpr int kPoemBufferSize = 3000;

// Size of the base names and of every file name composed from them; a composed name that does
// not fit counts as one that cannot be opened.
constexpr int kFileNameSize = 100;

// The base name of the collection's files that InitPoetry sets: "versola", or the folder or
// data file named on the command line.
extern char collection_name[kFileNameSize];

extern char data_filename[kFileNameSize];
extern char index_filename[kFileNameSize];
extern std::int32_t nitems;
extern int index_ok;

// The table of poem offsets. It lives in a namespace of its own because the C library's
// <strings.h>, which <cstring> brings in, declares a function index() at global scope.
namespace poetry {
extern std::int32_t index[kIndexCapacity];
}

extern char poem_buffer[kPoemBufferSize];
extern int index_ptr;

// Makes the base name of the collection's files from a folder ("<folder>/versola") or a data
// file (its name without ".dat"); false, after a message, when the file names would not fit.
bool SetCollectionPath(const std::string& path);

// Sets the base names and loads or builds the index.
void InitPoetry();

// Loads the index or, failing that, compiles it; sets index_ok.
void TryLoadIndex();

// What LoadIndex gives for an index file that is visibly cut short.
constexpr int kIndexCutShort = -1;

// Reads "<file_name>.idx" into the index; 1 when the file was read, 0 when it cannot be opened,
// kIndexCutShort when it ends before the entries its count announces (or amid its last line).
int LoadIndex(const char* file_name);

// Scans the data file for poem starts and writes the index file; 1 on success.
int Compile();

// Seeds the random choice of poems from the current time.
void randomize();

// A random entry number from 0 to nitems - 1, or -1 after "No such poem!".
int GetIndex();

// Loads the poem at position (or, when negative, at entry index_ptr) into poem_buffer.
int LoadPoem(const char* file_name, std::int32_t position);

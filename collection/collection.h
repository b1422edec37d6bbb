// The poem collection: one object owns the names of a collection's data and index files, the
// index of poem offsets, the poem buffer and the search state, and its operations fill them
// from the files. It opens no window: each operation returns what happened, with the messages
// the user is to be shown, and the program shows them.
#pragma once

#include "collection/block_reader.h"
#include "collection/index_lines.h"
#include "collection/report.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

// Entries the index table holds; a collection with more poems uses the first ones.
constexpr std::int32_t kIndexCapacity = 1000000;

// Size of the poem buffer: the text, two bytes for every line end, and its NUL.
constexpr int kPoemBufferSize = 3000;

// Size of the base names and of every file name composed from them; a composed name that does
// not fit counts as one that cannot be opened.
constexpr int kFileNameSize = 100;

// Size of the search string's buffer.
constexpr int kSearchStringSize = 120;

// What LoadIndex gives for an index file that is visibly cut short.
constexpr int kIndexCutShort = -1;

class Collection {
  public:
    // An empty collection named "versola", with a zeroed table made on demand by the system (a
    // table the size of the index would be too large for a stack).
    Collection();
    ~Collection();
    Collection(const Collection&) = delete;
    Collection& operator=(const Collection&) = delete;

    // A collection moves whole, table and all, so that one opened beside the program's can take
    // its place.
    Collection(Collection&&) = default;
    Collection& operator=(Collection&&) = default;

    // Makes the base name of the collection's files from a folder ("<folder>/versola") or a
    // data file (its name without ".dat"); false, with the message, when the file names would
    // not fit.
    Outcome<bool> SetCollectionPath(const std::string& path);

    // Fixes the base names of the data and index files from collection_name.
    void SetFileNames();

    // Reads "<file_name>.idx" into the index; 1 when the file was read, 0 when it cannot be
    // opened, kIndexCutShort when it ends before the entries its count announces (or amid its
    // last line).
    Outcome<int> LoadIndex(const char* file_name);

    // Reads of "<file_name>.idx" only its count, with LoadIndex's results, when the file is laid
    // out as Compile writes it: its entries are then read one by one as they are needed
    // (Entry), from the file kept open. Any other file is read whole by LoadIndex. So a
    // start-up reads of the index what its first poem needs, whatever the collection's size.
    Outcome<int> OpenIndex(const char* file_name);

    // Entry k of the index (k from 0, below kIndexCapacity): the table's or, while the index
    // file opened by OpenIndex is kept, the file's own line. When that file is no longer as it
    // was opened, or the line holds no number, the file is read whole into the table first, as
    // LoadIndex reads it.
    std::int32_t Entry(std::int32_t k);

    // Closes the index file kept open by OpenIndex, and the data file kept by the search.
    void CloseKeptFiles();

    // Scans the data file for poem starts and writes the index file; 1 on success.
    Outcome<int> Compile();

    // Seeds the random choice of poems from the current time.
    void randomize();

    // A random entry number from 0 to nitems - 1, or -1 with "No such poem!".
    Outcome<int> GetIndex();

    // Loads the poem at position (or, when negative, at entry index_ptr) into poem_buffer.
    Outcome<int> LoadPoem(const char* file_name, std::int32_t position);

    // One step of the search for search_string: from the top (a fresh search) or on from the
    // last match (same_search). The start of the poem holding the next match, -1 when there is
    // none, 0 (with the message) when the data file cannot be opened.
    Outcome<std::int32_t> DoSearch();

    // The base name of the collection's files: "versola", or the folder or data file named on
    // the command line.
    char collection_name[kFileNameSize] = "versola";

    char data_filename[kFileNameSize] = {};
    char index_filename[kFileNameSize] = {};
    std::int32_t nitems = 0;
    int index_ok = 0;

    // The table of poem offsets, kIndexCapacity entries.
    struct FreeTable {
        void operator()(std::int32_t* table) const { std::free(table); }
    };
    std::unique_ptr<std::int32_t[], FreeTable> index;

    char poem_buffer[kPoemBufferSize] = {};
    int index_ptr = -1;

    // The search state: the string, whether the next scan goes on from the last match, whether
    // the Search dialog was ended with Ok, and where the last scan stopped.
    char search_string[kSearchStringSize] = {};
    std::int16_t same_search = 0;
    std::int16_t search_ok = 0;
    std::int32_t last_find = -1;
    std::int32_t last_poem_start = 0;

  private:
    // Reports, when the table is full, that the rest of the poems are left out.
    void ReportIndexFull(Reports& reports) const;

    // Opens "<data_filename>.dat" for a scan; false, with the message, when it cannot be opened.
    bool OpenDataFileForScan(BlockReader& reader, Reports& reports) const;

    // The data file for a step of the search: the one the last step read, with its last block,
    // when it is still the file under the data file's name, unchanged; else opened anew. Null,
    // with the message, when it cannot be opened.
    BlockReader* DataFileForSearch(Reports& reports);

    // The kept index file read whole into the table, and closed.
    void ReadKeptIndexFile();

    // The index file OpenIndex keeps while the table is not read; null otherwise.
    std::unique_ptr<IndexLines> index_lines_;

    // The data file the search keeps open between its steps, as it was when opened; null
    // when none is kept.
    std::unique_ptr<BlockReader> search_file_;
    struct stat search_file_state_ = {};
    bool search_file_kept_ = false; // the file's state can show a change: it may be kept

    // The generator of the random choice; its range covers every entry of the table.
    std::mt19937 generator;
};

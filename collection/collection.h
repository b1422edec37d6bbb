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

// What LoadPoem gives when the index entry it was to load is no poem start of the data file:
// the index belongs to another state of the data file.
constexpr int kIndexStale = -2;

// What the search for an index at start-up found.
enum class IndexFound {
    Fresh,    // an index that belongs to the data file as it is, loaded
    Missing,  // none that can be opened
    CutShort, // one that is visibly cut short
    Stale,    // only one older than the data file
};

// What identifies a state of a file: its device, inode, size and time of last change.
struct FileStamp {
    unsigned long long device = 0, inode = 0;
    long long size = -1, modified_ns = 0;
    bool operator==(const FileStamp&) const = default;
};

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

    // Chooses the collection's files from a folder (its versola.dat) or a data file: their
    // names and, for a path too long for the names, the folder to enter (collection_folder);
    // false, with the message, when a name would not fit the file name buffers.
    Outcome<bool> SetCollectionPath(const std::string& path);

    // Fixes the base names of the data and index files from collection_name, and the name of
    // the index kept in the user's cache for a data file whose folder cannot be written.
    void SetFileNames();

    // Composes the data file's name ("<data_filename>.dat", or data_filename itself for a data
    // file named with another ending) into buf; false when it does not fit.
    bool DataFileName(char (&buf)[kFileNameSize]) const;

    // The data file's name as SetCollectionPath chose it (from the folder it entered, if any).
    std::string ChosenDataFile() const { return std::string(collection_name) + data_extension; }

    // Loads the index that belongs to the data file as it is now: the one beside it, else the
    // one in the user's cache; an index older than the data file is not taken. The table-full
    // message with it.
    Outcome<IndexFound> FindIndex();

    // Whether the data file differs from the one the index was loaded or compiled for (it was
    // edited, replaced or removed and made again); false while it is missing.
    bool DataChanged() const;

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

    // Scans the data file for poem starts and writes the index file beside it or, where that
    // cannot be written, in the user's cache; where neither can, keeps the index for the run and
    // says so once. 1 when the index is there for use.
    Outcome<int> Compile();

    // Seeds the random choice of poems from the current time.
    void randomize();

    // A random entry number from 0 to nitems - 1, or -1 with "No such poem!".
    Outcome<int> GetIndex();

    // Loads the poem at position (or, when negative, at entry index_ptr) into poem_buffer. An
    // entry of an index that was read from a file is first checked to be a poem start of the
    // data file: kIndexStale, with nothing loaded, when it is not.
    Outcome<int> LoadPoem(const char* file_name, std::int32_t position);

    // One step of the search for search_string: from the top (a fresh search) or on from the
    // last match (same_search). The start of the poem holding the next match, -1 when there is
    // none, 0 (with the message) when the data file cannot be opened.
    Outcome<std::int32_t> DoSearch();

    // The base name of the collection's files: "versola", or the data file named on the
    // command line, relative to collection_folder; the data file's name ends in
    // data_extension, ".dat" or nothing.
    char collection_name[kFileNameSize] = "versola";
    char data_extension[5] = ".dat";

    // The folder that holds the collection, for the program to enter when the whole path is too
    // long for collection_name; empty when collection_name holds the whole path.
    std::string collection_folder;

    // The base name of the index in the user's cache, empty when it does not fit.
    char cache_index_filename[kFileNameSize] = {};

    // The data file as the index in the table was made or found fresh for, and whether its
    // entries are known to be poem starts of it (compiled from it in this run).
    FileStamp index_data;
    bool entries_checked = false;

    // Whether the user was told that the index cannot be saved anywhere.
    bool told_unsaved = false;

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
    // Takes the index just read for the data file as it is now; the count held to the table.
    Outcome<int> IndexTaken();

    // Reports, when the table is full, that the rest of the poems are left out.
    void ReportIndexFull(Reports& reports) const;

    // Reports that the data file goes on past the 2 GiB that positions reach.
    void ReportDataCut(Reports& reports) const;

    // Writes the table to the index file beside the data file, else to the one in the cache;
    // false when neither can be written.
    bool WriteIndex();

    // The data file's stamp now; size -1 when it cannot be read.
    FileStamp DataStamp() const;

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

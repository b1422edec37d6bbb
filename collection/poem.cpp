// Choosing a poem at random from the index and loading its text into the poem buffer.
#include "collection/collection.h"
#include "collection/index_freshness.h"
#include "collection/text_reader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

namespace {

// Ends the poem buffer (kPoemBufferSize bytes) after a poem that did not fit, so that the display
// and the clipboard copy stop inside it: the lines that fit whole stay, each ended by CR LF, and a
// NUL follows them. When not even the first line fits, its first 2999 bytes stay (2998 when the
// last would be the CR of its line end).
void EndCutPoem(char* poem_buffer) {
    int end = kPoemBufferSize - 1;
    while (end > 0 && poem_buffer[end - 1] != '\n') {
        --end;
    }
    if (end == 0) {
        end = kPoemBufferSize - 1;
        if (poem_buffer[end - 1] == '\r') {
            --end;
        }
    }
    poem_buffer[end] = '\0';
}

// Where the bytes that a poem's copy treats apart come next in a run of the file: a CR, which
// is dropped, an LF, stored as CR LF, and the separator '#', which ends the poem. Each is found
// by the library's scan and searched for again only once it is passed, so that a run is
// scanned about once for each of them.
class SpecialBytes {
  public:
    explicit SpecialBytes(std::string_view run) : run_(run) {
        for (std::size_t k = 0; k < kCount; ++k) {
            next_[k] = Find(k, 0);
        }
    }

    // The offset of the first of them at or after `from`, or the run's length.
    std::size_t From(std::size_t from) {
        std::size_t first = run_.size();
        for (std::size_t k = 0; k < kCount; ++k) {
            if (next_[k] < from) {
                next_[k] = Find(k, from);
            }
            first = std::min(first, next_[k]);
        }
        return first;
    }

  private:
    static constexpr std::size_t kCount = 3;
    static constexpr char kBytes[kCount] = {'\r', '\n', '#'};

    // The offset of the first byte kBytes[k] at or after `from`, or the run's length.
    std::size_t Find(std::size_t k, std::size_t from) const {
        const void* hit = std::memchr(run_.data() + from, kBytes[k], run_.size() - from);
        return hit != nullptr
                   ? static_cast<std::size_t>(static_cast<const char*>(hit) - run_.data())
                   : run_.size();
    }

    std::string_view run_;
    std::size_t next_[kCount];
};

// Copies a run of the file into the poem buffer (kPoemBufferSize bytes) from *stored on, as far as
// it goes, the buffer has room or the separator comes; sets *ended once the separator is stored.
// Returns the number of bytes of the run used.
std::size_t CopyRun(std::string_view run, char* poem_buffer, int* stored, bool* ended) {
    SpecialBytes special(run);
    std::size_t at = 0;
    while (at < run.size() && *stored < kPoemBufferSize) {
        const std::size_t room = static_cast<std::size_t>(kPoemBufferSize - *stored);
        const std::size_t plain = std::min(special.From(at), at + room) - at;
        std::memcpy(poem_buffer + *stored, run.data() + at, plain);
        *stored += static_cast<int>(plain);
        at += plain;
        if (at == run.size() || *stored == kPoemBufferSize) {
            break;
        }
        const char ch = run[at++];
        if (ch == '\r') {
            continue;
        }
        if (ch == '\n') {
            poem_buffer[(*stored)++] = '\r';
            if (*stored == kPoemBufferSize) {
                break;
            }
            poem_buffer[(*stored)++] = '\n';
            continue;
        }
        poem_buffer[(*stored)++] = '#';
        *ended = true;
        break;
    }
    return at;
}

} // namespace

// Seeds the generator from the current time, to the nanosecond, once at start-up.
void Collection::randomize() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    generator.seed(static_cast<std::mt19937::result_type>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

// Draws an entry number with every entry equally likely.
Outcome<int> Collection::GetIndex() {
    if (nitems <= 0) {
        return {-1, {ErrorReport("No such poem!")}};
    }
    std::uniform_int_distribution<std::int32_t> draw(0, nitems - 1);
    return {draw(generator), {}};
}

// Copies the poem from its start up to its separator or the end of the text into the buffer,
// storing each line feed as CR LF, and ends it with a NUL. A start position outside the file
// (a negative one, or an index_ptr outside the table) gives an empty poem. A poem too long for
// the buffer is reported and cut after its last whole line.
Outcome<int> Collection::LoadPoem(const char* file_name, std::int32_t position) {
    char buf[kFileNameSize];
    TextReader reader;
    if (std::snprintf(buf, sizeof buf, "%s%s", file_name, data_extension) >= kFileNameSize ||
        !reader.Open(buf)) {
        return {0, {ErrorReport(std::string("Data file ") + buf + " not found.")}};
    }
    std::int32_t data = -1;
    if (position >= 0) {
        data = position;
    } else if (index_ptr >= 0 && index_ptr < kIndexCapacity) {
        data = Entry(index_ptr);
        if (!entries_checked && !IsPoemStart(buf, data)) {
            return {kIndexStale, {}};
        }
    }
    reader.Seek(data);
    int stored = 0;
    bool ended = false; // the separator or the end of the text is stored
    while (stored < kPoemBufferSize && !ended) {
        const std::string_view run = reader.Available();
        if (run.empty()) {
            poem_buffer[stored++] = static_cast<char>(EOF);
            break;
        }
        const std::size_t used = CopyRun(run, poem_buffer, &stored, &ended);
        reader.Skip(used);
    }
    reader.Close();
    if (stored == kPoemBufferSize) {
        EndCutPoem(poem_buffer);
        return {0, {ErrorReport("Poetry buffer exceeded.")}};
    }
    poem_buffer[stored - 1] = '\0';
    return {1, {}};
}

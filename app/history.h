// The poems shown in this run, as their positions in the data file, so that the user can go
// back to a poem shown before and forward again.
#pragma once

#include <array>
#include <cstdint>

class History {
  public:
    // How many poems it keeps: the most recent ones.
    static constexpr int kCapacity = 1000;

    // A poem shown anew (a random one, a search's match) becomes the one on show. It follows
    // the poem that was on show; the poems that had been gone back past are dropped, and when
    // the history is full its oldest poem is dropped. A negative position (a damaged index
    // entry) names no poem of the file and is not kept.
    void Add(std::int32_t position);

    // Steps back to the poem shown before the one on show and returns its position; -1, and
    // no step, when there is none.
    std::int32_t Back();

    // Steps forward to the poem shown after the one on show, which was reached by going back,
    // and returns its position; -1, and no step, at the history's end.
    std::int32_t Forward();

    // Whether a step forward is possible: the poem on show was reached by going back.
    bool CanGoForward() const { return shown_ + 1 < count_; }

    // Forgets every poem, as when another collection is opened.
    void Clear();

    // How many poems it holds, and the position of the k-th from the oldest (0 to Count() - 1).
    int Count() const { return count_; }
    std::int32_t At(int k) const { return positions_[(first_ + k) % kCapacity]; }

    // Which of them is on show: 0 for the oldest; -1 while it holds none.
    int Shown() const { return shown_; }

  private:
    std::array<std::int32_t, kCapacity> positions_{}; // a ring, the oldest at first_
    int first_ = 0;
    int count_ = 0;
    int shown_ = -1;
};

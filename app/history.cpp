// The history of the poems shown: a ring of the last positions, with the one on show marked.
#include "app/history.h"

void History::Add(std::int32_t position) {
    if (position < 0)
        return;
    count_ = shown_ + 1;
    if (count_ == kCapacity) {
        first_ = (first_ + 1) % kCapacity;
        --count_;
    }
    positions_[(first_ + count_) % kCapacity] = position;
    shown_ = count_;
    ++count_;
}

std::int32_t History::Back() {
    if (shown_ <= 0)
        return -1;
    --shown_;
    return At(shown_);
}

std::int32_t History::Forward() {
    if (!CanGoForward())
        return -1;
    ++shown_;
    return At(shown_);
}

void History::Clear() {
    first_ = 0;
    count_ = 0;
    shown_ = -1;
}

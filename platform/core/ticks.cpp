// The time since the layer started, in milliseconds: GetTickCount, and its testing seam.
#include "platform/testing.h"

#include <chrono>
#include <utility>

namespace win16 {
namespace {

testing::TickSource tick_source;

} // namespace

void testing::SetTickSource(TickSource source) {
    tick_source = std::move(source);
}

} // namespace win16

// Milliseconds since the first call, from a steady clock; wraps after about 49 days.
DWORD GetTickCount() {
    if (win16::tick_source)
        return win16::tick_source();
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - start)
                                  .count());
}

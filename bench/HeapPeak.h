#pragma once
// The most heap a stretch of a benchmark held beyond what was held when it
// began. Every allocation of the process passes a counter while a
// measurement runs: all threads, and C as well as C++ (the codecs allocate
// with malloc), so the figure is the work's own, not the process size.
// One measurement at a time.

#include <cstddef>

namespace heappeak {

class Measurement {
public:
    Measurement();
    ~Measurement();
    Measurement(const Measurement&) = delete;
    Measurement& operator=(const Measurement&) = delete;

    // The highest net growth since the start, in bytes (0 when the work
    // freed more than it took).
    std::size_t peakBytes() const;
    // The net growth now (0 when the work freed more than it took).
    std::size_t heldBytes() const;
};

}  // namespace heappeak

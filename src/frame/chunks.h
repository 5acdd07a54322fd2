// Whole matrices that are treated as one vector are handed to the vector
// routines, whose length is a 32-bit dimension.  A 64-bit element count is
// therefore cut into consecutive pieces that each fit; the pieces run in
// ascending order, so the result is that of one ascending loop.
#ifndef ORVANE_CHUNKS_H
#define ORVANE_CHUNKS_H

#include <cstdint>
#include <limits>

namespace orvane {

template <typename Piece>
void for_each_piece(std::int64_t count, Piece piece) {
  constexpr std::int64_t kMaxPiece = std::numeric_limits<std::int32_t>::max();
  for (std::int64_t start = 0; start < count; start += kMaxPiece) {
    const std::int64_t left = count - start;
    piece(start, static_cast<std::int32_t>(left < kMaxPiece ? left : kMaxPiece));
  }
}

}  // namespace orvane

#endif

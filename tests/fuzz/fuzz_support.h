// The machinery the differential fuzz targets share.
//
// Each input decodes to one call of one routine: the kernel path, the
// dimensions, the flag, the scale factors, the arrays' contents and how the
// arrays lie in memory.  The target runs the routine through the public
// header on one set of arrays and the plain loops on an exact copy of them,
// then demands the same bits in every array (a NaN made by arithmetic may
// come back as any NaN), the same return value, and the same notices, each
// by its exact line.  Every array lives in an allocation of its exact size,
// so AddressSanitizer reports any element the routine touches beyond what
// its dimensions address; arrays that share an allocation model the
// overlaps a routine accepts.
#ifndef ORVANE_FUZZ_SUPPORT_H
#define ORVANE_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bits.h"
#include "frame/operand.h"

namespace orvane_fuzz {

// The fuzzer's bytes, read front to back.  Past the end every read gives
// 0, so every input, the empty one included, decodes to some call.
class Input {
 public:
  Input(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::uint16_t u16() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
  std::uint64_t u64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t{byte()} << (8 * i);
    return v;
  }

 private:
  const std::uint8_t *data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

using orvane_test::bits;
using orvane_test::from_bits;

// A scale factor or a chosen element: one of the values whose handling a
// routine can get wrong (signed zeros, every kind of NaN, infinities,
// subnormals, the neighbours of +-1), a small integer, or any 64 bits.
double value(Input &in);

// A dimension: mostly 0 to 17, then anything up to `max` (the bound that
// keeps one execution fast; its top values are likely, so block edges and
// the bound itself are reached), or negative down to INT32_MIN.  With a
// `far` beyond max, one byte value in 256 gives a length from far / 2 to
// far instead, for the paths that only very long arrays take (rare, since
// such a call costs a hundred short ones).
std::int32_t dim(Input &in, std::int64_t max, std::int64_t far = 0);
// As dim(), or, when the byte says so, a dimension near INT32_MAX; only for
// calls that must not address anything then.
std::int32_t dim_or_huge(Input &in, std::int64_t max);

// The elements a dimension addresses: none for zero or negative.
inline std::int64_t extent(std::int32_t d) { return d > 0 ? d : 0; }
inline std::int64_t area(std::int32_t rows, std::int32_t cols) {
  return extent(rows) * extent(cols);
}

// The flag argument: 'N', 'n', 'T' or 't' alone in an allocation of one
// byte (no terminating zero, so reading a second character is caught), any
// first byte alone or followed by more text, the empty string, or a null
// pointer.
class FlagArg {
 public:
  enum Kind { Plain, Transposed, Invalid };
  explicit FlagArg(Input &in);
  ~FlagArg();
  FlagArg(const FlagArg &) = delete;
  FlagArg &operator=(const FlagArg &) = delete;
  char *get() const { return text_; }
  // The routines' reading of it: the first character only.
  Kind kind() const;
  std::string describe() const;

 private:
  char *text_ = nullptr;
  std::size_t size_ = 0;
};

// Where the arrays of one call lie.  array() gives an operand its own
// allocation; inside() places one in the allocation of an earlier operand,
// starting `delta` elements after that operand's start (negative: before
// it), and the allocation grows to hold both exactly.
class Layout {
 public:
  int array(const char *name, std::int64_t length);
  int inside(const char *name, int base, std::int64_t delta, std::int64_t length);
  // Whether another operand lies in this operand's allocation.
  bool shares(int operand) const;
  std::string describe() const;

 private:
  friend class Arrays;
  friend class Check;
  struct Operand {
    const char *name;
    int block;
    std::int64_t offset, length;
  };
  std::vector<Operand> operands_;
  int blocks_ = 0;
};

// Places an operand of `length` elements as the input says: in its own
// allocation, at the start of `base`, or in base's allocation 1 to 64
// elements after or before base's start.
int place(Layout &layout, Input &in, const char *name, int base, std::int64_t length);

// The allocations of a layout with their contents: each is filled from the
// input (a distribution, a rate of special values, a seed, and optionally
// leading elements spelled out by value()).  Copying makes new allocations
// of the same sizes and contents, for the reference.
class Arrays {
 public:
  Arrays(const Layout &layout, Input &in);
  Arrays(const Arrays &other);
  Arrays &operator=(const Arrays &) = delete;
  ~Arrays();
  double *operator[](int operand) const {
    const Layout::Operand &o = layout_.operands_[operand];
    return blocks_[o.block] + o.offset;
  }
  std::int64_t length(int operand) const { return layout_.operands_[operand].length; }

 private:
  friend class Check;
  const Layout &layout_;
  std::vector<double *> blocks_;
  std::vector<std::int64_t> sizes_;
};

// How a result must agree with the reference.  A copy moves bytes, so its
// NaNs keep their payload; a NaN made by arithmetic has the payload of
// whichever operand the hardware kept, which the order of the operands of
// a single operation decides, so there any NaN matches any NaN.
enum class Match { Exact, NanAsNan };

// Elements [from, from + count) of an operand that the routine computes.
// Elements of no result must come back bit for bit as they were.
struct Result {
  int operand;
  std::int64_t from, count;
  Match match;
};

// A double by its bits, for the description of a call.
struct Hex {
  char text[24];
};
Hex hex(double x);

// The text of a notice as a host without a person at a terminal reads it.
std::string notice_line(const char *text);

// One call under test: picks the kernel path, captures the notices the
// routine shows, and fails the input (naming the call, the layout and the
// first difference) when anything disagrees with the reference.
class Check {
 public:
  Check(const char *routine, Input &in);
  // The arguments, for the report of a difference (printf style).
  void describe(const char *format, ...) __attribute__((format(printf, 2, 3)));
  void describe_layout(const Layout &layout) { layout_ = layout.describe(); }

  // Runs the routine on the chosen path with standard error captured.
  template <typename Call>
  void run(Call call) {
    begin_capture();
    call();
    end_capture();
  }
  // The notices shown must be exactly these lines (nothing for none).
  void expect_notices(const std::string &lines);
  void expect_arrays(const Arrays &got, const Arrays &want,
                     const std::vector<Result> &results);
  void expect_value(double got, double want, Match match);

  [[noreturn]] void fail(const char *format, ...) __attribute__((format(printf, 2, 3)));

 private:
  void begin_capture();
  void end_capture();

  const char *routine_;
  const char *path_;
  std::string call_, layout_, notices_;
};

// The operand rules as the reference reads them, written out here rather
// than taken from the library, so that a fault in the library's own
// helpers shows as a difference.
inline bool equal_or_unordered(double a, double b) { return !(a < b || a > b); }
inline orvane::Alpha alpha_case(double a) {
  if (equal_or_unordered(a, 1.0)) return orvane::Alpha::Unit;
  if (equal_or_unordered(a, -1.0)) return orvane::Alpha::NegatedUnit;
  return orvane::Alpha::General;
}
// f(x) of the copy routines: the bytes of x, x with its sign bit flipped,
// or alpha * x.
inline double scaled(orvane::Alpha which, double alpha, double x) {
  switch (which) {
    case orvane::Alpha::Unit:
      return x;
    case orvane::Alpha::NegatedUnit:
      return from_bits(bits(x) ^ (std::uint64_t{1} << 63));
    default:
      return alpha * x;
  }
}
// A copy by the unit cases moves bytes; the general case multiplies.
inline Match copy_match(orvane::Alpha which) {
  return which == orvane::Alpha::General ? Match::NanAsNan : Match::Exact;
}

}  // namespace orvane_fuzz

#endif

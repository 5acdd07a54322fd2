#include "fuzz_support.h"

#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "kernels/path_table.h"

namespace orvane_fuzz {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

const double kSpecials[] = {
    0.0,
    from_bits(0x8000000000000000ull),  // -0.0
    1.0,
    -1.0,
    2.0,
    0.5,
    -3.25,
    0.1,
    from_bits(0x7FF8000000000000ull),  // the default quiet NaN
    from_bits(0xFFF8000000000000ull),  // its negative
    from_bits(0xFFF4000000C0FFEEull),  // quiet, with a payload
    from_bits(0x7FF0000000000123ull),  // signalling
    from_bits(0xFFF0000000000001ull),  // signalling, negative
    from_bits(0x7FF0000000000000ull),  // +inf
    from_bits(0xFFF0000000000000ull),  // -inf
    from_bits(0x0000000000000001ull),  // the smallest subnormal
    from_bits(0x8000000000000001ull),
    from_bits(0x000FFFFFFFFFFFFFull),  // the largest subnormal
    std::numeric_limits<double>::min(),
    -std::numeric_limits<double>::min(),
    std::numeric_limits<double>::max(),
    -std::numeric_limits<double>::max(),
    from_bits(0x3FF0000000000001ull),  // 1 + 2^-52
    from_bits(0x3FEFFFFFFFFFFFFFull),  // 1 - 2^-53
    from_bits(0xBFF0000000000001ull),  // -1 - 2^-52
    from_bits(0xBFEFFFFFFFFFFFFFull),  // -1 + 2^-53
    1e300,
    -1e-300,
    3.0,
    -2.0,
};
constexpr int kSpecialCount = sizeof kSpecials / sizeof kSpecials[0];

const std::int32_t kNegative[] = {-1,   -2,      -3,       -4,       -7,       -8,
                                  -17,  -64,     -255,     -256,     -65536,   -1000000,
                                  kMin, kMin + 1, kMin + 2, -2147483000};
// Large enough that no work array of them can be had (n * n doubles do not
// fit the address space), and past every 32-bit product.
const std::int32_t kHuge[] = {kMax, kMax - 1, kMax - 7, 1600000000};

std::uint64_t splitmix(std::uint64_t &state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double unit_interval(std::uint64_t r) {  // [-1, 1)
  return static_cast<double>(r >> 11) * 0x1p-52 - 1.0;
}

// Fills one allocation.  The distributions: uniform in (-1, 1); small
// integers, a third of them zero (exact cancellations, ties, singular
// systems, repeated abscissae); magnitudes from 2^-60 to 2^60; any bits.
void fill(double *p, std::int64_t n, Input &in) {
  const std::uint8_t mode = in.byte();
  std::uint64_t state = in.u16();
  static const int kRate[] = {0, 1, 4, 8, 16, 32, 64, 2};  // in 64ths
  const int rate = kRate[(mode >> 2) & 7];
  const int distribution = mode & 3;
  std::int64_t i = 0;
  for (const std::int64_t lead = std::min<std::int64_t>(mode >> 5, n); i < lead; ++i)
    p[i] = value(in);
  for (; i < n; ++i) {
    const std::uint64_t r = splitmix(state);
    if (static_cast<int>(r & 63) < rate) {
      p[i] = kSpecials[(r >> 6) % kSpecialCount];
      continue;
    }
    switch (distribution) {
      case 0:
        p[i] = unit_interval(r);
        break;
      case 1: {
        static const double kSmall[] = {0.0, 0.0, 1.0, -1.0, 2.0, -2.0};
        p[i] = kSmall[(r >> 8) % 6];
        break;
      }
      case 2: {
        const int exponent = static_cast<int>((r >> 8) % 121) - 60;
        p[i] = std::ldexp(1.0 + static_cast<double>(r >> 16 & 0xFFFFFF) * 0x1p-24,
                          exponent) * ((r >> 63) ? -1.0 : 1.0);
        break;
      }
      default:
        p[i] = from_bits(splitmix(state));
        break;
    }
  }
}

std::string formatted(const char *format, va_list args) {
  char text[1024];
  std::vsnprintf(text, sizeof text, format, args);
  return text;
}

std::string escaped(const std::string &s) {
  std::string out;
  for (unsigned char c : s) {
    if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Standard error as it was at start, for this harness's own reports and
// the sanitizers'; the library's notices go to `capture` instead.
struct Streams {
  int saved = -1;
  int capture = -1;
  bool trace = false;
  std::vector<orvane::Path> paths;

  Streams() {
    saved = ::dup(STDERR_FILENO);
    capture = ::memfd_create("orvane-notices", MFD_CLOEXEC);
    if (saved < 0 || capture < 0) {
      std::perror("orvane fuzz: no descriptor for the notice capture");
      std::abort();
    }
    __sanitizer_set_report_fd(reinterpret_cast<void *>(static_cast<std::intptr_t>(saved)));
    trace = std::getenv("ORVANE_FUZZ_TRACE") != nullptr;
    for (int p = 0; p < orvane::kPathCount; ++p)
      if (orvane::path_available(static_cast<orvane::Path>(p)))
        paths.push_back(static_cast<orvane::Path>(p));
  }
};

Streams &streams() {
  static Streams s;
  return s;
}

bool same(double a, double b, Match match) {
  if (bits(a) == bits(b)) return true;
  return match == Match::NanAsNan && a != a && b != b;
}

}  // namespace

double value(Input &in) {
  const std::uint8_t b = in.byte();
  if (b < 0xC0) return kSpecials[b % kSpecialCount];
  if (b < 0xE0) return static_cast<double>(b & 31) - 16.0;
  if (b < 0xF0) return unit_interval(in.u64());
  return from_bits(in.u64());
}

std::int32_t dim(Input &in, std::int64_t max, std::int64_t far) {
  const std::uint8_t c = in.byte();
  std::int64_t v;
  if (c < 0xA0) {
    v = c % 18;
  } else if (c < 0xD0) {
    v = max > 18 ? 18 + in.u16() % (max - 17) : max;
  } else if (c == 0xDF && far > max) {
    const std::int64_t half = far / 2;
    return static_cast<std::int32_t>(half + in.u16() * (far - half) / 0xFFFF);
  } else if (c < 0xE0) {
    v = max - (c & 15);
  } else {
    return kNegative[c & 15];
  }
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, max));
}

std::int32_t dim_or_huge(Input &in, std::int64_t max) {
  const std::uint8_t h = in.byte();
  if (h >= 0xF0) return kHuge[h & 3];
  return dim(in, max);
}

FlagArg::FlagArg(Input &in) {
  const std::uint8_t form = in.byte();
  const char first = static_cast<char>(in.byte());
  const char valid = "NnTt"[form & 3];
  auto make = [this](char c, const char *rest, bool terminated) {
    const std::size_t tail = std::strlen(rest);
    size_ = 1 + tail + (terminated ? 1 : 0);
    text_ = static_cast<char *>(std::malloc(size_));
    text_[0] = c;
    std::memcpy(text_ + 1, rest, tail);
    if (terminated) text_[size_ - 1] = '\0';
  };
  switch (form & 15) {
    case 8:
      make(first, "", false);  // any first byte, and nothing after it
      break;
    case 9:
      make(first, "ranspose", true);
      break;
    case 10:
      break;  // a null pointer
    case 11:
      make('\0', "", false);  // the empty string
      break;
    case 12:
    case 13:
    case 14:
    case 15:
      make(valid, "ext", true);  // "Next", "text": only the first counts
      break;
    default:
      make(valid, "", false);
      break;
  }
}

FlagArg::~FlagArg() { std::free(text_); }

FlagArg::Kind FlagArg::kind() const {
  if (text_ == nullptr) return Invalid;
  switch (text_[0]) {
    case 'N':
    case 'n':
      return Plain;
    case 'T':
    case 't':
      return Transposed;
    default:
      return Invalid;
  }
}

std::string FlagArg::describe() const {
  if (text_ == nullptr) return "NULL";
  return "\"" + escaped(std::string(text_, text_[size_ - 1] == '\0' ? size_ - 1 : size_)) +
         "\"" + (text_[size_ - 1] == '\0' ? "" : " (unterminated)");
}

int Layout::array(const char *name, std::int64_t length) {
  operands_.push_back({name, blocks_++, 0, length});
  return static_cast<int>(operands_.size() - 1);
}

int Layout::inside(const char *name, int base, std::int64_t delta, std::int64_t length) {
  const int block = operands_[base].block;
  std::int64_t offset = operands_[base].offset + delta;
  if (offset < 0) {
    for (Operand &o : operands_)
      if (o.block == block) o.offset -= offset;
    offset = 0;
  }
  operands_.push_back({name, block, offset, length});
  return static_cast<int>(operands_.size() - 1);
}

int place(Layout &layout, Input &in, const char *name, int base, std::int64_t length) {
  const std::uint8_t how = in.byte();
  const std::int64_t delta = 1 + (how >> 2);
  switch (how & 3) {
    case 0:
      return layout.array(name, length);
    case 1:
      return layout.inside(name, base, 0, length);
    case 2:
      return layout.inside(name, base, delta, length);
    default:
      return layout.inside(name, base, -delta, length);
  }
}

bool Layout::shares(int operand) const {
  for (std::size_t i = 0; i < operands_.size(); ++i)
    if (static_cast<int>(i) != operand && operands_[i].block == operands_[operand].block)
      return true;
  return false;
}

std::string Layout::describe() const {
  std::string out;
  char line[160];
  for (const Operand &o : operands_) {
    std::snprintf(line, sizeof line, "%s%s: allocation %d at %" PRId64 ", %" PRId64 " elements",
                  out.empty() ? "" : "; ", o.name, o.block, o.offset, o.length);
    out += line;
  }
  return out;
}

Arrays::Arrays(const Layout &layout, Input &in) : layout_(layout) {
  sizes_.assign(layout.blocks_, 0);
  for (const Layout::Operand &o : layout.operands_)
    sizes_[o.block] = std::max(sizes_[o.block], o.offset + o.length);
  for (std::int64_t size : sizes_) {
    // malloc(0) still gives an allocation of its own, with no element in it.
    double *p = static_cast<double *>(std::malloc(static_cast<std::size_t>(size) * sizeof(double)));
    fill(p, size, in);
    blocks_.push_back(p);
  }
}

Arrays::Arrays(const Arrays &other) : layout_(other.layout_), sizes_(other.sizes_) {
  for (std::size_t b = 0; b < sizes_.size(); ++b) {
    const std::size_t bytes = static_cast<std::size_t>(sizes_[b]) * sizeof(double);
    double *p = static_cast<double *>(std::malloc(bytes));
    if (bytes > 0) std::memcpy(p, other.blocks_[b], bytes);
    blocks_.push_back(p);
  }
}

Arrays::~Arrays() {
  for (double *p : blocks_) std::free(p);
}

std::string notice_line(const char *text) { return std::string("DLL_Error: ") + text + "\n"; }

Check::Check(const char *routine, Input &in) : routine_(routine) {
  const std::vector<orvane::Path> &paths = streams().paths;
  const orvane::Path path = paths[in.byte() % paths.size()];
  orvane::select_path(path);
  path_ = orvane::path_name(path);
}

Hex hex(double x) {
  Hex h;
  std::snprintf(h.text, sizeof h.text, "0x%016" PRIx64, bits(x));
  return h;
}

void Check::describe(const char *format, ...) {
  va_list args;
  va_start(args, format);
  call_ = formatted(format, args);
  va_end(args);
}

void Check::begin_capture() {
  Streams &s = streams();
  if (s.trace)
    dprintf(s.saved, "%s [%s] %s | %s\n", routine_, path_, call_.c_str(), layout_.c_str());
  ::dup2(s.capture, STDERR_FILENO);
}

void Check::end_capture() {
  Streams &s = streams();
  ::dup2(s.saved, STDERR_FILENO);
  const off_t size = ::lseek(s.capture, 0, SEEK_CUR);
  notices_.assign(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0 && ::pread(s.capture, &notices_[0], notices_.size(), 0) != size)
    fail("the captured notices could not be read back");
  if (::ftruncate(s.capture, 0) != 0 || ::lseek(s.capture, 0, SEEK_SET) != 0)
    fail("the notice capture could not be emptied");
  if (s.trace && !notices_.empty()) dprintf(s.saved, "  shown: %s\n", escaped(notices_).c_str());
}

void Check::expect_notices(const std::string &lines) {
  if (notices_ != lines)
    fail("notices \"%s\", expected \"%s\"", escaped(notices_).c_str(), escaped(lines).c_str());
}

void Check::expect_arrays(const Arrays &got, const Arrays &want,
                          const std::vector<Result> &results) {
  const std::vector<Layout::Operand> &operands = got.layout_.operands_;
  for (std::size_t b = 0; b < got.blocks_.size(); ++b) {
    const std::int64_t size = got.sizes_[b];
    // Equal bytes are the common case; only a difference needs the rules.
    if (size == 0 || std::memcmp(got.blocks_[b], want.blocks_[b],
                                 static_cast<std::size_t>(size) * sizeof(double)) == 0)
      continue;
    std::vector<Match> match(static_cast<std::size_t>(size), Match::Exact);
    for (const Result &r : results) {
      const Layout::Operand &o = operands[r.operand];
      if (o.block != static_cast<int>(b) || r.match == Match::Exact || r.count == 0) continue;
      std::fill_n(match.begin() + o.offset + r.from, r.count, r.match);
    }
    for (std::int64_t i = 0; i < size; ++i) {
      if (same(got.blocks_[b][i], want.blocks_[b][i], match[i])) continue;
      // Name the element by the first operand that holds it.
      const char *name = "?";
      std::int64_t index = i;
      for (const Layout::Operand &o : operands) {
        if (o.block == static_cast<int>(b) && i >= o.offset && i < o.offset + o.length) {
          name = o.name;
          index = i - o.offset;
          break;
        }
      }
      fail("%s[%" PRId64 "] (allocation %zu element %" PRId64 ") is 0x%016" PRIx64
           ", the plain loops give 0x%016" PRIx64,
           name, index, b, i, bits(got.blocks_[b][i]), bits(want.blocks_[b][i]));
    }
  }
}

void Check::expect_value(double got, double want, Match match) {
  if (!same(got, want, match))
    fail("returned 0x%016" PRIx64 ", the plain loops give 0x%016" PRIx64, bits(got),
         bits(want));
}

void Check::fail(const char *format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = formatted(format, args);
  va_end(args);
  const int fd = streams().saved;
  dprintf(fd, "\n== orvane fuzz: %s on the %s path: %s\n   call: %s\n   layout: %s\n", routine_,
          path_, text.c_str(), call_.c_str(), layout_.c_str());
  std::abort();
}

}  // namespace orvane_fuzz

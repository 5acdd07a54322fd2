// The rows of the table: every routine at sizes in and out of cache, each
// beside the same operation in OpenBLAS (one thread), Eigen and plain C.
#include <cblas.h>
#include <lapacke.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ORVANE.h"
#include "bench.h"
#include "peers.h"

namespace bench {

const char *column_name(Column column) {
  switch (column) {
    case Column::Orvane: return "Orvane";
    case Column::OpenBlas: return "OpenBLAS";
    case Column::OpenBlasPinned: return "OpenBLAS pinned";
    case Column::Blis: return "BLIS";
    case Column::Libxsmm: return "libxsmm";
    case Column::Eigen: return "Eigen";
    case Column::PlainC: return "plain C";
  }
  return "?";
}

Doubles::Doubles(std::size_t count) : count_(count) {
  const std::size_t bytes = (count * sizeof(double) + 63) / 64 * 64;
  p_.reset(static_cast<double *>(std::aligned_alloc(64, bytes)));
  if (p_) std::memset(p_.get(), 0, bytes);
}

void Doubles::Free::operator()(double *p) const { std::free(p); }

namespace {

constexpr double kUpdateAlpha = 0.75;  // a general factor: one multiply per element

// Uniform in [-1, 1), the same sequence for every column of a row.
Doubles uniform(std::size_t count, std::uint64_t seed) {
  Doubles v(count);
  if (!v.ok()) return v;
  std::uint64_t s = 0x9e3779b97f4a7c15ULL * (seed + 1);
  for (std::size_t i = 0; i < count; ++i) {
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    v[i] = static_cast<double>((s * 0x2545f4914f6cdd1dULL) >> 11) * 0x1p-52 - 1.0;
  }
  return v;
}

std::size_t sq(int n) { return static_cast<std::size_t>(n) * n; }

char *flag(char f) {
  static char n[] = "N", t[] = "T";
  return f == 'T' ? t : n;
}

CBLAS_TRANSPOSE cblas_trans(char f) { return f == 'T' ? CblasTrans : CblasNoTrans; }

std::string quoted(const char *routine, char f) {
  return std::string(routine) + " '" + f + "'";
}

// 1000, 10⁵, 4·10⁶: element counts as they read in the table.
std::string count_text(double count) {
  if (count < 1e4) return std::to_string(static_cast<long>(count));
  static const char *const kSuperscript[] = {"⁰", "¹", "²", "³", "⁴",
                                             "⁵", "⁶", "⁷", "⁸", "⁹"};
  const int k = static_cast<int>(std::floor(std::log10(count) + 1e-9));
  const double m = count / std::pow(10.0, k);
  std::string mantissa;
  if (std::fabs(m - 1.0) > 1e-9) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%g·", m);
    mantissa = buf;
  }
  std::string exponent;
  for (char d : std::to_string(k)) exponent += kSuperscript[d - '0'];
  return mantissa + "10" + exponent;
}

class Table {
 public:
  explicit Table(const Options &options) : options_(options) {}

  // Calls of a second or more get fewer repetitions.
  int reps(bool heavy) const {
    return heavy ? std::min(options_.heavy_repetitions, options_.repetitions)
                 : options_.repetitions;
  }

  Row &add(std::string routine, std::string size, Unit unit, double work, double elements,
           bool heavy, std::function<std::unique_ptr<Data>()> make,
           std::vector<Impl> impls) {
    Row &row = rows_.emplace_back();
    row.routine = std::move(routine);
    row.size = std::move(size);
    row.unit = unit;
    row.work = work;
    row.elements = elements;
    row.is_memcpy = false;
    row.repetitions = reps(heavy);
    row.make = std::move(make);
    row.impls = std::move(impls);
    return row;
  }

  void add_memcpy(double count) {
    const std::size_t c = static_cast<std::size_t>(count);
    add("memcpy", count_text(count), Unit::Gbytes, 16.0 * count, count, false,
        [c] {
          auto d = std::make_unique<Data>();
          d->x = uniform(c, 1);
          d->y = Doubles(c);
          return d;
        },
        {{Column::PlainC, Kind::Compared,
          [c](Data &d) { std::memcpy(d.y, d.x, c * sizeof(double)); }}})
        .is_memcpy = true;
  }

  std::vector<Row> take() { return std::move(rows_); }

 private:
  const Options &options_;
  std::vector<Row> rows_;
};

// libxsmm's kernels are for small products: rows beyond this get none.
constexpr double kXsmmMostSteps = 128.0 * 128.0 * 128.0;

// MMMul's C = op(A) B, m x n summed over k (A is k x m when transposed),
// dAlpha 1.0 and dBeta 0.0, beside each peer that has the form.
Row &add_product(Table &t, char f, int m, int k, int n, std::string size) {
  const bool tr = f == 'T';
  const int ar = tr ? k : m, ac = tr ? m : k;
  const std::size_t a_count = static_cast<std::size_t>(m) * k;
  const std::size_t b_count = static_cast<std::size_t>(k) * n;
  const std::size_t c_count = static_cast<std::size_t>(m) * n;
  const double flops = 2.0 * m * n * k;
  std::vector<Impl> impls{
      {Column::Orvane, Kind::Compared,
       [=](Data &d) { MMMul(flag(f), 1.0, d.a, ar, ac, d.b, n, 0.0, d.c); }},
      {Column::OpenBlas, Kind::Compared, [=](Data &d) {
         cblas_dgemm(CblasColMajor, cblas_trans(f), CblasNoTrans, m, n, k, 1.0, d.a, ar, d.b, k,
                     0.0, d.c, m);
       }}};
  if (peers::blis_load())
    impls.push_back({Column::Blis, Kind::Compared,
                     [=](Data &d) { peers::blis_gemm(tr, m, n, k, d.a, d.b, d.c); }});
  if (!tr && m <= 128 && n <= 128 && flops / 2.0 <= kXsmmMostSteps)
    if (const peers::XsmmKernel kernel = peers::xsmm_kernel(m, n, k))
      impls.push_back({Column::Libxsmm, Kind::Compared,
                       [=](Data &d) { kernel(d.a, d.b, d.c); }});
  impls.push_back({Column::Eigen, Kind::Compared,
                   [=](Data &d) { peers::eigen_gemm(tr, m, n, k, d.a, d.b, d.c); }});
  return t.add(quoted("MMMul", f), std::move(size), Unit::Gflops, flops, c_count, flops >= 2e9,
               [=] {
                 auto d = std::make_unique<Data>();
                 d->a = uniform(a_count, 1);
                 d->b = uniform(b_count, 2);
                 d->c = Doubles(c_count);
                 return d;
               },
               std::move(impls));
}

Row &add_square(Table &t, char f, int n) { return add_product(t, f, n, n, n, std::to_string(n)); }

// m x k x n, as the shapes read in the table.
Row &add_shape(Table &t, char f, int m, int k, int n) {
  return add_product(t, f, m, k, n,
                     std::to_string(m) + " × " + count_text(k) + " × " + std::to_string(n));
}

Row &add_lsolve(Table &t, int n) {
  const std::size_t bytes_b = sizeof(double) * n;
  return t.add("LSolve", std::to_string(n), Unit::Gflops, 2.0 * n * n * n / 3.0 + 2.0 * n * n,
               sq(n), n >= 1000,
               [n] {
                 auto d = std::make_unique<Data>();
                 d->a = uniform(sq(n), 3);
                 d->b = uniform(n, 4);
                 d->x = Doubles(n);
                 d->w = Doubles(sq(n));
                 d->ipiv.resize(n);
                 d->peer.reset(peers::eigen_lu_new(n), [](void *p) {
                   peers::eigen_lu_delete(static_cast<peers::EigenLu *>(p));
                 });
                 return d;
               },
               {{Column::Orvane, Kind::Compared,
                 [=](Data &d) {
                   std::memcpy(d.x, d.b, bytes_b);
                   LSolve(flag('N'), d.a, n, d.x);
                 }},
                {Column::OpenBlas, Kind::Compared,
                 [=](Data &d) {
                   std::memcpy(d.w, d.a, bytes_b * n);
                   std::memcpy(d.x, d.b, bytes_b);
                   LAPACKE_dgesv(LAPACK_COL_MAJOR, n, 1, d.w, n, d.ipiv.data(), d.x, n);
                 }},
                {Column::Eigen, Kind::Compared, [=](Data &d) {
                   peers::eigen_lu_solve(static_cast<peers::EigenLu *>(d.peer.get()), n, d.a,
                                         d.b, d.x);
                 }}});
}

// The matrix of powers of m abscissae as LPolyFit builds it: t^g ... t^1
// from pow, then a column of ones.
void pow_powers(const double *t, int m, int g, double *w) {
  for (int k = 0; k < g; ++k)
    for (int i = 0; i < m; ++i)
      w[i + static_cast<std::size_t>(m) * k] = std::pow(t[i], static_cast<double>(g - k));
  for (int i = 0; i < m; ++i) w[i + static_cast<std::size_t>(m) * g] = 1.0;
}

// m points, degree g: p = g + 1 coefficients, highest degree first.  The
// peer builds the same matrix of powers by the same pow calls and solves
// the least-squares problem by QR; the plain C column is those pow calls
// alone, the share of the fit that no solver saves.
Row &add_lpolyfit(Table &t, int m, int g) {
  const int p = g + 1;
  Row &row = t.add("LPolyFit", std::to_string(m) + " points, degree " + std::to_string(g),
               Unit::Gflops, 2.0 * m * p * p, m, false,
               [m, p] {
                 auto d = std::make_unique<Data>();
                 d->x = Doubles(m);  // abscissae
                 d->y = uniform(m, 5);
                 for (int i = 0; i < m; ++i) {
                   const double ti = -1.0 + 2.0 * i / (m - 1);
                   d->x[i] = ti;
                   d->y[i] = 1.0 + 2.0 * ti - 3.0 * ti * ti + 0.01 * d->y[i];
                 }
                 d->c = Doubles(p);  // coefficients
                 d->w = Doubles(static_cast<std::size_t>(m) * p);  // the peer's matrix of powers
                 d->a = Doubles(m);  // the peer's right-hand side
                 return d;
               },
               {{Column::Orvane, Kind::Compared, [=](Data &d) { LPolyFit(d.x, d.y, m, d.c, g); }},
                {Column::OpenBlas, Kind::Compared,
                 [=](Data &d) {
                   pow_powers(d.x, m, g, d.w);
                   std::memcpy(d.a, d.y, sizeof(double) * m);
                   LAPACKE_dgels(LAPACK_COL_MAJOR, 'N', m, p, 1, d.w, m, d.a, m);
                   std::memcpy(d.c, d.a, sizeof(double) * p);
                 }},
                {Column::PlainC, Kind::Part, [=](Data &d) { pow_powers(d.x, m, g, d.w); }}});
  row.part = "pow";
  return row;
}

// The matrix-by-vector product reads A once: bytes A + x + y.
void add_mvmul(Table &t, char f, const std::vector<int> &sizes) {
  for (int n : sizes) {
    const bool tr = f == 'T';
    t.add(quoted("MVMul", f), std::to_string(n), Unit::Gbytes, 8.0 * (sq(n) + 2.0 * n), sq(n),
          false,
          [n] {
            auto d = std::make_unique<Data>();
            d->a = uniform(sq(n), 6);
            d->x = uniform(n, 7);
            d->y = Doubles(n);
            return d;
          },
          {{Column::Orvane, Kind::Compared,
            [=](Data &d) { MVMul(flag(f), 1.0, d.a, n, n, d.x, 0.0, d.y); }},
           {Column::OpenBlas, Kind::Compared,
            [=](Data &d) {
              cblas_dgemv(CblasColMajor, cblas_trans(f), n, n, 1.0, d.a, n, d.x, 1, 0.0, d.y,
                          1);
            }},
           {Column::Eigen, Kind::Compared,
             [=](Data &d) { peers::eigen_gemv(tr, n, d.a, d.x, d.y); }}});
  }
}

std::unique_ptr<Data> two_matrices(int rows, int cols) {
  auto d = std::make_unique<Data>();
  d->a = uniform(static_cast<std::size_t>(rows) * cols, 8);
  d->b = uniform(static_cast<std::size_t>(rows) * cols, 9);
  return d;
}

// Unit copies (dAlpha 1.0, the byte copy) of whole matrices and of blocks in
// arrays of column stride n + 1.
void add_copies(Table &t, char f, const std::vector<int> &sizes) {
  const bool tr = f == 'T';
  for (int n : sizes)
    t.add(quoted("MCpy", f), std::to_string(n), Unit::Gbytes, 16.0 * sq(n), sq(n), false,
          [n] { return two_matrices(n, n); },
          {{Column::Orvane, Kind::Compared, [=](Data &d) { MCpy(flag(f), 1.0, d.a, n, n, d.b); }},
           {Column::OpenBlas, Kind::Compared,
            [=](Data &d) {
              cblas_domatcopy(CblasColMajor, cblas_trans(f), n, n, 1.0, d.a, n, d.b, n);
            }},
           {Column::Eigen, Kind::Compared,
            [=](Data &d) { peers::eigen_copy(tr, n, n, d.a, n, d.b, n); }}});
  for (int n : sizes) {
    const int ld = n + 1;
    t.add(quoted("MCpyBlock", f), std::to_string(n), Unit::Gbytes, 16.0 * sq(n), sq(n), false,
          [n, ld] { return two_matrices(ld, n); },
          {{Column::Orvane, Kind::Compared,
            [=](Data &d) { MCpyBlock(flag(f), 1.0, d.a, ld, n, n, d.b, ld); }},
           {Column::OpenBlas, Kind::Compared,
            [=](Data &d) {
              cblas_domatcopy(CblasColMajor, cblas_trans(f), n, n, 1.0, d.a, ld, d.b, ld);
            }},
           {Column::Eigen, Kind::Compared,
            [=](Data &d) { peers::eigen_copy(tr, n, n, d.a, ld, d.b, ld); }}});
  }
}

void add_msum(Table &t, char f, const std::vector<int> &sizes) {
  const bool tr = f == 'T';
  for (int n : sizes) {
    std::vector<Impl> impls{
        {Column::Orvane, Kind::Compared,
          [=](Data &d) { MSum(flag(f), kUpdateAlpha, d.a, n, n, d.b); }},
        {Column::Eigen, Kind::Compared,
         [=](Data &d) { peers::eigen_add(tr, n, kUpdateAlpha, d.a, d.b); }}};
    if (!tr)  // OpenBLAS's matrix add does not transpose
      impls.insert(impls.begin() + 1,
                   Impl{Column::OpenBlas, Kind::Compared, [=](Data &d) {
                          cblas_dgeadd(CblasColMajor, n, n, kUpdateAlpha, d.a, n, 1.0, d.b, n);
                        }});
    t.add(quoted("MSum", f), std::to_string(n), Unit::Gbytes, 24.0 * sq(n), sq(n), false,
          [n] { return two_matrices(n, n); }, std::move(impls));
  }
}

std::unique_ptr<Data> two_vectors(int n) {
  auto d = std::make_unique<Data>();
  d->x = uniform(n, 10);
  d->y = uniform(n, 11);
  return d;
}

void add_vectors(Table &t, const std::vector<int> &sizes) {
  for (int n : sizes)
    t.add("VCpy", count_text(n), Unit::Gbytes, 16.0 * n, n, false, [n] { return two_vectors(n); },
          {{Column::Orvane, Kind::Compared, [=](Data &d) { VCpy(1.0, d.x, d.y, n); }},
           {Column::OpenBlas, Kind::Compared, [=](Data &d) { cblas_dcopy(n, d.x, 1, d.y, 1); }},
           {Column::Eigen, Kind::Compared, [=](Data &d) { peers::eigen_vcopy(n, d.x, d.y); }}});
  for (int n : sizes)
    t.add("VSum", count_text(n), Unit::Gbytes, 24.0 * n, n, false, [n] { return two_vectors(n); },
          {{Column::Orvane, Kind::Compared, [=](Data &d) { VSum(kUpdateAlpha, d.x, n, d.y); }},
           {Column::OpenBlas, Kind::Compared,
            [=](Data &d) { cblas_daxpy(n, kUpdateAlpha, d.x, 1, d.y, 1); }},
           {Column::Eigen, Kind::Compared,
             [=](Data &d) { peers::eigen_axpy(n, kUpdateAlpha, d.x, d.y); }}});
  for (int n : sizes)
    t.add("VSwap", count_text(n), Unit::Gbytes, 32.0 * n, n, false,
          [n] { return two_vectors(n); },
          {{Column::Orvane, Kind::Compared, [=](Data &d) { VSwap(d.x, d.y, n); }},
           {Column::OpenBlas, Kind::Compared, [=](Data &d) { cblas_dswap(n, d.x, 1, d.y, 1); }},
           {Column::Eigen, Kind::Compared, [=](Data &d) { peers::eigen_swap(n, d.x, d.y); }}});
  // ddot and dsum reassociate their sums; the contract's order is one
  // dependent addition per element, the plain C loop.
  for (int n : sizes)
    t.add("VProd", count_text(n), Unit::Gbytes, 16.0 * n, n, false,
          [n] { return two_vectors(n); },
          {{Column::Orvane, Kind::Compared, [=](Data &d) { d.sink = VProd(d.x, d.y, n); }},
           {Column::OpenBlas, Kind::Reassociates,
             [=](Data &d) { d.sink = cblas_ddot(n, d.x, 1, d.y, 1); }},
           {Column::PlainC, Kind::Compared,
             [=](Data &d) { d.sink = peers::loop_dot(n, d.x, d.y); }}});
  for (int n : sizes)
    t.add("VNorm1", count_text(n), Unit::Gbytes, 8.0 * n, n, false,
          [n] { return two_vectors(n); },
          {{Column::Orvane, Kind::Compared, [=](Data &d) { d.sink = VNorm1(d.x, n); }},
           {Column::OpenBlas, Kind::Reassociates, [=](Data &d) { d.sink = cblas_dsum(n, d.x, 1); }},
           {Column::PlainC, Kind::Compared, [=](Data &d) { d.sink = peers::loop_sum(n, d.x); }}});
  for (int n : sizes)
    t.add("VNormMax", count_text(n), Unit::Gbytes, 8.0 * n, n, false,
          [n] { return two_vectors(n); },
          {{Column::Orvane, Kind::Compared, [=](Data &d) { d.sink = VNormMax(d.x, n); }},
           {Column::PlainC, Kind::Compared, [=](Data &d) { d.sink = peers::loop_max(n, d.x); }}});
  for (int n : sizes)
    t.add("VIni", count_text(n), Unit::Gbytes, 8.0 * n, n, false,
          [n] { return two_vectors(n); },
          {{Column::Orvane, Kind::Compared, [=](Data &d) { VIni(d.y, n, 0.5, 2.5); }},
           {Column::PlainC, Kind::Compared, [=](Data &d) { peers::loop_fill(n, 0.5, 2.5, d.y); }}});
}

// Matrix results built from vectors: bytes of the matrix written plus the
// vectors read.
void add_from_vectors(Table &t, const std::vector<int> &sizes) {
  for (int n : sizes)
    t.add("VProdT", std::to_string(n), Unit::Gbytes, 8.0 * (sq(n) + 2.0 * n), sq(n), false,
          [n] {
            auto d = two_vectors(n);
            d->c = Doubles(sq(n));
            return d;
          },
          {{Column::Orvane, Kind::Compared,
            [=](Data &d) { VProdT(kUpdateAlpha, d.x, n, d.y, n, d.c); }},
           {Column::OpenBlas, Kind::Compared,
            [=](Data &d) {
              cblas_dger(CblasColMajor, n, n, kUpdateAlpha, d.x, 1, d.y, 1, d.c, n);
            }},
           {Column::Eigen, Kind::Compared,
            [=](Data &d) { peers::eigen_outer(n, kUpdateAlpha, d.x, d.y, d.c); }}});
  for (int n : sizes)
    t.add("MIni", std::to_string(n), Unit::Gbytes, 8.0 * (sq(n) + n), sq(n), false,
          [n] {
            auto d = two_vectors(n);
            d->c = Doubles(sq(n));
            return d;
          },
          {{Column::Orvane, Kind::Compared, [=](Data &d) { MIni(d.c, n, n, d.x); }},
           {Column::PlainC, Kind::Compared, [=](Data &d) { peers::loop_diagonal(n, d.x, d.c); }}});
}

}  // namespace

namespace {

std::vector<std::vector<double>> contents(const Data &d) {
  std::vector<std::vector<double>> out;
  for (const Doubles *a : d.arrays()) {
    const double *p = *a;
    out.emplace_back(p, p + a->size());
  }
  out.push_back({d.sink});
  return out;
}

// Whether b is a within rounding: every element within 1e-8 of the largest
// magnitude of a (at least 1), NaNs where a has NaNs.
bool within_rounding(const std::vector<double> &a, const std::vector<double> &b) {
  double scale = 1.0;
  for (double v : a)
    if (std::isfinite(v)) scale = std::max(scale, std::fabs(v));
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::isnan(a[i]) || std::isnan(b[i])) {
      if (std::isnan(a[i]) != std::isnan(b[i])) return false;
    } else if (!(std::fabs(a[i] - b[i]) <= 1e-8 * scale)) {
      return false;
    }
  }
  return true;
}

}  // namespace

void check_peers(Row &row) {
  const auto orvane = std::find_if(row.impls.begin(), row.impls.end(),
                                   [](const Impl &i) { return i.column == Column::Orvane; });
  if (orvane == row.impls.end()) return;
  // Orvane's outputs: the arrays its call changed.
  std::unique_ptr<Data> ours = row.make();
  if (!ours->ok()) return;
  const auto before = contents(*ours);
  orvane->run(*ours);
  const auto expected = contents(*ours);
  for (Impl &impl : row.impls) {
    if (impl.column == Column::Orvane || impl.kind != Kind::Compared) continue;
    std::unique_ptr<Data> theirs = row.make();
    if (!theirs->ok()) continue;
    impl.run(*theirs);
    const auto got = contents(*theirs);
    for (std::size_t k = 0; k < expected.size(); ++k) {
      if (expected[k] == before[k] || within_rounding(expected[k], got[k])) continue;
      impl.disagrees = true;
      std::fprintf(stderr, "%s %s: %s differs from Orvane beyond rounding; not compared\n",
                   row.routine.c_str(), row.size.c_str(), column_name(impl.column));
      break;
    }
  }
}

void pin_peers() {
  openblas_set_num_threads(1);
  peers::blis_load();  // on one thread
  // The peers at their best: no scan of the inputs for NaN before each call.
  LAPACKE_set_nancheck(0);
}

std::vector<Row> make_rows(const Options &options) {
  const bool full = !options.quick;
  std::vector<int> products{32, 64, 100, 256, 500, 1000};
  std::vector<int> solves{3, 10, 16, 24, 32, 48, 64, 100, 300, 1000};
  std::vector<int> mv{100, 1000, 4000};
  if (full) {
    products.push_back(2000);
    solves.insert(solves.end(), {2000, 4000});
    mv.push_back(8000);
  }
  const std::vector<int> matrices{100, 1000, 4000};
  const std::vector<int> vectors{1000, 100000, 1000000, 4000000};

  Table t(options);
  // Small and tiny products: at least the speed of OpenBLAS's small-matrix
  // kernels, libxsmm's generated ones shown beside them.  Large ones:
  // BLIS's speed and 0.9 of the CPU's peak.
  auto aim = [](Row &row, int n) {
    if (n <= 100 && row.routine == "MMMul 'N'") {
      row.targets = {{Column::OpenBlas, 1.0}};
      row.reported = {Column::Libxsmm};
    } else if (n >= 1000) {
      row.targets = {{Column::Blis, 1.0}};
      row.peak_target = 0.9;
    }
  };
  for (int n = 2; n <= 16; ++n) aim(add_square(t, 'N', n), n);
  for (int n : products) aim(add_square(t, 'N', n), n);
  for (int n : {3, 10}) add_square(t, 'T', n);
  for (int n : products) aim(add_square(t, 'T', n), n);
  // Long sums into small destinations (LPolyFit's normal matrix among
  // them), and a rank-16 update.
  add_shape(t, 'T', 6, 1000, 6).targets = {{Column::OpenBlas, 1.0}};
  add_shape(t, 'T', 4, 100000, 4).targets = {{Column::OpenBlas, 1.0}};
  aim(add_shape(t, 'N', 16, 1000, 16), 16);
  add_shape(t, 'T', 16, 1000, 16).targets = {{Column::OpenBlas, 1.0}};
  add_shape(t, 'N', 1000, 16, 1000).targets = {{Column::Blis, 1.0}, {Column::OpenBlas, 1.0}};
  // Small systems against Eigen's LU, a large one against dgesv.
  for (int n : solves) {
    Row &row = add_lsolve(t, n);
    if (n >= 16 && n <= 64) row.targets = {{Column::Eigen, 1.0}};
    if (n >= 4000) row.targets = {{Column::OpenBlas, 1.0}};
  }
  add_lpolyfit(t, 10, 2).targets = {{Column::OpenBlas, 3.8}};
  add_lpolyfit(t, 1000, 5).targets = {{Column::OpenBlas, 1.25}};
  for (double count : {1e3, 1e4, 1e5, 1e6, 4e6, 1.6e7}) t.add_memcpy(count);
  add_mvmul(t, 'N', mv);
  add_mvmul(t, 'T', mv);
  add_copies(t, 'N', matrices);
  add_copies(t, 'T', matrices);
  add_msum(t, 'N', matrices);
  add_msum(t, 'T', matrices);
  add_from_vectors(t, matrices);
  add_vectors(t, vectors);
  return t.take();
}

}  // namespace bench

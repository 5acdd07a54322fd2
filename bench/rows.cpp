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
    case Column::OpenBlasOwn: return "OpenBLAS own";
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

  void add(std::string routine, std::string size, Unit unit, double work, double elements,
           bool heavy, std::function<std::unique_ptr<Data>()> make,
           std::vector<Impl> impls) {
    rows_.push_back(Row{std::move(routine), std::move(size), unit, work, elements, false,
                        reps(heavy), std::move(make), std::move(impls)});
  }

  void add_memcpy(double count) {
    const std::size_t c = static_cast<std::size_t>(count);
    rows_.push_back(Row{"memcpy", count_text(count), Unit::Gbytes, 16.0 * count, count, true,
                        reps(false),
                        [c] {
                          auto d = std::make_unique<Data>();
                          d->x = uniform(c, 1);
                          d->y = Doubles(c);
                          return d;
                        },
                        {{Column::PlainC, true,
                          [c](Data &d) { std::memcpy(d.y, d.x, c * sizeof(double)); }}}});
  }

  std::vector<Row> take() { return std::move(rows_); }

 private:
  const Options &options_;
  std::vector<Row> rows_;
};

void add_mmmul(Table &t, char f, const std::vector<int> &sizes) {
  for (int n : sizes) {
    const bool tr = f == 'T';
    t.add(quoted("MMMul", f), std::to_string(n), Unit::Gflops, 2.0 * n * n * n, sq(n),
          n >= 1000,
          [n] {
            auto d = std::make_unique<Data>();
            d->a = uniform(sq(n), 1);
            d->b = uniform(sq(n), 2);
            d->c = Doubles(sq(n));
            return d;
          },
          {{Column::Orvane, true,
            [=](Data &d) { MMMul(flag(f), 1.0, d.a, n, n, d.b, n, 0.0, d.c); }},
           {Column::OpenBlas, true,
            [=](Data &d) {
              cblas_dgemm(CblasColMajor, cblas_trans(f), CblasNoTrans, n, n, n, 1.0, d.a, n,
                          d.b, n, 0.0, d.c, n);
            }},
           {Column::Eigen, true, [=](Data &d) { peers::eigen_gemm(tr, n, d.a, d.b, d.c); }}});
  }
}

void add_lsolve(Table &t, const std::vector<int> &sizes) {
  for (int n : sizes) {
    const std::size_t bytes_b = sizeof(double) * n;
    t.add("LSolve", std::to_string(n), Unit::Gflops, 2.0 * n * n * n / 3.0 + 2.0 * n * n,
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
          {{Column::Orvane, true,
            [=](Data &d) {
              std::memcpy(d.x, d.b, bytes_b);
              LSolve(flag('N'), d.a, n, d.x);
            }},
           {Column::OpenBlas, true,
            [=](Data &d) {
              std::memcpy(d.w, d.a, bytes_b * n);
              std::memcpy(d.x, d.b, bytes_b);
              LAPACKE_dgesv(LAPACK_COL_MAJOR, n, 1, d.w, n, d.ipiv.data(), d.x, n);
            }},
           {Column::Eigen, true,
            [=](Data &d) {
              peers::eigen_lu_solve(static_cast<peers::EigenLu *>(d.peer.get()), n, d.a, d.b,
                                    d.x);
            }}});
  }
}

// m points, degree g: p = g + 1 coefficients, highest degree first.
void add_lpolyfit(Table &t, int m, int g) {
  const int p = g + 1;
  t.add("LPolyFit", std::to_string(m) + " points, degree " + std::to_string(g), Unit::Gflops,
        2.0 * m * p * p, m, false,
        [m, p] {
          auto d = std::make_unique<Data>();
          d->x = Doubles(m);  // abscissae
          d->y = uniform(m, 5);
          for (int i = 0; i < m; ++i) {
            const double ti = -1.0 + 2.0 * i / (m - 1);
            d->x[i] = ti;
            d->y[i] = 1.0 + 2.0 * ti - 3.0 * ti * ti + 0.01 * d->y[i];
          }
          d->c = Doubles(p);      // coefficients
          d->w = Doubles(static_cast<std::size_t>(m) * p);  // the peer's matrix of powers
          d->a = Doubles(m);      // the peer's right-hand side
          return d;
        },
        {{Column::Orvane, true, [=](Data &d) { LPolyFit(d.x, d.y, m, d.c, g); }},
         {Column::OpenBlas, true, [=](Data &d) {
            for (int i = 0; i < m; ++i) {
              double power = 1.0;
              for (int k = 0; k <= g; ++k) {
                d.w[i + static_cast<std::size_t>(m) * (g - k)] = power;
                power *= d.x[i];
              }
            }
            std::memcpy(d.a, d.y, sizeof(double) * m);
            LAPACKE_dgels(LAPACK_COL_MAJOR, 'N', m, p, 1, d.w, m, d.a, m);
            std::memcpy(d.c, d.a, sizeof(double) * p);
          }}});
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
          {{Column::Orvane, true,
            [=](Data &d) { MVMul(flag(f), 1.0, d.a, n, n, d.x, 0.0, d.y); }},
           {Column::OpenBlas, true,
            [=](Data &d) {
              cblas_dgemv(CblasColMajor, cblas_trans(f), n, n, 1.0, d.a, n, d.x, 1, 0.0, d.y,
                          1);
            }},
           {Column::Eigen, true, [=](Data &d) { peers::eigen_gemv(tr, n, d.a, d.x, d.y); }}});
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
          {{Column::Orvane, true, [=](Data &d) { MCpy(flag(f), 1.0, d.a, n, n, d.b); }},
           {Column::OpenBlas, true,
            [=](Data &d) {
              cblas_domatcopy(CblasColMajor, cblas_trans(f), n, n, 1.0, d.a, n, d.b, n);
            }},
           {Column::Eigen, true,
            [=](Data &d) { peers::eigen_copy(tr, n, n, d.a, n, d.b, n); }}});
  for (int n : sizes) {
    const int ld = n + 1;
    t.add(quoted("MCpyBlock", f), std::to_string(n), Unit::Gbytes, 16.0 * sq(n), sq(n), false,
          [n, ld] { return two_matrices(ld, n); },
          {{Column::Orvane, true,
            [=](Data &d) { MCpyBlock(flag(f), 1.0, d.a, ld, n, n, d.b, ld); }},
           {Column::OpenBlas, true,
            [=](Data &d) {
              cblas_domatcopy(CblasColMajor, cblas_trans(f), n, n, 1.0, d.a, ld, d.b, ld);
            }},
           {Column::Eigen, true,
            [=](Data &d) { peers::eigen_copy(tr, n, n, d.a, ld, d.b, ld); }}});
  }
}

void add_msum(Table &t, char f, const std::vector<int> &sizes) {
  const bool tr = f == 'T';
  for (int n : sizes) {
    std::vector<Impl> impls{
        {Column::Orvane, true, [=](Data &d) { MSum(flag(f), kUpdateAlpha, d.a, n, n, d.b); }},
        {Column::Eigen, true,
         [=](Data &d) { peers::eigen_add(tr, n, kUpdateAlpha, d.a, d.b); }}};
    if (!tr)  // OpenBLAS's matrix add does not transpose
      impls.insert(impls.begin() + 1,
                   Impl{Column::OpenBlas, true, [=](Data &d) {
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
          {{Column::Orvane, true, [=](Data &d) { VCpy(1.0, d.x, d.y, n); }},
           {Column::OpenBlas, true, [=](Data &d) { cblas_dcopy(n, d.x, 1, d.y, 1); }},
           {Column::Eigen, true, [=](Data &d) { peers::eigen_vcopy(n, d.x, d.y); }}});
  for (int n : sizes)
    t.add("VSum", count_text(n), Unit::Gbytes, 24.0 * n, n, false, [n] { return two_vectors(n); },
          {{Column::Orvane, true, [=](Data &d) { VSum(kUpdateAlpha, d.x, n, d.y); }},
           {Column::OpenBlas, true,
            [=](Data &d) { cblas_daxpy(n, kUpdateAlpha, d.x, 1, d.y, 1); }},
           {Column::Eigen, true, [=](Data &d) { peers::eigen_axpy(n, kUpdateAlpha, d.x, d.y); }}});
  for (int n : sizes)
    t.add("VSwap", count_text(n), Unit::Gbytes, 32.0 * n, n, false,
          [n] { return two_vectors(n); },
          {{Column::Orvane, true, [=](Data &d) { VSwap(d.x, d.y, n); }},
           {Column::OpenBlas, true, [=](Data &d) { cblas_dswap(n, d.x, 1, d.y, 1); }},
           {Column::Eigen, true, [=](Data &d) { peers::eigen_swap(n, d.x, d.y); }}});
  // ddot and dsum reassociate their sums; the contract's order is one
  // dependent addition per element, the plain C loop.
  for (int n : sizes)
    t.add("VProd", count_text(n), Unit::Gbytes, 16.0 * n, n, false,
          [n] { return two_vectors(n); },
          {{Column::Orvane, true, [=](Data &d) { d.sink = VProd(d.x, d.y, n); }},
           {Column::OpenBlas, false, [=](Data &d) { d.sink = cblas_ddot(n, d.x, 1, d.y, 1); }},
           {Column::PlainC, true, [=](Data &d) { d.sink = peers::loop_dot(n, d.x, d.y); }}});
  for (int n : sizes)
    t.add("VNorm1", count_text(n), Unit::Gbytes, 8.0 * n, n, false,
          [n] { return two_vectors(n); },
          {{Column::Orvane, true, [=](Data &d) { d.sink = VNorm1(d.x, n); }},
           {Column::OpenBlas, false, [=](Data &d) { d.sink = cblas_dsum(n, d.x, 1); }},
           {Column::PlainC, true, [=](Data &d) { d.sink = peers::loop_sum(n, d.x); }}});
  for (int n : sizes)
    t.add("VNormMax", count_text(n), Unit::Gbytes, 8.0 * n, n, false,
          [n] { return two_vectors(n); },
          {{Column::Orvane, true, [=](Data &d) { d.sink = VNormMax(d.x, n); }},
           {Column::PlainC, true, [=](Data &d) { d.sink = peers::loop_max(n, d.x); }}});
  for (int n : sizes)
    t.add("VIni", count_text(n), Unit::Gbytes, 8.0 * n, n, false,
          [n] { return two_vectors(n); },
          {{Column::Orvane, true, [=](Data &d) { VIni(d.y, n, 0.5, 2.5); }},
           {Column::PlainC, true, [=](Data &d) { peers::loop_fill(n, 0.5, 2.5, d.y); }}});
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
          {{Column::Orvane, true, [=](Data &d) { VProdT(kUpdateAlpha, d.x, n, d.y, n, d.c); }},
           {Column::OpenBlas, true,
            [=](Data &d) {
              cblas_dger(CblasColMajor, n, n, kUpdateAlpha, d.x, 1, d.y, 1, d.c, n);
            }},
           {Column::Eigen, true,
            [=](Data &d) { peers::eigen_outer(n, kUpdateAlpha, d.x, d.y, d.c); }}});
  for (int n : sizes)
    t.add("MIni", std::to_string(n), Unit::Gbytes, 8.0 * (sq(n) + n), sq(n), false,
          [n] {
            auto d = two_vectors(n);
            d->c = Doubles(sq(n));
            return d;
          },
          {{Column::Orvane, true, [=](Data &d) { MIni(d.c, n, n, d.x); }},
           {Column::PlainC, true, [=](Data &d) { peers::loop_diagonal(n, d.x, d.c); }}});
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

void check_peers(std::vector<Row> &rows) {
  for (Row &row : rows) {
    const auto orvane = std::find_if(row.impls.begin(), row.impls.end(),
                                     [](const Impl &i) { return i.column == Column::Orvane; });
    if (orvane == row.impls.end()) continue;
    // Orvane's outputs: the arrays its call changed.
    std::unique_ptr<Data> ours = row.make();
    if (!ours->ok()) continue;
    const auto before = contents(*ours);
    orvane->run(*ours);
    const auto expected = contents(*ours);
    for (Impl &impl : row.impls) {
      if (impl.column == Column::Orvane || impl.column == Column::PlainC || !impl.counted)
        continue;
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
}

void pin_peers() {
  openblas_set_num_threads(1);
  // The peers at their best: no scan of the inputs for NaN before each call.
  LAPACKE_set_nancheck(0);
}

std::vector<Row> make_rows(const Options &options) {
  const bool full = !options.quick;
  std::vector<int> products{3, 10, 32, 100, 256, 500, 1000};
  std::vector<int> solves{3, 10, 100, 300, 1000};
  std::vector<int> mv{100, 1000, 4000};
  if (full) {
    products.push_back(2000);
    solves.push_back(2000);
    mv.push_back(8000);
  }
  const std::vector<int> matrices{100, 1000, 4000};
  const std::vector<int> vectors{1000, 100000, 1000000, 4000000};

  Table t(options);
  add_mmmul(t, 'N', products);
  add_mmmul(t, 'T', products);
  add_lsolve(t, solves);
  add_lpolyfit(t, 10, 2);
  add_lpolyfit(t, 1000, 5);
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

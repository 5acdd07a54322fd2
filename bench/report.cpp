// What the run measured, as markdown: the machine, then the table.
#include <benchmark/benchmark.h>
#include <cblas.h>
#include <dlfcn.h>
#include <sys/utsname.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <sstream>

#include "bench.h"
#include "kernels/cpu.h"
#include "kernels/tuning.h"
#include "peers.h"

namespace bench {
namespace {

std::string first_line_of(const char *path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The value of the first "key : value" line of /proc/cpuinfo.
std::string cpuinfo(const std::string &key) {
  std::ifstream in("/proc/cpuinfo");
  for (std::string line; std::getline(in, line);) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    name.erase(name.find_last_not_of(" \t") + 1);
    if (name == key) return colon + 2 <= line.size() ? line.substr(colon + 2) : "";
  }
  return "?";
}

bool has_flag(const std::string &flags, const char *flag) {
  std::istringstream words(flags);
  for (std::string w; words >> w;)
    if (w == flag) return true;
  return false;
}

// The file name (without its folder) of the library that defines `symbol`
// in this process.
std::string library_of(const char *symbol) {
  Dl_info info;
  void *address = dlsym(RTLD_DEFAULT, symbol);
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr)
    return "?";
  const std::string file = info.dli_fname;
  return file.substr(file.find_last_of('/') + 1);
}

std::string openblas_text() {
  return std::string(openblas_get_config()) + ", core " + openblas_get_corename();
}

std::string bytes_text(long bytes) {
  if (bytes >= (1L << 20) && bytes % (1L << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " B";
}

std::string caches_text() {
  const benchmark::CPUInfo &cpu = benchmark::CPUInfo::Get();
  std::string text;
  for (const auto &c : cpu.caches) {
    if (!text.empty()) text += ", ";
    text += "L" + std::to_string(c.level) + " " + c.type + " " + bytes_text(c.size);
    if (c.num_sharing > 1) text += " shared by " + std::to_string(c.num_sharing) + " CPUs";
  }
  return text.empty() ? "?" : text;
}

std::string number(double v) {
  char buf[32];
  if (!std::isfinite(v)) return "—";
  if (v >= 100)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else if (v >= 10)
    std::snprintf(buf, sizeof buf, "%.1f", v);
  else if (v >= 1)
    std::snprintf(buf, sizeof buf, "%.2f", v);
  else
    std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

std::string ratio(double v) {
  if (!std::isfinite(v)) return "—";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

const double kNone = std::nan("");

// The best (shortest) time per call of each column of row r.
std::vector<double> best_times(const Times &times, std::size_t r) {
  std::vector<double> best(kColumnCount, kNone);
  for (int k = 0; k < kColumnCount; ++k)
    if (!times[r][k].empty()) best[k] = *std::min_element(times[r][k].begin(), times[r][k].end());
  return best;
}

// Orvane's rate in the unit of row r, or NaN when it did not run.
double rate(const Row &row, double seconds) { return row.work / seconds / 1e9; }

}  // namespace

bool write_pinned(const std::string &path, const std::vector<Row> &rows, const Times &times) {
  std::ofstream out(path);
  out << openblas_text() << "\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<double> best = best_times(times, r);
    bool disagrees = false;
    for (const Impl &impl : rows[r].impls)
      if (impl.column == Column::OpenBlas) disagrees = impl.disagrees;
    char line[128];
    std::snprintf(line, sizeof line, "%zu %.9g %.9g %d\n", r,
                  best[static_cast<int>(Column::Orvane)], best[static_cast<int>(Column::OpenBlas)],
                  disagrees ? 1 : 0);
    out << line;
  }
  return static_cast<bool>(out);
}

Pinned read_pinned(const std::string &path, const std::vector<Row> &rows) {
  Pinned pinned;
  pinned.orvane.assign(rows.size(), kNone);
  pinned.peer.assign(rows.size(), kNone);
  pinned.disagrees.assign(rows.size(), false);
  if (path.empty()) return pinned;
  std::ifstream in(path);
  if (!std::getline(in, pinned.openblas)) return pinned;
  std::size_t r = 0;
  std::string orvane, peer;
  int disagrees = 0;
  while (in >> r >> orvane >> peer >> disagrees) {
    if (r >= rows.size()) break;
    pinned.orvane[r] = std::strtod(orvane.c_str(), nullptr);
    pinned.peer[r] = std::strtod(peer.c_str(), nullptr);
    pinned.disagrees[r] = disagrees != 0;
  }
  return pinned;
}

std::string describe_machine(const Described &d) {
  const benchmark::CPUInfo &cpu = benchmark::CPUInfo::Get();
  const std::string flags = cpuinfo("flags");
  auto yes_no = [&](const char *f) { return has_flag(flags, f) ? "yes" : "no"; };
  utsname un{};
  uname(&un);
  char date[64];
  const std::time_t now = std::time(nullptr);
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  char mhz[32], peak[160];
  std::snprintf(mhz, sizeof mhz, "%.0f MHz", cpu.cycles_per_second / 1e6);
  std::snprintf(peak, sizeof peak, "%.0f flop a cycle at the measured %.2f GHz: %.1f GFLOP/s",
                d.peak.flops_per_cycle, d.peak.clock_hz / 1e9, d.peak.gflops());
  const orvane::CpuFeatures f = orvane::cpu_features();
  const char *pinned_core = std::getenv("OPENBLAS_CORETYPE");
  const char *pinned_l2 = std::getenv("OPENBLAS_L2_SIZE");

  std::ostringstream out;
  out << "- CPU: " << cpuinfo("model name") << " (family " << cpuinfo("cpu family")
      << ", model " << cpuinfo("model") << "), " << cpu.num_cpus << " logical CPUs, reported clock " << mhz
      << "; AVX2 " << yes_no("avx2") << ", FMA " << yes_no("fma") << ", AVX-512F "
      << yes_no("avx512f") << "\n"
      << "- Double-precision peak of one core: " << peak << " (" << d.peak.basis
      << "; the clock from a chain of dependent integer additions, one a cycle, the "
         "fastest of a few runs at the start and at the end)\n"
      << "- Caches: " << caches_text() << "\n"
      << "- System: " << un.sysname << " " << un.release << "; load average at the start "
      << first_line_of("/proc/loadavg").substr(0, 14) << "\n"
      << "- Compiler: " << ORVANE_BENCH_COMPILER << ", build type " << ORVANE_BENCH_BUILD_TYPE
      << "\n"
      << "- Orvane: " << library_of("MMMul") << (d.commit.empty() ? "" : ", commit " + d.commit)
      << ", kernel path " << orvane::path_name(library_path(f)) << ", tuning "
      << orvane::tuning_for(f).name << "\n"
      << "- OpenBLAS (one thread; LAPACK routines from " << library_of("dgesv_")
      << "): " << openblas_text() << ", the kernel it picks itself"
      << (pinned_core != nullptr || pinned_l2 != nullptr ? " (yet OPENBLAS_CORETYPE or "
                                                           "OPENBLAS_L2_SIZE is set here)"
                                                         : "")
      << (d.pinned.openblas.empty()
              ? std::string()
              : "; pinned: as the environment pins it, in a second run: " + d.pinned.openblas)
      << "\n"
      << "- BLIS " << peers::blis_description()
      << (d.blis_own.empty() ? std::string() : "; BLIS's own choice here: " + d.blis_own) << "\n"
      << "- libxsmm " << peers::xsmm_description() << "\n"
      << "- Eigen " << peers::eigen_description() << "\n"
      << "- Date: " << date << "\n";
  return out.str();
}

namespace {

struct Cell {
  double seconds = kNone;
  bool shown = false;  // the row has this column
  Kind kind = Kind::Compared;
  bool disagrees = false;
};

// Row r's columns: best times, kinds and marks, the pinned run's OpenBLAS
// among them.
std::vector<Cell> cells_of(const std::vector<Row> &rows, const Times &times, std::size_t r,
                           const Pinned &pinned) {
  const std::vector<double> best = best_times(times, r);
  std::vector<Cell> cells(kColumnCount);
  for (const Impl &impl : rows[r].impls) {
    Cell &c = cells[static_cast<int>(impl.column)];
    c = {best[static_cast<int>(impl.column)], true, impl.kind, impl.disagrees};
    if (impl.column == Column::OpenBlas) {
      Cell &p = cells[static_cast<int>(Column::OpenBlasPinned)];
      p = {pinned.peer[r], std::isfinite(pinned.peer[r]), impl.kind, pinned.disagrees[r]};
    }
  }
  return cells;
}

bool compared(const Cell &c) {
  return c.shown && c.kind == Kind::Compared && !c.disagrees && std::isfinite(c.seconds);
}

// The peer's time over Orvane's from the calls that took turns with it:
// the pinned OpenBLAS ran beside its own run's Orvane.
double ratio_of(const std::vector<Cell> &cells, Column k, std::size_t r, const Pinned &pinned) {
  const Cell &c = cells[static_cast<int>(k)];
  if (!compared(c)) return kNone;
  const double ours = k == Column::OpenBlasPinned
                          ? pinned.orvane[r]
                          : cells[static_cast<int>(Column::Orvane)].seconds;
  return c.seconds / ours;
}

}  // namespace

std::string results_table(const std::vector<Row> &rows, const Times &times,
                          const Options &options, const Described &d) {
  // memcpy's bandwidth by size, the reference of the memory-bound rows.
  std::vector<std::pair<double, double>> memcpy_rates;  // elements, GB/s
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const double t = best_times(times, r)[static_cast<int>(Column::PlainC)];
    if (rows[r].is_memcpy && std::isfinite(t))
      memcpy_rates.emplace_back(rows[r].elements, rate(rows[r], t));
  }
  auto memcpy_rate_near = [&](double elements) {
    double best = kNone, distance = INFINITY;
    for (const auto &[e, gbs] : memcpy_rates) {
      const double dist = std::fabs(std::log(e / elements));
      if (dist < distance) distance = dist, best = gbs;
    }
    return best;
  };

  // The rows this run measured, and the columns any of them has.
  std::vector<std::size_t> measured;
  std::vector<bool> has_column(kColumnCount, false);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<Cell> cells = cells_of(rows, times, r, d.pinned);
    if (std::none_of(cells.begin(), cells.end(),
                     [](const Cell &c) { return std::isfinite(c.seconds); }))
      continue;  // filtered out of this run
    measured.push_back(r);
    for (int k = 0; k < kColumnCount; ++k)
      if (std::isfinite(cells[k].seconds)) has_column[k] = true;
  }

  std::ostringstream out;
  out << "| routine | n | unit |";
  for (int k = 0; k < kColumnCount; ++k)
    if (has_column[k]) out << " " << column_name(static_cast<Column>(k)) << " |";
  out << " peer time ÷ Orvane's | Orvane ÷ peak | Orvane ÷ memcpy |\n|---|---|---|";
  for (int k = 0; k < kColumnCount; ++k)
    if (has_column[k]) out << "---:|";
  out << "---:|---:|---:|\n";

  for (std::size_t r : measured) {
    const Row &row = rows[r];
    const std::vector<Cell> cells = cells_of(rows, times, r, d.pinned);
    const double ours = cells[static_cast<int>(Column::Orvane)].seconds;
    double worst = INFINITY;
    out << "| " << row.routine << " | " << row.size << " | "
        << (row.unit == Unit::Gflops ? "GFLOP/s" : "GB/s") << " |";
    for (int k = 0; k < kColumnCount; ++k) {
      if (!has_column[k]) continue;
      const Cell &c = cells[k];
      const char *mark = c.disagrees ? "✗"
                         : c.kind == Kind::Reassociates ? "†"
                         : c.kind == Kind::Part         ? "‡"
                                                        : "";
      out << " " << (std::isfinite(c.seconds) ? number(rate(row, c.seconds)) : "—") << mark
          << " |";
      if (k != static_cast<int>(Column::Orvane) && compared(c))
        worst = std::min(worst, ratio_of(cells, static_cast<Column>(k), r, d.pinned));
    }
    out << " " << ratio(worst) << " | ";
    if (row.unit == Unit::Gflops && std::isfinite(ours))
      out << ratio(rate(row, ours) / d.peak.gflops());
    else
      out << "—";
    out << " | ";
    if (row.unit == Unit::Gbytes && !row.is_memcpy && std::isfinite(ours))
      out << ratio(rate(row, ours) / memcpy_rate_near(row.elements));
    else
      out << "—";
    out << " |\n";
  }

  out << "\nEach figure is the best of " << options.repetitions << " repetitions"
      << (options.repetitions > options.heavy_repetitions
              ? " (" + std::to_string(options.heavy_repetitions) +
                    " for the products and solves of a billion multiply-adds and more)"
              : std::string())
      << " of at least " << options.min_time << " s of calls. The columns of a row ran one after the other, one repetition of each "
         "in turn (rotating which goes first), on the same inputs: uniform in [-1, 1).\n\n"
         "- *peer time ÷ Orvane's*: the fastest compared peer's time per call over Orvane's; "
         "1.0 = as fast, higher = Orvane faster."
      << (d.pinned.openblas.empty()
              ? ""
              : " *OpenBLAS pinned* ran in a second process of the same rows (OpenBLAS reads "
                "the variables when it loads), its calls taking turns with Orvane's there: its "
                "ratio is over that run's Orvane time.")
      << "\n"
         "- *Orvane ÷ peak*: Orvane's GFLOP/s over the core's double-precision peak (above).\n"
         "- ✗ differed from Orvane's result by more than rounding (1e-8 of the largest "
         "magnitude) when checked before the timing: shown, not compared. Every other peer "
         "agreed.\n"
         "- *Orvane ÷ memcpy*: Orvane's GB/s over memcpy's at the nearest size.\n"
         "- † reassociates the sum (ddot, dsum): shown, not compared. VProd and VNorm1 add "
         "one term after the other, as does the plain C loop, their peer.\n"
         "- ‡ a part of Orvane's work timed alone, in the row's unit: LPolyFit's pow calls "
         "(the matrix of powers); its share is in the targets below.\n"
         "- GFLOP/s count 2mnk for MMMul (m × k × n: m × n elements, sums of k terms; n "
         "alone for squares), 2n³/3 + 2n² for LSolve and 2mp² for LPolyFit (m points, p = "
         "degree + 1: the normal matrix).\n"
         "- GB/s count the bytes Orvane's call reads and writes, for every column of the row: "
         "MVMul 8(n² + 2n) (its GFLOP/s are a quarter of that), MCpy and MCpyBlock 16n², MSum "
         "24n², VProdT 8(n² + 2n) (dger also reads the matrix), MIni 8(n² + n), VCpy and memcpy "
         "16n, VSum 24n, VSwap 32n, VProd 16n, VNorm1, VNormMax and VIni 8n.\n"
         "- MMMul and MVMul: dAlpha 1.0, dBeta 0.0 (dgemm NN/TN, bli_dgemm, libxsmm's kernel "
         "of the shape made before the timing ('N' only, up to 128 × 128 elements), dgemv N/T, "
         "Eigen A*B, A^T*B). Copies: dAlpha 1.0 (byte copies; OpenBLAS domatcopy, dcopy); "
         "MCpyBlock copies an n × n block between arrays of column stride n + 1. Updates "
         "(VSum, MSum, VProdT): dAlpha 0.75 (daxpy, dgeadd, dger).\n"
         "- LSolve: b is copied into x on every side; LAPACKE_dgesv also gets a fresh copy of "
         "A (LSolve copies A itself), Eigen's PartialPivLU copies A into storage made before "
         "the timing.\n"
         "- LPolyFit's peer builds the matrix of powers by the same pow calls as LPolyFit "
         "(t^g ... t^1, then ones) and solves the least-squares problem with LAPACKE_dgels "
         "(QR).\n";
  return out.str();
}

std::string targets_table(const std::vector<Row> &rows, const Times &times, const Described &d) {
  std::ostringstream table;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Row &row = rows[r];
    if (row.targets.empty() && row.peak_target <= 0.0) continue;
    const std::vector<Cell> cells = cells_of(rows, times, r, d.pinned);
    const double ours = cells[static_cast<int>(Column::Orvane)].seconds;
    if (!std::isfinite(ours)) continue;
    std::string aim, got;
    bool met = true;
    auto add = [](std::string &text, const std::string &part) {
      text += (text.empty() ? "" : ", ") + part;
    };
    for (const Target &target : row.targets) {
      const double q = ratio_of(cells, target.peer, r, d.pinned);
      add(aim, "≥ " + ratio(target.ratio) + " of " + column_name(target.peer));
      add(got, ratio(q) + " of " + column_name(target.peer));
      met = met && std::isfinite(q) && q >= target.ratio;
    }
    if (row.peak_target > 0.0) {
      add(aim, "≥ " + ratio(row.peak_target) + " of peak");
      const double share = rate(row, ours) / d.peak.gflops();
      std::string peers_share;
      for (const Target &target : row.targets) {
        const Cell &c = cells[static_cast<int>(target.peer)];
        if (compared(c))
          add(peers_share, std::string(column_name(target.peer)) + " " +
                               ratio(rate(row, c.seconds) / d.peak.gflops()));
      }
      add(got, ratio(share) + " of peak" + (peers_share.empty() ? "" : " (" + peers_share + ")"));
      met = met && std::isfinite(share) && share >= row.peak_target;
    }
    for (Column k : row.reported) {
      const double q = ratio_of(cells, k, r, d.pinned);
      if (std::isfinite(q)) got += "; " + ratio(q) + " of " + column_name(k);
    }
    // A part of the work timed alone: its share of Orvane's time and of
    // each target peer's.
    for (int k = 0; k < kColumnCount; ++k) {
      if (cells[k].kind != Kind::Part || !std::isfinite(cells[k].seconds)) continue;
      char text[96];
      std::snprintf(text, sizeof text, "; %s %.0f %% of Orvane's time", row.part.c_str(),
                    100.0 * cells[k].seconds / ours);
      got += text;
      for (const Target &target : row.targets) {
        const Cell &c = cells[static_cast<int>(target.peer)];
        if (!compared(c)) continue;
        std::snprintf(text, sizeof text, ", %.0f %% of %s's", 100.0 * cells[k].seconds / c.seconds,
                      column_name(target.peer));
        got += text;
      }
    }
    char time[48];
    std::snprintf(time, sizeof time, "%.3g µs", ours * 1e6);
    table << "| " << row.routine << " | " << row.size << " | " << time << " | " << aim << " | "
          << got << " | " << (met ? "yes" : "**no**") << " |\n";
  }
  if (table.str().empty()) return "";
  return "\n## Targets\n\n"
         "What the rows aim at, each ratio a peer's time over Orvane's from the interleaved "
         "calls above (1.0 = as fast), and the share of the core's peak.\n\n"
         "| routine | n | Orvane's time | target | measured | met |\n"
         "|---|---|---:|---|---|---|\n" +
         table.str();
}

std::string windows_section(const std::vector<Row> &rows, const Times &times,
                            const std::string &path) {
  if (path.empty()) return "";
  std::ifstream in(path);
  std::ostringstream notes, table;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string routine, flag;
    int n = 0;
    double wine_gflops = 0;
    if (!(words >> routine >> flag >> n >> wine_gflops)) {
      notes << line << "\n";
      continue;
    }
    const std::string name = routine + " '" + flag + "'";
    double linux_gflops = kNone;
    for (std::size_t r = 0; r < rows.size(); ++r)
      if (rows[r].routine == name && rows[r].size == std::to_string(n)) {
        const double t = best_times(times, r)[static_cast<int>(Column::Orvane)];
        if (std::isfinite(t)) linux_gflops = rate(rows[r], t);
      }
    table << "| " << name << " | " << n << " | " << number(linux_gflops) << " | "
          << number(wine_gflops) << " | " << ratio(wine_gflops / linux_gflops) << " |\n";
  }
  std::ostringstream out;
  out << "\n## The 32-bit Windows DLL under Wine\n\n";
  if (!table.str().empty())
    out << "Orvane.dll built for i686 with release flags, called by a 32-bit host under Wine "
           "and timed with QueryPerformanceCounter (best of 10 repetitions of at least 0.2 s, the flags taking turns), "
           "beside this run's Linux x86-64 figure. Target: at least 0.5 of the Linux build.\n\n";
  out << notes.str();
  if (!table.str().empty())
    out << "\n| routine | n | Linux GFLOP/s | Wine GFLOP/s | Wine ÷ Linux |\n"
           "|---|---|---:|---:|---:|\n"
        << table.str();
  return out.str();
}

}  // namespace bench

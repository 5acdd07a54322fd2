// What the run measured, as markdown: the machine, then the table.
#include <benchmark/benchmark.h>
#include <cblas.h>
#include <dlfcn.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>

#include "bench.h"
#include "kernels/cpu.h"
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

// The kernel set the library runs here: the last one, in the order of
// Path, whose availability rule holds (kernels/path_table.cpp).  The
// program has the rules of kernels/cpu.cpp compiled in, not the sets.
const char *library_path() {
  const orvane::CpuFeatures f = orvane::cpu_features();
  return orvane::path_name(orvane::runs_avx512(f)  ? orvane::Path::Avx512
                           : orvane::runs_avx2(f) ? orvane::Path::Avx2
                                                  : orvane::Path::Sse2);
}

}  // namespace

bool write_own_choice(const std::string &path, const std::vector<Row> &rows, const Times &times) {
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

OwnChoice read_own_choice(const std::string &path, const std::vector<Row> &rows) {
  OwnChoice own;
  own.orvane.assign(rows.size(), kNone);
  own.peer.assign(rows.size(), kNone);
  own.disagrees.assign(rows.size(), false);
  if (path.empty()) return own;
  std::ifstream in(path);
  if (!std::getline(in, own.openblas)) return own;
  std::size_t r = 0;
  std::string orvane, peer;
  int disagrees = 0;
  while (in >> r >> orvane >> peer >> disagrees) {
    if (r >= rows.size()) break;
    own.orvane[r] = std::strtod(orvane.c_str(), nullptr);
    own.peer[r] = std::strtod(peer.c_str(), nullptr);
    own.disagrees[r] = disagrees != 0;
  }
  return own;
}

std::string describe_machine(const std::string &commit, const OwnChoice &own) {
  const benchmark::CPUInfo &cpu = benchmark::CPUInfo::Get();
  const std::string flags = cpuinfo("flags");
  auto yes_no = [&](const char *f) { return has_flag(flags, f) ? "yes" : "no"; };
  utsname un{};
  uname(&un);
  char date[64];
  const std::time_t now = std::time(nullptr);
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  char mhz[32];
  std::snprintf(mhz, sizeof mhz, "%.0f MHz", cpu.cycles_per_second / 1e6);

  std::ostringstream out;
  out << "- CPU: " << cpuinfo("model name") << " (family " << cpuinfo("cpu family")
      << ", model " << cpuinfo("model") << "), " << cpu.num_cpus << " logical CPUs, reported clock " << mhz
      << "; AVX2 " << yes_no("avx2") << ", FMA " << yes_no("fma") << ", AVX-512F "
      << yes_no("avx512f") << "\n"
      << "- Caches: " << caches_text() << "\n"
      << "- System: " << un.sysname << " " << un.release << "; load average at the start "
      << first_line_of("/proc/loadavg").substr(0, 14) << "\n"
      << "- Compiler: " << ORVANE_BENCH_COMPILER << ", build type " << ORVANE_BENCH_BUILD_TYPE
      << "\n"
      << "- Orvane: " << library_of("MMMul") << (commit.empty() ? "" : ", commit " + commit)
      << ", kernel path " << library_path() << "\n"
      << "- OpenBLAS (one thread; LAPACK routines from " << library_of("dgesv_")
      << "): as the environment pins it (OPENBLAS_CORETYPE "
      << (std::getenv("OPENBLAS_CORETYPE") ? std::getenv("OPENBLAS_CORETYPE") : "unset")
      << "): " << openblas_text() << "; own: with the kernel it picks itself "
      << "(OPENBLAS_CORETYPE and OPENBLAS_L2_SIZE unset, a second run): "
      << (own.openblas.empty() ? "not run" : own.openblas) << "\n"
      << "- Eigen " << peers::eigen_description() << "\n"
      << "- Date: " << date << "\n";
  return out.str();
}

std::string results_table(const std::vector<Row> &rows, const Times &times,
                          const Options &options, const OwnChoice &own) {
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
      const double d = std::fabs(std::log(e / elements));
      if (d < distance) distance = d, best = gbs;
    }
    return best;
  };

  std::ostringstream out;
  out << "| routine | n | unit |";
  for (int k = 0; k < kColumnCount; ++k) out << " " << column_name(static_cast<Column>(k)) << " |";
  out << " peer time ÷ Orvane's | Orvane ÷ memcpy |\n|---|---|---|";
  for (int k = 0; k < kColumnCount + 2; ++k) out << "---:|";
  out << "\n";

  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Row &row = rows[r];
    std::vector<double> best = best_times(times, r);
    if (std::none_of(best.begin(), best.end(), [](double t) { return std::isfinite(t); }))
      continue;  // filtered out of this run
    std::vector<bool> counted(kColumnCount, true), disagrees(kColumnCount, false);
    for (const Impl &impl : row.impls) {
      counted[static_cast<int>(impl.column)] = impl.counted;
      disagrees[static_cast<int>(impl.column)] = impl.disagrees;
      if (impl.column == Column::OpenBlas) counted[static_cast<int>(Column::OpenBlasOwn)] = impl.counted;
    }
    const int own_column = static_cast<int>(Column::OpenBlasOwn);
    best[own_column] = own.peer[r];
    disagrees[own_column] = own.disagrees[r];

    // Each peer's time over Orvane's of the same run, so that every ratio
    // comes from calls that took turns.
    const double ours = best[static_cast<int>(Column::Orvane)];
    double worst = INFINITY;
    out << "| " << row.routine << " | " << row.size << " | "
        << (row.unit == Unit::Gflops ? "GFLOP/s" : "GB/s") << " |";
    for (int k = 0; k < kColumnCount; ++k) {
      const double t = best[k];
      const char *mark = disagrees[k] ? "✗" : counted[k] ? "" : "†";
      out << " " << (std::isfinite(t) ? number(rate(row, t)) : "—") << mark << " |";
      if (k == static_cast<int>(Column::Orvane) || !counted[k] || disagrees[k] || !std::isfinite(t))
        continue;
      worst = std::min(worst, t / (k == own_column ? own.orvane[r] : ours));
    }
    out << " " << ratio(worst) << " | ";
    if (row.unit == Unit::Gbytes && !row.is_memcpy && std::isfinite(ours))
      out << ratio(rate(row, ours) / memcpy_rate_near(row.elements));
    else
      out << "—";
    out << " |\n";
  }

  out << "\nEach figure is the best of " << options.repetitions << " repetitions"
      << (options.repetitions > options.heavy_repetitions
              ? " (" + std::to_string(options.heavy_repetitions) +
                    " for the products and solves of n ≥ 1000)"
              : std::string())
      << " of at least " << options.min_time << " s of calls. The columns of a row ran one after the other, one repetition of each "
         "in turn (rotating which goes first), on the same inputs: uniform in [-1, 1).\n\n"
         "- *peer time ÷ Orvane's*: the fastest peer's time per call over Orvane's; 1.0 = as "
         "fast, higher = Orvane faster. *OpenBLAS own* ran in a second process of the same "
         "rows (OpenBLAS picks its kernel when it loads), its calls taking turns with "
         "Orvane's there: its ratio is over that run's Orvane time.\n"
         "- ✗ differed from Orvane's result by more than rounding (1e-8 of the largest "
         "magnitude) when checked before the timing: shown, not compared.\n"
         "- *Orvane ÷ memcpy*: Orvane's GB/s over memcpy's at the nearest size.\n"
         "- † reassociates the sum (ddot, dsum): shown, not compared. VProd and VNorm1 add "
         "one term after the other, as does the plain C loop, their peer.\n"
         "- GFLOP/s count 2n³ for MMMul, 2n³/3 + 2n² for LSolve and 2mp² for LPolyFit (m "
         "points, p = degree + 1: the normal matrix).\n"
         "- GB/s count the bytes Orvane's call reads and writes, for every column of the row: "
         "MVMul 8(n² + 2n) (its GFLOP/s are a quarter of that), MCpy and MCpyBlock 16n², MSum "
         "24n², VProdT 8(n² + 2n) (dger also reads the matrix), MIni 8(n² + n), VCpy and memcpy "
         "16n, VSum 24n, VSwap 32n, VProd 16n, VNorm1, VNormMax and VIni 8n.\n"
         "- MMMul and MVMul: dAlpha 1.0, dBeta 0.0 (dgemm NN/TN, dgemv N/T, Eigen A*B, "
         "A^T*B). Copies: dAlpha 1.0 (byte copies; OpenBLAS domatcopy, dcopy); MCpyBlock "
         "copies an n × n block between arrays of column stride n + 1. Updates (VSum, MSum, "
         "VProdT): dAlpha 0.75 (daxpy, dgeadd, dger).\n"
         "- LSolve: b is copied into x on every side; LAPACKE_dgesv also gets a fresh copy of "
         "A (LSolve copies A itself), Eigen's PartialPivLU copies A into storage made before "
         "the timing.\n"
         "- LPolyFit's peer builds the matrix of powers by multiplication and solves the "
         "least-squares problem with LAPACKE_dgels (QR).\n";
  return out.str();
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

// BLIS, loaded by dlopen with its names kept to itself (RTLD_LOCAL) and
// bound to its own first (RTLD_DEEPBIND): it defines dgemm_ and
// cblas_dgemm as OpenBLAS does, and neither may take the other's calls.
// Only blis.h's types are used here; nothing is linked against libblis.
#include <blis.h>
#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "peers.h"

namespace peers {
namespace {

struct Blis {
  void (*init)();
  void (*set_threads)(dim_t);
  arch_t (*query_id)();
  char *(*arch_string)(arch_t);
  char *(*version)();
  void (*dgemm)(trans_t, trans_t, dim_t, dim_t, dim_t, double *, double *, inc_t, inc_t,
                double *, inc_t, inc_t, double *, double *, inc_t, inc_t);
};

Blis g_blis;
bool g_loaded = false;

template <class F>
bool bind(void *lib, const char *name, F &f) {
  f = reinterpret_cast<F>(dlsym(lib, name));
  return f != nullptr;
}

// Debian's single-threaded build first: the threaded ones, even on one
// thread, take a lock through the kernel on every call (about 1 µs more
// on a 2 x 2 product measured on Zen 3); else the build the system
// chose for libblis.so.4.
void *open_blis() {
  for (const char *name : {"/usr/lib/" ORVANE_BENCH_MULTIARCH "/blis-serial/libblis.so.4",
                           "libblis.so.4", "libblis.so"})
    if (void *lib = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND)) return lib;
  return nullptr;
}

// The file BLIS was loaded from, with its folder: which of the builds.
std::string loaded_from(void *symbol) {
  Dl_info info;
  if (dladdr(symbol, &info) == 0 || info.dli_fname == nullptr) return "?";
  return info.dli_fname;
}

}  // namespace

bool blis_load() {
  if (g_loaded) return true;
  void *lib = open_blis();
  if (lib == nullptr) return false;
  Blis b;
  if (!bind(lib, "bli_init", b.init) || !bind(lib, "bli_thread_set_num_threads", b.set_threads) ||
      !bind(lib, "bli_arch_query_id", b.query_id) || !bind(lib, "bli_arch_string", b.arch_string) ||
      !bind(lib, "bli_info_get_version_str", b.version) || !bind(lib, "bli_dgemm", b.dgemm))
    return false;
  // BLIS 0.9 looks a forced kernel set up in its tables before they are
  // made unless it is initialised first.
  b.init();
  b.set_threads(1);
  g_blis = b;
  g_loaded = true;
  return true;
}

void blis_gemm(bool trans_a, int m, int n, int k, const double *a, const double *b, double *c) {
  double one = 1.0, zero = 0.0;
  // BLIS's interface takes no const; it reads A and B only.
  g_blis.dgemm(trans_a ? BLIS_TRANSPOSE : BLIS_NO_TRANSPOSE, BLIS_NO_TRANSPOSE, m, n, k, &one,
               const_cast<double *>(a), 1, trans_a ? k : m, const_cast<double *>(b), 1, k, &zero,
               c, 1, m);
}

std::string blis_description() {
  if (!g_loaded) return "not installed (libblis-dev)";
  const char *forced = std::getenv("BLIS_ARCH_TYPE");
  return std::string(g_blis.version()) + " (" +
         loaded_from(reinterpret_cast<void *>(g_blis.dgemm)) + "), one thread, kernel set " +
         g_blis.arch_string(g_blis.query_id()) +
         (forced != nullptr ? std::string(" (BLIS_ARCH_TYPE=") + forced + ")"
                            : std::string(" (its own choice)"));
}

int blis_arch_id(const std::string &name) {
  if (!blis_load()) return -1;
  for (int id = 0; id < BLIS_NUM_ARCHS; ++id)
    if (name == g_blis.arch_string(static_cast<arch_t>(id))) return id;
  return -1;
}

std::string blis_arch() {
  if (!blis_load()) return "";
  return g_blis.arch_string(g_blis.query_id());
}

}  // namespace peers

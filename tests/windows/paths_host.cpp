// Every path case (tests/paths) in the Windows builds, and the rule that
// chooses the path: the library's objects are linked in directly, so that
// the kernel path can be selected, and each path this machine can run is
// compared with the plain loops.
#include <cstdio>
#include <string>

#include "all_paths.h"
#include "dispatch_paths.h"

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  int failures = 0;
  orvane_cases::Outcome rule;
  orvane_paths::dispatch_rule(rule);
  orvane_paths::path_tables(rule);
  orvane_paths::documented_blocking(rule);
  for (const std::string &f : rule.failures()) {
    std::printf("FAIL: %s\n", f.c_str());
    ++failures;
  }
  std::printf("the path rule and tables of this build: %zu failure(s)\n",
              rule.failures().size());
  std::string ran, skipped;
  for (int p = 1; p < orvane::kPathCount; ++p) {
    const orvane::Path path = static_cast<orvane::Path>(p);
    if (!orvane::path_available(path)) {
      std::printf("SKIPPED: path %s is not available on this CPU and OS\n",
                  orvane::path_name(path));
      skipped += std::string(" ") + orvane::path_name(path);
      continue;
    }
    ran += std::string(" ") + orvane::path_name(path);
    for (const orvane_paths::PathCase &c : orvane_paths::kPathCases) {
      orvane_cases::Outcome out;
      c.run(path, out);
      for (const std::string &f : out.failures()) {
        std::printf("FAIL: %s on %s: %s\n", c.name, orvane::path_name(path), f.c_str());
        ++failures;
      }
      std::printf("%s on %s: %zu failure(s)\n", c.name, orvane::path_name(path),
                  out.failures().size());
    }
  }
  // One line for scripts/test-windows.sh to show.
  std::printf("kernel paths run:%s; skipped:%s\n", ran.c_str(),
              skipped.empty() ? " none" : skipped.c_str());
  orvane::select_path(orvane::best_path());
  return failures == 0 ? 0 : 1;
}

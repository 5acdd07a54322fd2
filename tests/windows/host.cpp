// A Windows host of Orvane.dll, 32- or 64-bit: loads the module by file name,
// resolves its routines by name and by ordinal, runs the shared cases, and
// watches the message box of each refusal as a user would meet it.
//
//   orvane_win_host resolve      the export table seen through the loader
//   orvane_win_host cases        every shared case (tests/cases)
//   orvane_win_host notices      the five refusals and their boxes
//   orvane_win_host hold READY DONE
//                                shows one box, creates file READY once it
//                                is up, and dismisses it when file DONE
//                                appears (for a screenshot)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "all_cases.h"

namespace {

using orvane_cases::Api;
using orvane_cases::Outcome;

int g_failures = 0;

void fail(const std::string &what) {
  std::printf("FAIL: %s\n", what.c_str());
  ++g_failures;
}

HMODULE load_module() {
  HMODULE module = LoadLibraryA("Orvane.dll");
  if (module == nullptr) {
    std::printf("FAIL: LoadLibraryA(\"Orvane.dll\") failed, error %lu\n", GetLastError());
    std::exit(2);
  }
  return module;
}

// Both ways a host can bind a routine; they must give the same address.
Api resolve_all(HMODULE module, bool report) {
  Api api;
  for (const orvane_cases::Routine &r : orvane_cases::kRoutines) {
    FARPROC by_name = GetProcAddress(module, r.name);
    FARPROC by_ordinal = GetProcAddress(module, MAKEINTRESOURCEA(r.ordinal));
    if (report) {
      if (by_name == nullptr) {
        fail(std::string(r.name) + " not found by name");
      } else if (by_ordinal != by_name) {
        fail(std::string(r.name) + " at ordinal " + std::to_string(r.ordinal) +
             " is not the routine of that name");
      }
    }
    orvane_cases::set_routine(api, r.name, reinterpret_cast<void *>(by_name));
  }
  return api;
}

int run_resolve() {
  HMODULE module = load_module();
  resolve_all(module, true);
  // What the module keeps to itself, under any of the names a toolchain
  // might have given it.
  for (const char *name : {"DllEntryPoint", "DllEntryPoint@12", "_DllEntryPoint@12",
                           "DllMain", "MsgErrore", "DLL_Instance", "_MCpy@28", "MCpy@28",
                           "mcpy_transposed_plain"})
    if (GetProcAddress(module, name) != nullptr) fail(std::string(name) + " is exported");
  for (int ordinal : {20, 21, 100})
    if (GetProcAddress(module, MAKEINTRESOURCEA(ordinal)) != nullptr)
      fail("ordinal " + std::to_string(ordinal) + " is exported");
  if (!FreeLibrary(module)) fail("FreeLibrary failed");
  std::printf("resolve: %d failure(s)\n", g_failures);
  return g_failures == 0 ? 0 : 1;
}

int run_cases() {
  HMODULE module = load_module();
  const Api api = resolve_all(module, false);
  int count = 0;
  for (const orvane_cases::Case &c : orvane_cases::all_cases()) {
    Outcome out;
    c.run(api, out);
    ++count;
    for (const std::string &f : out.failures()) fail(std::string(c.name) + ": " + f);
  }
  std::printf("cases: %d run, %d failure(s)\n", count, g_failures);
  return g_failures == 0 ? 0 : 1;
}

// ---- The boxes --------------------------------------------------------

constexpr DWORD kBoxTimeoutMs = 20000;

// What the watcher thread saw of the boxes shown during one call.
struct Watch {
  volatile LONG call_returned = 0;  // set by the calling thread
  volatile LONG dismissed = 0;      // set by the watcher before it presses OK
  DWORD caller_thread = 0;
  HWND own_window = nullptr;        // a top-level window of the calling thread
  // Files of the hold mode: READY is created once the box is up, and the
  // box stays until DONE exists.
  std::string ready_file, done_file;

  int boxes = 0;
  std::vector<std::string> texts;
  std::vector<std::string> problems;
};

bool call_returned(Watch &w) { return InterlockedCompareExchange(&w.call_returned, 0, 0) != 0; }

BOOL CALLBACK close_thread_window(HWND h, LPARAM) {
  PostMessageA(h, WM_CLOSE, 0, 0);
  return TRUE;
}

void inspect_box(Watch &w, HWND box) {
  char text[256] = {0}, caption[64] = {0};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  GetWindowTextA(box, caption, sizeof caption);
  w.texts.push_back(text);
  if (std::strcmp(caption, "DLL_Error") != 0)
    w.problems.push_back(std::string("caption is '") + caption + "'");
  if (GetWindow(box, GW_OWNER) != nullptr) w.problems.push_back("the box has an owner window");
  if (GetDlgItem(box, IDOK) == nullptr) w.problems.push_back("the box has no OK button");
  for (int other : {IDCANCEL, IDYES, IDNO, IDRETRY, IDABORT, IDIGNORE})
    if (GetDlgItem(box, other) != nullptr)
      w.problems.push_back("the box has a button besides OK: id " + std::to_string(other));
  // The error icon: Windows numbers the icon control 20, Wine 0x440.
  HICON want = LoadIconA(nullptr, IDI_HAND);
  HICON shown = nullptr;
  for (int id : {20, 0x440})
    if (GetDlgItem(box, id) != nullptr)
      shown = reinterpret_cast<HICON>(SendDlgItemMessageA(box, id, STM_GETICON, 0, 0));
  if (shown == nullptr || shown != want) w.problems.push_back("the box does not show the error icon");
  // Task-modal: the calling thread's own top-level windows take no input
  // while the box is up.
  if (w.own_window != nullptr && IsWindowEnabled(w.own_window))
    w.problems.push_back("the caller's window stays enabled: the box is not task-modal");
  if (GetWindowThreadProcessId(box, nullptr) != w.caller_thread)
    w.problems.push_back("the box does not belong to the calling thread");
}

DWORD WINAPI watch_boxes(void *param) {
  Watch &w = *static_cast<Watch *>(param);
  const DWORD start = GetTickCount();
  while (!call_returned(w)) {
    if (GetTickCount() - start > kBoxTimeoutMs) {
      w.problems.push_back("the call neither showed a box named DLL_Error nor returned");
      // Unblock the caller so that the host still ends.
      EnumThreadWindows(w.caller_thread, close_thread_window, 0);
      return 0;
    }
    HWND box = FindWindowA("#32770", "DLL_Error");
    if (box == nullptr || !IsWindowVisible(box)) {
      Sleep(5);
      continue;
    }
    ++w.boxes;
    inspect_box(w, box);
    if (!w.ready_file.empty()) {
      HANDLE f = CreateFileA(w.ready_file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
      const DWORD held = GetTickCount();
      while (GetFileAttributesA(w.done_file.c_str()) == INVALID_FILE_ATTRIBUTES &&
             GetTickCount() - held < 60000)
        Sleep(20);
    } else {
      Sleep(200);  // the call must still be waiting for the user
    }
    if (call_returned(w)) w.problems.push_back("the call returned while its box was open");
    InterlockedExchange(&w.dismissed, 1);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    const DWORD pressed = GetTickCount();
    while (IsWindow(box) && GetTickCount() - pressed < kBoxTimeoutMs) Sleep(5);
    if (IsWindow(box)) w.problems.push_back("OK did not close the box");
  }
  return 0;
}

// Runs `r` on this thread while a watcher thread deals with its boxes, and
// checks everything the user and the caller can see.
void run_refusal(const Api &api, const orvane_cases::Refusal &r, HWND own_window,
                 const std::string &ready_file = "", const std::string &done_file = "") {
  Watch w;
  w.caller_thread = GetCurrentThreadId();
  w.own_window = own_window;
  w.ready_file = ready_file;
  w.done_file = done_file;
  HANDLE watcher = CreateThread(nullptr, 0, watch_boxes, &w, 0, nullptr);
  if (watcher == nullptr) {
    fail(std::string(r.name) + ": no watcher thread");
    return;
  }
  Outcome out;
  r.run(api, out);
  const bool was_dismissed = InterlockedCompareExchange(&w.dismissed, 0, 0) != 0;
  InterlockedExchange(&w.call_returned, 1);
  if (WaitForSingleObject(watcher, kBoxTimeoutMs * 2) != WAIT_OBJECT_0) {
    fail(std::string(r.name) + ": the watcher did not finish");
    return;  // leaves the thread; the host is about to report and end
  }
  CloseHandle(watcher);

  const std::string name = std::string(r.name) + " (code " + std::to_string(r.code) + ")";
  if (w.boxes != 1) fail(name + ": " + std::to_string(w.boxes) + " boxes instead of one");
  for (const std::string &text : w.texts)
    if (text != r.text) fail(name + ": box text '" + text + "', want '" + r.text + "'");
  if (w.boxes > 0 && !was_dismissed) fail(name + ": the call returned before OK was pressed");
  for (const std::string &p : w.problems) fail(name + ": " + p);
  for (const std::string &f : out.failures()) fail(name + ": " + f);
  // Nothing is remembered: the host carries on as before.
  EnableWindow(own_window, TRUE);
}

HWND make_own_window() {
  return CreateWindowExA(0, "STATIC", "Orvane host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                         nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

int run_notices() {
  HMODULE module = load_module();
  const Api api = resolve_all(module, false);
  HWND own = make_own_window();
  int count = 0;
  for (const orvane_cases::Refusal &r : orvane_cases::kRefusals) {
    run_refusal(api, r, own);
    ++count;
  }
  // After the refusals the same routine still answers a correct request.
  double a[4] = {1, 2, 3, 4}, d[4] = {0, 0, 0, 0};
  char flag[] = "T";
  api.MCpy(flag, 1.0, a, 2, 2, d);
  if (d[1] != 3.0 || d[2] != 2.0) fail("MCpy after the refusals gives a wrong result");
  DestroyWindow(own);
  std::printf("notices: %d refusal(s), %d failure(s)\n", count, g_failures);
  return g_failures == 0 ? 0 : 1;
}

int run_hold(const char *ready_file, const char *done_file) {
  HMODULE module = load_module();
  const Api api = resolve_all(module, false);
  // The longest text there is.
  const orvane_cases::Refusal *longest = &orvane_cases::kRefusals.front();
  for (const orvane_cases::Refusal &r : orvane_cases::kRefusals)
    if (std::strlen(r.text) > std::strlen(longest->text)) longest = &r;
  run_refusal(api, *longest, nullptr, ready_file, done_file);
  std::printf("hold: showed \"%s\", %d failure(s)\n", longest->text, g_failures);
  return g_failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "resolve") return run_resolve();
  if (mode == "cases") return run_cases();
  if (mode == "notices") return run_notices();
  if (mode == "hold" && argc == 4) return run_hold(argv[2], argv[3]);
  std::printf("usage: %s resolve | cases | notices | hold READY DONE\n", argv[0]);
  return 2;
}

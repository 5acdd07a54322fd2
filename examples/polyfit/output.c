/* Checked output: streams that keep their first failure, files that
 * replace their target only when complete, and standard streams that a
 * closed descriptor cannot alias. */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "polyfit.h"

static void out_failed(Out *o) {
  if (o->error == 0) o->error = errno != 0 ? errno : EIO;
}

void out_printf(Out *o, const char *format, ...) {
  va_list args;
  if (o->error != 0) return;
  va_start(args, format);
  errno = 0;
  if (vfprintf(o->f, format, args) < 0) out_failed(o);
  va_end(args);
}

void out_puts(Out *o, const char *text) {
  if (o->error != 0) return;
  errno = 0;
  if (fputs(text, o->f) == EOF) out_failed(o);
}

void out_write(Out *o, const void *data, size_t size) {
  if (o->error != 0 || size == 0) return;
  errno = 0;
  if (fwrite(data, 1, size, o->f) != size) out_failed(o);
}

int out_flush(Out *o) {
  if (o->error == 0) {
    errno = 0;
    if (fflush(o->f) != 0 || ferror(o->f)) out_failed(o);
  }
  return o->error == 0;
}

void guard_standard_streams(void) {
  int fd;
  for (fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      int plug = open("/dev/null", O_RDONLY);
      if (plug >= 0 && plug != fd) {
        dup2(plug, fd);
        close(plug);
      }
    }
  }
}

/* The mode a new file gets from open(2) with 0666. */
static mode_t new_file_mode(void) {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

/* The file a name leads to through symbolic links (at most 40 of them),
 * which writing to the name would write, and which is replaced in its
 * folder: the links stay as they were. */
static char *followed(const char *name) {
  char *path = strdup(name), link[PATH_MAX];
  int hops;
  for (hops = 0; path != NULL && hops < 40; ++hops) {
    struct stat st;
    ssize_t n;
    char *next;
    const char *slash = strrchr(path, '/');
    size_t dir;
    if (lstat(path, &st) != 0 || !S_ISLNK(st.st_mode)) break;
    n = readlink(path, link, sizeof link - 1);
    if (n < 0) break;
    link[n] = '\0';
    dir = slash != NULL && link[0] != '/' ? (size_t)(slash - path) + 1 : 0;
    next = malloc(dir + (size_t)n + 1);
    if (next != NULL) {
      memcpy(next, path, dir);
      memcpy(next + dir, link, (size_t)n + 1);
    }
    free(path);
    path = next;
  }
  return path;
}

static void say_cannot(const Replacement *r, int error) {
  fprintf(stderr, "%s: cannot write %s: %s\n", program, r->target, strerror(error));
}

int replacement_open(Replacement *r, const char *target) {
  struct stat st;
  const char *slash;
  size_t dir;
  mode_t mode;
  int fd, exists;
  r->target = target;
  r->temporary = NULL;
  r->out.f = NULL;
  r->out.error = 0;
  r->path = followed(target);
  if (r->path == NULL) {
    say_cannot(r, ENOMEM);
    return 0;
  }
  exists = stat(r->path, &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode) || (r->out.f = fopen(r->path, "w")) == NULL) {
      say_cannot(r, S_ISDIR(st.st_mode) ? EISDIR : errno);
      goto failed;
    }
    return 1;
  }
  /* A file replaced keeps its permissions. */
  mode = exists ? st.st_mode & 07777 : new_file_mode();
  /* ".NAME.XXXXXX" beside the file: the same file system, so the rename is
   * atomic, and hidden from a listing while it is written. */
  slash = strrchr(r->path, '/');
  dir = slash != NULL ? (size_t)(slash - r->path) + 1 : 0;
  r->temporary = malloc(strlen(r->path) + sizeof "..XXXXXX");
  if (r->temporary == NULL) {
    say_cannot(r, ENOMEM);
    goto failed;
  }
  memcpy(r->temporary, r->path, dir);
  sprintf(r->temporary + dir, ".%s.XXXXXX", r->path + dir);
  fd = mkstemp(r->temporary);
  if (fd < 0) {
    say_cannot(r, errno);
    goto failed;
  }
  if (fchmod(fd, mode) != 0 || (r->out.f = fdopen(fd, "w")) == NULL) {
    say_cannot(r, errno);
    close(fd);
    unlink(r->temporary);
    goto failed;
  }
  return 1;
failed:
  free(r->temporary);
  free(r->path);
  r->temporary = r->path = NULL;
  return 0;
}

int replacement_close(Replacement *r, int keep) {
  int ok = keep && out_flush(&r->out);
  /* A file system may report a full disk only when the data reach it. */
  if (ok && r->temporary != NULL && fsync(fileno(r->out.f)) != 0) {
    r->out.error = errno;
    ok = 0;
  }
  if (fclose(r->out.f) != 0 && ok) {
    r->out.error = errno;
    ok = 0;
  }
  if (ok && r->temporary != NULL && rename(r->temporary, r->path) != 0) {
    r->out.error = errno;
    ok = 0;
  }
  if (keep && !ok) say_cannot(r, r->out.error);
  if (!ok && r->temporary != NULL) unlink(r->temporary);
  free(r->temporary);
  free(r->path);
  r->temporary = r->path = NULL;
  return ok;
}

/* Checked output: streams that keep their first failure, files that
 * replace their target only when complete, and standard streams that a
 * closed descriptor cannot alias. */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <fcntl.h>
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

int replacement_open(Replacement *r, const char *target) {
  struct stat st;
  const char *slash = strrchr(target, '/');
  size_t dir = slash != NULL ? (size_t)(slash - target) + 1 : 0;
  mode_t mode;
  int fd, exists;
  r->target = target;
  r->temporary = NULL;
  r->out.f = NULL;
  r->out.error = 0;
  exists = stat(target, &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) {
      fprintf(stderr, "%s: cannot write %s: %s\n", program, target, strerror(EISDIR));
      return 0;
    }
    r->out.f = fopen(target, "w");
    if (r->out.f == NULL) {
      fprintf(stderr, "%s: cannot write %s: %s\n", program, target, strerror(errno));
      return 0;
    }
    return 1;
  }
  /* A file replaced keeps its permissions. */
  mode = exists ? st.st_mode & 07777 : new_file_mode();
  /* ".NAME.XXXXXX" beside the target: the same file system, so the rename
   * is atomic, and hidden from a listing while it is written. */
  r->temporary = malloc(dir + strlen(target + dir) + sizeof "..XXXXXX");
  if (r->temporary == NULL) {
    fprintf(stderr, "%s: cannot write %s: %s\n", program, target, strerror(ENOMEM));
    return 0;
  }
  memcpy(r->temporary, target, dir);
  sprintf(r->temporary + dir, ".%s.XXXXXX", target + dir);
  fd = mkstemp(r->temporary);
  if (fd < 0) {
    fprintf(stderr, "%s: cannot write %s: %s\n", program, target, strerror(errno));
    free(r->temporary);
    r->temporary = NULL;
    return 0;
  }
  if (fchmod(fd, mode) != 0 || (r->out.f = fdopen(fd, "w")) == NULL) {
    fprintf(stderr, "%s: cannot write %s: %s\n", program, target, strerror(errno));
    close(fd);
    unlink(r->temporary);
    free(r->temporary);
    r->temporary = NULL;
    return 0;
  }
  return 1;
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
  if (ok && r->temporary != NULL && rename(r->temporary, r->target) != 0) {
    r->out.error = errno;
    ok = 0;
  }
  if (keep && !ok)
    fprintf(stderr, "%s: cannot write %s: %s\n", program, r->target, strerror(r->out.error));
  if (!ok && r->temporary != NULL) unlink(r->temporary);
  free(r->temporary);
  r->temporary = NULL;
  return ok;
}

/* Reading the data points as spreadsheets, loggers and people write them.
 *
 * One record a line (ended by LF, CRLF or CR); '#' outside quotes starts a
 * comment, and lines with nothing else are skipped.  Fields are separated
 * by ',', ';', a tab or blanks: named by the caller, or else the first of
 * these under which the first data line holds numbers where x and y are
 * wanted.  Around a field blanks are ignored; a field may be quoted
 * ("1.5", with "" for a quote inside).  Where the separator is not ',' a
 * number may have a decimal comma (1,5).  A UTF-8 byte-order mark at the
 * start is skipped.  A first record with no number in it is a header: its
 * names label the axes and can choose the columns.  Columns other than x
 * and y are not read.
 *
 * Refused, each with the line and column: NUL bytes, lines longer than
 * LINE_LIMIT, quotes left open, numbers that overflow to infinity or
 * underflow to zero, infinities and NaNs; files that are devices, which
 * could go on for ever.
 */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "polyfit.h"

#define LINE_LIMIT 65536
#define READ_SIZE (1 << 20)

/* ---- Lines ---------------------------------------------------------------- */

typedef struct {
  int fd;
  char *buffer;
  size_t start, end; /* bytes read and not yet handed out */
  int eof;
  long long taken; /* bytes handed out, for the progress */
  long number;     /* of the last line handed out */
} Lines;

enum { LINE_END = -1, LINE_TOO_LONG = -2, LINE_READ_ERROR = -3 };

static int refill(Lines *r) {
  ssize_t got;
  if (r->start > 0) {
    memmove(r->buffer, r->buffer + r->start, r->end - r->start);
    r->end -= r->start;
    r->start = 0;
  }
  do got = read(r->fd, r->buffer + r->end, LINE_LIMIT + READ_SIZE - r->end);
  while (got < 0 && errno == EINTR);
  if (got < 0) return 0;
  if (got == 0) r->eof = 1;
  r->end += (size_t)got;
  return 1;
}

/* The next line, NUL-terminated in place and without its line end, in
 * *line; returns its length or one of the LINE_ codes. */
static long next_line(Lines *r, char **line) {
  for (;;) {
    char *at = r->buffer + r->start;
    size_t avail = r->end - r->start, len, skip;
    char *nl = memchr(at, '\n', avail);
    char *cr = memchr(at, '\r', nl != NULL ? (size_t)(nl - at) : avail);
    if (cr != NULL && (cr + 1 < r->buffer + r->end || r->eof)) {
      len = (size_t)(cr - at);
      skip = cr + 1 < r->buffer + r->end && cr[1] == '\n' ? 2 : 1;
    } else if (cr == NULL && nl != NULL) {
      len = (size_t)(nl - at);
      skip = 1;
    } else if (r->eof) {
      if (avail == 0) return LINE_END;
      len = avail;
      skip = 0;
    } else if (avail > LINE_LIMIT) {
      ++r->number;
      return LINE_TOO_LONG;
    } else {
      if (!refill(r)) return LINE_READ_ERROR;
      continue;
    }
    ++r->number;
    if (len > LINE_LIMIT) return LINE_TOO_LONG;
    at[len] = '\0'; /* over the line end, or the spare byte after the buffer */
    r->start += len + skip;
    r->taken += (long long)(len + skip);
    *line = at;
    return (long)len;
  }
}

/* ---- Progress of a long read ---------------------------------------------- */

/* Shown only on a terminal, where one line rewritten in place is read at a
 * glance; in a log or a pipe it would be noise.  Nothing appears for a read
 * that ends within the first second. */
typedef struct {
  int on, shown;
  double start, last;
  long long size; /* bytes, or -1 when the file has no size (a pipe) */
} Progress;

static double seconds_now(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec + 1e-9 * (double)ts.tv_nsec;
}

static void progress_start(Progress *g, const struct stat *st) {
  g->on = isatty(STDERR_FILENO);
  g->shown = 0;
  g->size = S_ISREG(st->st_mode) ? (long long)st->st_size : -1;
  g->start = g->last = g->on ? seconds_now() : 0.0;
}

static void progress_show(const Progress *g, const Lines *r, const char *shown, size_t points) {
  if (g->size > 0)
    fprintf(stderr, "\r%s: reading %s: %3d%% (%lu points)", program, shown,
            (int)(100.0 * (double)r->taken / (double)g->size), (unsigned long)points);
  else
    fprintf(stderr, "\r%s: reading %s: %lu points", program, shown, (unsigned long)points);
  fflush(stderr);
}

static void progress_step(Progress *g, const Lines *r, const char *shown, size_t points) {
  double now;
  if (!g->on) return;
  now = seconds_now();
  if (now - g->start < 1.0 || now - g->last < 0.2) return;
  g->last = now;
  g->shown = 1;
  progress_show(g, r, shown, points);
}

/* Ends the progress line, so that a message that follows starts on its own. */
static void progress_stop(Progress *g) {
  if (g->shown) fputc('\n', stderr);
  g->shown = 0;
}

/* ---- Fields --------------------------------------------------------------- */

typedef struct {
  char *text;  /* within the line, not terminated */
  size_t size; /* after the blanks around it, inside the quotes */
  int quoted;
} Field;

typedef struct {
  const char *shown;
  const char *line; /* for columns in messages */
  long number;
  int separator;
} Place;

static const char *separator_name(int separator) {
  switch (separator) {
    case ',': return "a comma";
    case ';': return "a semicolon";
    case '\t': return "a tab";
    default: return "blanks";
  }
}

/* The column of a byte in a line, counted in characters from 1. */
static long column_of(const char *line, const char *at) {
  long column = 1;
  for (; line < at; ++line)
    if (((unsigned char)*line & 0xC0) != 0x80) ++column;
  return column;
}

/* Text as a message shows it: control characters, a stray byte-order mark
 * and bytes that are not UTF-8 written as escapes, at most 120 bytes. */
static void put_visible(const char *text, size_t size) {
  size_t i, shown = 0;
  for (i = 0; i < size && shown < 120; ++i, ++shown) {
    unsigned char c = (unsigned char)text[i];
    if (c == '\t') fputs("\\t", stderr);
    else if (c < 0x20 || c == 0x7F) fprintf(stderr, "\\x%02X", c);
    else if (c == 0xEF && i + 2 < size && (unsigned char)text[i + 1] == 0xBB &&
             (unsigned char)text[i + 2] == 0xBF) {
      fputs("\\uFEFF", stderr);
      i += 2;
    } else if (c < 0x80) fputc(c, stderr);
    else {
      size_t n = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0, k;
      for (k = 1; n != 0 && k < n; ++k)
        if (i + k >= size || ((unsigned char)text[i + k] & 0xC0) != 0x80) n = 0;
      if (n == 0) fprintf(stderr, "\\x%02X", c);
      else {
        fwrite(text + i, 1, n, stderr);
        i += n - 1;
      }
    }
  }
  if (i < size) fputs("...", stderr);
}

static void say_at(const Place *p, const char *at, const char *what) {
  fprintf(stderr, "%s: %s:%ld:", program, p->shown, p->number);
  if (at != NULL) fprintf(stderr, "%ld:", column_of(p->line, at));
  fprintf(stderr, " %s", what);
}

/* Skips the blanks that surround a field (for blanks as the separator, all
 * of them). */
static char *skip_blanks(int separator, char *s) {
  while (*s == ' ' || (*s == '\t' && separator != '\t')) ++s;
  return s;
}

static int is_empty(const char *line) {
  line += strspn(line, " \t");
  return *line == '\0' || *line == '#';
}

/* Splits the record in line into at most room fields; a '#' outside quotes
 * ends it.  Returns the number of fields, or -1 for a quote left open or
 * text after a closing quote (with a message when report is set). */
static long split(char *line, const Place *p, Field *fields, long room, int report) {
  char *s = line;
  long count = 0;
  int sep = p->separator;
  for (;;) {
    Field f;
    s = skip_blanks(sep, s);
    if (*s == '\0' || *s == '#') {
      /* After a separator: an empty last field (blanks only separate). */
      if (count > 0 && sep != SEPARATOR_BLANKS) {
        fields[count].text = s;
        fields[count].size = 0;
        fields[count].quoted = 0;
        ++count;
      }
      return count;
    }
    if (*s == '"') {
      char *open = s, *after;
      f.text = ++s;
      f.quoted = 1;
      for (;;) {
        s = strchr(s, '"');
        if (s == NULL) {
          if (report) say_at(p, open, "the quoted field is not closed on its line\n");
          return -1;
        }
        if (s[1] != '"') break;
        s += 2;
      }
      f.size = (size_t)(s - f.text);
      after = ++s;
      s = skip_blanks(sep, s);
      if (*s != '\0' && *s != '#' && (sep == SEPARATOR_BLANKS ? s == after : *s != sep)) {
        if (report) say_at(p, s, "text after the closing quote of a field\n");
        return -1;
      }
    } else {
      char *end;
      f.text = s;
      f.quoted = 0;
      if (sep == SEPARATOR_BLANKS)
        s += strcspn(s, " \t#");
      else
        while (*s != '\0' && *s != sep && *s != '#') ++s;
      for (end = s; end > f.text && (end[-1] == ' ' || (end[-1] == '\t' && sep != '\t')); --end) {
      }
      f.size = (size_t)(end - f.text);
    }
    fields[count++] = f;
    if (count == room || *s == '\0' || *s == '#') return count;
    if (sep != SEPARATOR_BLANKS) ++s; /* over the separator */
  }
}

enum { NUMBER_OK, NUMBER_EMPTY, NUMBER_NOT, NUMBER_NONFINITE, NUMBER_OVERFLOW, NUMBER_UNDERFLOW };

/* Reads a field as a double, with a decimal comma where the separator is
 * not a comma or the field is quoted.  The field's bytes are as before
 * afterwards. */
static int read_number(const Field *f, int separator, double *value) {
  char *text = f->text, *end, *comma = NULL, saved;
  size_t n = f->size;
  int result;
  if (f->quoted) {
    while (n > 0 && *text == ' ') ++text, --n;
    while (n > 0 && text[n - 1] == ' ') --n;
  }
  if (n == 0) return NUMBER_EMPTY;
  /* strtod would skip white space of every kind. */
  if (!((*text >= '0' && *text <= '9') || *text == '.' || *text == '-' || *text == '+' ||
        *text == ',' || *text == 'i' || *text == 'I' || *text == 'n' || *text == 'N'))
    return NUMBER_NOT;
  if (separator != ',' || f->quoted) {
    comma = memchr(text, ',', n);
    if (comma != NULL) {
      if (memchr(comma + 1, ',', n - (size_t)(comma + 1 - text)) != NULL ||
          memchr(text, '.', n) != NULL)
        return NUMBER_NOT;
      *comma = '.';
    }
  }
  saved = text[n];
  text[n] = '\0';
  errno = 0;
  *value = strtod(text, &end);
  if (end != text + n) result = NUMBER_NOT;
  else if (errno == ERANGE && isinf(*value)) result = NUMBER_OVERFLOW;
  else if (!isfinite(*value)) result = NUMBER_NONFINITE;
  /* A subnormal result is the nearest double; only zero loses the number. */
  else if (errno == ERANGE && *value == 0.0) result = NUMBER_UNDERFLOW;
  else result = NUMBER_OK;
  text[n] = saved;
  if (comma != NULL) *comma = ',';
  return result;
}

static void say_number(const Place *p, const Field *f, int result, const char *axis) {
  char what[48];
  if (result == NUMBER_NONFINITE) {
    say_at(p, f->text, "x and y must be finite numbers; got \"");
    put_visible(f->text, f->size);
    fputs("\"\n", stderr);
    return;
  }
  snprintf(what, sizeof what, "the %s field ", axis);
  say_at(p, f->text, what);
  if (result == NUMBER_EMPTY) {
    fputs("is empty\n", stderr);
    return;
  }
  fputc('"', stderr);
  put_visible(f->text, f->size);
  fputs(result == NUMBER_OVERFLOW    ? "\" is too large for a double\n"
        : result == NUMBER_UNDERFLOW ? "\" is too small for a double: it would be read as 0\n"
                                     : "\" is not a number\n",
        stderr);
}

/* ---- The records ---------------------------------------------------------- */

typedef struct {
  const ReadRequest *q;
  Table *t;
  Field *fields; /* room for as many as a line can hold */
  long room;
  const char *spec[2]; /* x and y as given */
  long field[2];       /* from 1; 0 for a name not yet found */
  Place place;
} Reader;

static const char *const axis_name[2] = {"x", "y"};

static long need(const Reader *rd) {
  return rd->field[0] > rd->field[1] ? rd->field[0] : rd->field[1];
}

/* Reads x and y from a data record; 1 for a point, 0 for none (with a
 * message when report is set). */
static int read_point(Reader *rd, char *line, const Place *p, double *x, double *y, int report) {
  long wanted = need(rd), count = split(line, p, rd->fields, wanted, report), k;
  double *to[2];
  to[0] = x;
  to[1] = y;
  if (count < 0) return 0;
  if (count < wanted) {
    if (!report) return 0;
    say_at(p, NULL, "");
    if (rd->field[0] == 1 && rd->field[1] == 2)
      fprintf(stderr, "expected two numbers separated by %s, like %s; got \"",
              separator_name(p->separator),
              p->separator == ';'    ? "1,5;2,25"
              : p->separator == '\t' ? "1.5<tab>2.25"
              : p->separator == ','  ? "1.5,2.25"
                                     : "1.5 2.25");
    else
      fprintf(stderr, "expected %ld fields separated by %s (x is field %ld, y field %ld); got \"",
              wanted, separator_name(p->separator), rd->field[0], rd->field[1]);
    put_visible(line, strlen(line));
    fputs("\"\n", stderr);
    return 0;
  }
  for (k = 0; k < 2; ++k) {
    const Field *f = &rd->fields[rd->field[k] - 1];
    int result = read_number(f, p->separator, to[k]);
    if (result != NUMBER_OK) {
      if (report) say_number(p, f, result, axis_name[k]);
      return 0;
    }
  }
  return 1;
}

/* A header name as a string: quotes undone ("" is one quote). */
static char *name_of(const Field *f) {
  char *name = malloc(f->size + 1), *to = name;
  size_t i;
  if (name == NULL) return NULL;
  for (i = 0; i < f->size; ++i) {
    *to++ = f->text[i];
    if (f->quoted && f->text[i] == '"' && i + 1 < f->size && f->text[i + 1] == '"') ++i;
  }
  *to = '\0';
  return name;
}

static int same_name(const Field *f, const char *name) {
  size_t i, k = 0;
  for (i = 0; i < f->size; ++i, ++k) {
    if (name[k] != f->text[i]) return 0;
    if (f->quoted && f->text[i] == '"') ++i;
  }
  return name[k] == '\0';
}

/* Takes the header under p's separator: a record with no number in it,
 * naming at least the columns wanted.  Returns 0 when it is not one (with
 * a message when report is set: about the names, or about the record read
 * as data). */
static int take_header(Reader *rd, char *header, const Place *p, int report) {
  long count = split(header, p, rd->fields, rd->room, report), k, j;
  double v;
  if (count < 0) return 0;
  for (k = 0; k < count; ++k) {
    int result = read_number(&rd->fields[k], p->separator, &v);
    if (result != NUMBER_EMPTY && result != NUMBER_NOT) {
      /* A number: this is data, and its message the one to give. */
      if (report && rd->field[0] != 0 && rd->field[1] != 0) read_point(rd, header, p, &v, &v, 1);
      else if (report)
        fprintf(stderr, "%s: %s: no header line names the columns, so the %s column \"%s\""
                        " cannot be found; give its number\n",
                program, p->shown, axis_name[rd->field[0] == 0 ? 0 : 1],
                rd->spec[rd->field[0] == 0 ? 0 : 1]);
      return 0;
    }
  }
  for (j = 0; j < 2; ++j) {
    long found = rd->field[j];
    if (rd->field[j] == 0) {
      for (k = 0; k < count; ++k) {
        if (!same_name(&rd->fields[k], rd->spec[j])) continue;
        if (found != 0) {
          if (report)
            fprintf(stderr, "%s: %s:%ld: the header names columns %ld and %ld \"%s\"; give the %s"
                            " column's number\n",
                    program, p->shown, p->number, found, k + 1, rd->spec[j], axis_name[j]);
          return 0;
        }
        found = k + 1;
      }
      if (found == 0) {
        if (report) {
          fprintf(stderr, "%s: %s:%ld: no column is named \"%s\"; the header names ", program,
                  p->shown, p->number, rd->spec[j]);
          for (k = 0; k < count; ++k) {
            fputs(k == 0 ? "\"" : ", \"", stderr);
            put_visible(rd->fields[k].text, rd->fields[k].size);
            fputc('"', stderr);
          }
          fputc('\n', stderr);
        }
        return 0;
      }
    } else if (found > count) {
      if (report)
        fprintf(stderr, "%s: %s:%ld: the header names %ld column%s, but %s is column %ld (a first"
                        " line that is not a header starts with '#')\n",
                program, p->shown, p->number, count, count == 1 ? "" : "s", axis_name[j], found);
      return 0;
    }
    rd->field[j] = found;
  }
  free(rd->t->x_name);
  free(rd->t->y_name);
  rd->t->x_name = name_of(&rd->fields[rd->field[0] - 1]);
  rd->t->y_name = name_of(&rd->fields[rd->field[1] - 1]);
  rd->t->header = 1;
  rd->t->fields = count;
  return 1;
}

/* The first records under p's separator: the header, if any, and the
 * first data line.  Columns named in a header that does not fit are
 * forgotten again, for the next separator to try. */
static int first_records(Reader *rd, Place *p, char *header, long header_number, char *data,
                         int report) {
  long field[2];
  double x, y;
  field[0] = rd->field[0];
  field[1] = rd->field[1];
  if (header != NULL) {
    Place at = *p;
    at.number = header_number;
    at.line = header;
    if (!take_header(rd, header, &at, report)) goto no;
  } else if (rd->field[0] == 0 || rd->field[1] == 0) {
    int j = rd->field[0] == 0 ? 0 : 1;
    if (report)
      fprintf(stderr, "%s: %s: no header line names the columns, so the %s column \"%s\" cannot"
                      " be found; give its number\n",
              program, p->shown, axis_name[j], rd->spec[j]);
    goto no;
  }
  if (read_point(rd, data, p, &x, &y, report)) {
    if (header == NULL) rd->t->fields = split(data, p, rd->fields, rd->room, 0);
    return 1;
  }
no:
  rd->field[0] = field[0];
  rd->field[1] = field[1];
  rd->t->header = 0;
  return 0;
}

/* The separators tried, in order, on the first data line. */
static const int separators[] = {';', ',', '\t', SEPARATOR_BLANKS};
#define SEPARATORS (sizeof separators / sizeof separators[0])

/* Finds the separator for the first records (or checks the one given). */
static int choose_separator(Reader *rd, char *header, long header_number, char *data) {
  size_t k;
  Place *p = &rd->place;
  if (rd->q->separator != SEPARATOR_AUTO) {
    p->separator = rd->q->separator;
    return first_records(rd, p, header, header_number, data, 0);
  }
  for (k = 0; k < SEPARATORS; ++k) {
    p->separator = separators[k];
    if (first_records(rd, p, header, header_number, data, 0)) return 1;
  }
  p->separator = SEPARATOR_AUTO;
  return 0;
}

/* The separator a message about text is best told under: the one given, or
 * the first that occurs in it, or else a comma. */
static int likely_separator(const ReadRequest *q, const char *text) {
  size_t k;
  if (q->separator != SEPARATOR_AUTO) return q->separator;
  for (k = 0; k + 1 < SEPARATORS; ++k)
    if (strchr(text, separators[k]) != NULL) return separators[k];
  return ',';
}

/* The message for a line that should have been data. */
static void say_not_data(Reader *rd, char *line) {
  double x, y;
  if (rd->q->separator != SEPARATOR_AUTO) {
    rd->place.separator = rd->q->separator;
    if (rd->field[0] != 0 && rd->field[1] != 0) {
      read_point(rd, line, &rd->place, &x, &y, 1);
      return;
    }
  }
  say_at(&rd->place, NULL, "");
  if (rd->field[0] == 1 && rd->field[1] == 2)
    fputs("expected two numbers separated by a comma, a semicolon, a tab or blanks, like"
          " 1.5,2.25; got \"", stderr);
  else
    fprintf(stderr, "expected %ld fields separated by a comma, a semicolon, a tab or blanks (x"
                    " is field %ld, y field %ld); got \"",
            need(rd), rd->field[0], rd->field[1]);
  put_visible(line, strlen(line));
  fputs("\"\n", stderr);
}

/* The message for a header and a data line that fit under no separator:
 * about the header when the data alone would be read, else about the data. */
static void say_not_first(Reader *rd, char *header, long header_number, char *data) {
  size_t k;
  if (rd->field[0] != 0 && rd->field[1] != 0) {
    for (k = 0; k < SEPARATORS; ++k) {
      if (rd->q->separator != SEPARATOR_AUTO && separators[k] != rd->q->separator) continue;
      rd->place.separator = separators[k];
      if (first_records(rd, &rd->place, NULL, 0, data, 0)) {
        first_records(rd, &rd->place, header, header_number, data, 1);
        return;
      }
    }
    say_not_data(rd, data);
    return;
  }
  rd->place.separator = likely_separator(rd->q, data);
  first_records(rd, &rd->place, header, header_number, data, 1);
}

static int add_point(Points *p, double x, double y) {
  if (p->count == p->capacity) {
    size_t capacity = p->capacity ? 2 * p->capacity : 64;
    double *nx, *ny;
    /* The library counts points in 32 bits. */
    if (capacity > (size_t)INT32_MAX) capacity = (size_t)INT32_MAX;
    if (capacity <= p->count) return 0;
    nx = realloc(p->x, capacity * sizeof *nx);
    if (nx == NULL) return 0;
    p->x = nx;
    ny = realloc(p->y, capacity * sizeof *ny);
    if (ny == NULL) return 0;
    p->y = ny;
    p->capacity = capacity;
  }
  p->x[p->count] = x;
  p->y[p->count] = y;
  ++p->count;
  return 1;
}

int column_number(const char *spec, const char *axis, long *field) {
  char *end;
  long n;
  *field = 0;
  if (spec[0] == '\0') {
    fprintf(stderr, "%s: the %s column needs a number or a name\n", program, axis);
    return -1;
  }
  errno = 0;
  n = strtol(spec, &end, 10);
  if (*end != '\0') return 0;
  if (errno != 0 || n < 1 || n > LINE_LIMIT) {
    fprintf(stderr, "%s: the %s column must be a number from 1 to %d or a name, not '%s'\n",
            program, axis, LINE_LIMIT, spec);
    return -1;
  }
  *field = n;
  return 1;
}

/* Opens the data; 0 after a message.  A device other than a terminal could
 * send data for ever (/dev/zero), so it is refused; a pipe is read to its
 * end. */
static int open_data(const ReadRequest *q, int *fd, struct stat *st) {
  if (strcmp(q->path, "-") == 0) {
    *fd = STDIN_FILENO;
  } else {
    do *fd = open(q->path, O_RDONLY | O_CLOEXEC);
    while (*fd < 0 && errno == EINTR);
    if (*fd < 0) {
      fprintf(stderr, "%s: cannot open %s: %s\n", program, q->shown, strerror(errno));
      return 0;
    }
  }
  if (fstat(*fd, st) != 0)
    fprintf(stderr, "%s: cannot read %s: %s\n", program, q->shown, strerror(errno));
  else if (S_ISDIR(st->st_mode))
    fprintf(stderr, "%s: cannot read %s: %s\n", program, q->shown, strerror(EISDIR));
  else if ((S_ISCHR(st->st_mode) && !isatty(*fd)) || S_ISBLK(st->st_mode))
    fprintf(stderr, "%s: %s is a device, not a file of data\n", program, q->shown);
  else
    return 1;
  if (*fd != STDIN_FILENO) close(*fd);
  return 0;
}

static int out_of_memory(const ReadRequest *q) {
  fprintf(stderr, "%s: not enough memory to read %s\n", program, q->shown);
  return 0;
}

int read_table(const ReadRequest *q, Table *t) {
  Lines r = {-1, NULL, 0, 0, 0, 0, 0};
  Reader rd;
  Progress progress;
  struct stat st;
  char *header = NULL, *line;
  long len, header_number = 0;
  int ok = 0, started = 0;

  memset(t, 0, sizeof *t);
  memset(&rd, 0, sizeof rd);
  rd.q = q;
  rd.t = t;
  rd.place.shown = q->shown;
  rd.room = LINE_LIMIT / 2 + 2; /* a field takes at least one byte with its separator */
  rd.spec[0] = q->x_column != NULL ? q->x_column : "1";
  rd.spec[1] = q->y_column != NULL ? q->y_column : "2";
  if (column_number(rd.spec[0], "x", &rd.field[0]) < 0 ||
      column_number(rd.spec[1], "y", &rd.field[1]) < 0)
    return 0;
  if (!open_data(q, &r.fd, &st)) return 0;
  progress_start(&progress, &st);
  r.buffer = malloc(LINE_LIMIT + READ_SIZE + 1);
  rd.fields = malloc((size_t)rd.room * sizeof *rd.fields);
  if (r.buffer == NULL || rd.fields == NULL) {
    out_of_memory(q);
    goto done;
  }

  while ((len = next_line(&r, &line)) >= 0) {
    double x, y;
    char *nul;
    rd.place.number = r.number;
    rd.place.line = line;
    progress_step(&progress, &r, q->shown, t->points.count);
    if (r.number == 1) {
      const unsigned char *u = (const unsigned char *)line;
      if (len >= 2 && ((u[0] == 0xFF && u[1] == 0xFE) || (u[0] == 0xFE && u[1] == 0xFF))) {
        progress_stop(&progress);
        fprintf(stderr, "%s: %s is UTF-16 text; save it as UTF-8 or as CSV\n", program,
                q->shown);
        goto done;
      }
      if (len >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) {
        line += 3;
        len -= 3;
        rd.place.line = line;
      }
    }
    nul = memchr(line, '\0', (size_t)len);
    if (nul != NULL) {
      progress_stop(&progress);
      say_at(&rd.place, nul, "a NUL byte: this is not a text file\n");
      goto done;
    }
    if (is_empty(line)) continue;
    if (!started) {
      if (choose_separator(&rd, header, header_number, line)) {
        started = 1;
      } else if (header == NULL && q->separator != SEPARATOR_AUTO) {
        /* With the separator known, a first line that is not data is the
         * header or wrong. */
        if (!take_header(&rd, line, &rd.place, 1)) {
          progress_stop(&progress);
          goto done;
        }
        started = 1;
        continue;
      } else if (header == NULL) {
        /* Not data: a header, to be read with the separator of the data
         * after it. */
        header = strdup(line);
        header_number = r.number;
        if (header == NULL) {
          out_of_memory(q);
          goto done;
        }
        continue;
      } else {
        progress_stop(&progress);
        say_not_first(&rd, header, header_number, line);
        goto done;
      }
    }
    if (!read_point(&rd, line, &rd.place, &x, &y, 1)) {
      progress_stop(&progress);
      goto done;
    }
    if (!add_point(&t->points, x, y)) {
      progress_stop(&progress);
      fprintf(stderr, "%s: %s:%ld: too many points for memory or for the library\n", program,
              q->shown, r.number);
      goto done;
    }
  }
  if (progress.shown) progress_show(&progress, &r, q->shown, t->points.count);
  progress_stop(&progress);
  if (len == LINE_TOO_LONG) {
    fprintf(stderr, "%s: %s:%ld: line longer than %d bytes\n", program, q->shown, r.number,
            LINE_LIMIT);
    goto done;
  }
  if (len == LINE_READ_ERROR) {
    fprintf(stderr, "%s: cannot read %s: %s\n", program, q->shown, strerror(errno));
    goto done;
  }
  if (header != NULL && !started) {
    /* A header and no data (or a line that is neither, told as a header). */
    rd.place.separator = likely_separator(q, header);
    rd.place.number = header_number;
    rd.place.line = header;
    if (!take_header(&rd, header, &rd.place, 1)) goto done;
  }
  t->separator = rd.place.separator;
  t->x_field = rd.field[0];
  t->y_field = rd.field[1];
  ok = 1;
done:
  if (r.fd >= 0 && r.fd != STDIN_FILENO) close(r.fd);
  free(r.buffer);
  free(rd.fields);
  free(header);
  if (!ok) free_table(t);
  return ok;
}

void free_table(Table *t) {
  free(t->points.x);
  free(t->points.y);
  free(t->x_name);
  free(t->y_name);
  memset(t, 0, sizeof *t);
}

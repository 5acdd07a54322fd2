/* polyfit: the road from data points to fitted values through Orvane.
 *
 *   polyfit [--degree N] [--center] [--quiet] [--plot FILE.svg] [FILE]
 *
 * Reads x,y pairs from FILE (one pair a line; '#' starts a comment; blank
 * lines are skipped), or from the sample data shipped with the library when
 * no FILE is given.  Fits a polynomial of degree N (default 2) with LPolyFit,
 * evaluates it at every x with VPolyVal and prints the coefficients, a table
 * of x, y, fitted value and residual, and the RMS residual.
 *
 * --center fits in s = (x - c)/h instead, c the midpoint and h the half
 * width of the x range, so that s runs from -1 to 1.  Without it the fit is
 * made in x and checked against the fit in s: the normal equations that
 * LPolyFit solves square the conditioning of the powers of x, and x far
 * from 0 for its spread (years, say) loses digits there.  When the fit in x
 * leaves an RMS residual more than 1% above the fit in s (and above a
 * billionth of the largest |y|, so that exact data fitted to rounding do not
 * count), a warning says so and suggests --center.
 *
 * --quiet prints only the coefficients and the RMS residual; --plot writes
 * an SVG picture of the points, the curve and the residuals.  Reading a
 * large file shows its progress on standard error when that is a terminal.
 *
 * The library reports refusals to the user and returns no status, so every
 * condition it would refuse (too few points, too few distinct abscissae) is
 * checked here first, to tell the user which file and which numbers are at
 * fault.  Exit status: 0 for a fit, 1 for bad data, a failed fit or a plot
 * that cannot be written, 2 for a bad command line.
 */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <float.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "ORVANE.h"

#ifndef ORVANE_SAMPLE_DATA
#define ORVANE_SAMPLE_DATA "sample.csv"
#endif

#define SAMPLE_NAME "sample.csv"
#define LINE_CAPACITY 1024

static const char *program = "polyfit";

static void usage(FILE *to) {
  fprintf(to,
          "usage: %s [--degree N] [--center] [--quiet] [--plot FILE.svg] [FILE]\n"
          "  FILE            x,y pairs, one a line ('#' comments and blank lines allowed);\n"
          "                  without FILE the shipped sample data are used\n"
          "  -d, --degree N  degree of the polynomial, an integer >= 0 (default 2)\n"
          "  --center        fit in s = (x - c)/h, c the middle and h the half width of\n"
          "                  the x range (for x far from 0, such as years)\n"
          "  -q, --quiet     print the coefficients and the RMS residual only\n"
          "  --plot FILE     write a picture of the fit as SVG to FILE\n"
          "  -h, --help      this text\n",
          program);
}

/* ---- Command line -------------------------------------------------------- */

static int parse_degree(const char *text, int32_t *degree) {
  char *end;
  long value;
  errno = 0;
  value = strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE || value < 0 ||
      value >= INT32_MAX) {
    fprintf(stderr, "%s: the degree must be an integer from 0 to %ld, not '%s'\n",
            program, (long)INT32_MAX - 1, text);
    return 0;
  }
  *degree = (int32_t)value;
  return 1;
}

/* ---- The sample data ----------------------------------------------------- */

static int readable(const char *path) {
  FILE *f = fopen(path, "r");
  if (f == NULL) return 0;
  fclose(f);
  return 1;
}

/* The sample lies in data/ next to the executable (where the build puts a
 * copy), or else where the sources were when the program was built. */
static const char *find_sample(const char *argv0, char *buffer, size_t size) {
  const char *slash = strrchr(argv0, '/');
#ifdef _WIN32
  const char *backslash = strrchr(argv0, '\\');
  if (backslash != NULL && (slash == NULL || backslash > slash)) slash = backslash;
#endif
  if (slash != NULL) {
    size_t dir = (size_t)(slash - argv0) + 1;
    if (dir + sizeof "data/" SAMPLE_NAME <= size) {
      memcpy(buffer, argv0, dir);
      strcpy(buffer + dir, "data/" SAMPLE_NAME);
      if (readable(buffer)) return buffer;
    }
  } else if (readable("data/" SAMPLE_NAME)) {
    return "data/" SAMPLE_NAME;
  }
  if (readable(ORVANE_SAMPLE_DATA)) return ORVANE_SAMPLE_DATA;
  return NULL;
}

/* ---- Reading the points -------------------------------------------------- */

typedef struct {
  double *x, *y;
  size_t count, capacity;
} Points;

static int add_point(Points *p, double x, double y) {
  if (p->count == p->capacity) {
    size_t capacity = p->capacity ? 2 * p->capacity : 64;
    double *nx, *ny;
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

static int is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

static const char *skip_blanks(const char *s) {
  while (is_blank(*s)) ++s;
  return s;
}

/* One finite number; on success *s is moved past it. */
static int read_number(const char **s, double *value) {
  char *end;
  *value = strtod(*s, &end);
  if (end == *s) return 0;
  *s = end;
  return 1;
}

/* Parses "x,y" with optional blanks around either number.  Returns 1 for a
 * pair, 0 for a line with nothing but blanks or a comment, -1 for a
 * malformed line, -2 for a pair that is not finite. */
static int parse_line(char *line, double *x, double *y) {
  const char *s;
  char *hash = strchr(line, '#');
  if (hash != NULL) *hash = '\0';
  s = skip_blanks(line);
  if (*s == '\0') return 0;
  if (!read_number(&s, x)) return -1;
  s = skip_blanks(s);
  if (*s != ',') return -1;
  s = skip_blanks(s + 1);
  if (!read_number(&s, y)) return -1;
  if (*skip_blanks(s) != '\0') return -1;
  if (!isfinite(*x) || !isfinite(*y)) return -2;
  return 1;
}

static void strip_newline(char *line) {
  size_t n = strlen(line);
  while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = '\0';
}

/* ---- Progress of a long read ---------------------------------------------- */

/* Shown only on a terminal, where one line rewritten in place is read at a
 * glance; in a log or a pipe it would be noise.  Nothing appears for a read
 * that ends within the first second. */
typedef struct {
  int on, shown;
  double start, last;
  long size; /* bytes, or -1 when the file has no size (a pipe) */
} Progress;

static double seconds_now(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec + 1e-9 * (double)ts.tv_nsec;
}

static void progress_start(Progress *g, FILE *f) {
  struct stat st;
  g->on = isatty(fileno(stderr));
  g->shown = 0;
  g->size = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) ? (long)st.st_size : -1;
  g->start = g->last = g->on ? seconds_now() : 0.0;
}

static void progress_show(const Progress *g, FILE *f, const char *path, size_t points) {
  long at = g->size > 0 ? ftell(f) : -1;
  if (at >= 0)
    fprintf(stderr, "\r%s: reading %s: %3d%% (%lu points)", program, path,
            (int)(100.0 * (double)at / (double)g->size), (unsigned long)points);
  else
    fprintf(stderr, "\r%s: reading %s: %lu points", program, path, (unsigned long)points);
  fflush(stderr);
}

static void progress_step(Progress *g, FILE *f, const char *path, size_t points) {
  double now;
  if (!g->on) return;
  now = seconds_now();
  if (now - g->start < 1.0 || now - g->last < 0.2) return;
  g->last = now;
  g->shown = 1;
  progress_show(g, f, path, points);
}

/* Ends the progress line, so that a message that follows starts on its own. */
static void progress_stop(const Progress *g) {
  if (g->shown) fputc('\n', stderr);
}

static void progress_end(const Progress *g, FILE *f, const char *path, size_t points) {
  if (!g->shown) return;
  progress_show(g, f, path, points);
  progress_stop(g);
}

static int read_points(const char *path, Points *p) {
  char line[LINE_CAPACITY];
  long number = 0;
  Progress progress;
  FILE *f = fopen(path, "r");
  if (f == NULL) {
    fprintf(stderr, "%s: cannot open %s: %s\n", program, path, strerror(errno));
    return 0;
  }
  progress_start(&progress, f);
  while (fgets(line, sizeof line, f) != NULL) {
    double x, y;
    size_t n = strlen(line);
    ++number;
    progress_step(&progress, f, path, p->count);
    if (n == sizeof line - 1 && line[n - 1] != '\n') {
      int next = getc(f);
      if (next != EOF) {
        progress_stop(&progress);
        fprintf(stderr, "%s: %s:%ld: line longer than %d characters\n", program, path,
                number, LINE_CAPACITY - 2);
        fclose(f);
        return 0;
      }
    }
    strip_newline(line);
    {
      char original[LINE_CAPACITY];
      int result;
      strcpy(original, line);
      result = parse_line(line, &x, &y);
      if (result == -1) {
        progress_stop(&progress);
        fprintf(stderr,
                "%s: %s:%ld: expected two numbers separated by a comma, like 1.5,2.25;"
                " got \"%s\"\n",
                program, path, number, original);
        fclose(f);
        return 0;
      }
      if (result == -2) {
        progress_stop(&progress);
        fprintf(stderr, "%s: %s:%ld: x and y must be finite numbers; got \"%s\"\n",
                program, path, number, original);
        fclose(f);
        return 0;
      }
      if (result == 0) continue;
    }
    if (!add_point(p, x, y)) {
      progress_stop(&progress);
      fprintf(stderr, "%s: %s:%ld: too many points for memory or for the library\n",
              program, path, number);
      fclose(f);
      return 0;
    }
  }
  progress_end(&progress, f, path, p->count);
  if (ferror(f)) {
    fprintf(stderr, "%s: cannot read %s: %s\n", program, path, strerror(errno));
    fclose(f);
    return 0;
  }
  fclose(f);
  return 1;
}

/* ---- Checks the library would otherwise refuse ---------------------------- */

static int compare_doubles(const void *a, const void *b) {
  double x = *(const double *)a, y = *(const double *)b;
  return (x > y) - (x < y);
}

static size_t count_distinct(const double *x, size_t n) {
  size_t i, distinct = 0;
  double *sorted = malloc((n ? n : 1) * sizeof *sorted);
  if (sorted == NULL) return 0;
  memcpy(sorted, x, n * sizeof *sorted);
  qsort(sorted, n, sizeof *sorted, compare_doubles);
  for (i = 0; i < n; ++i)
    if (i == 0 || sorted[i] != sorted[i - 1]) ++distinct;
  free(sorted);
  return distinct;
}

/* ---- Fitting ------------------------------------------------------------- */

/* The centring map s = (x - c)/h onto [-1, 1], c and h halved first so that
 * the widest range of doubles does not overflow.  A single abscissa (degree
 * 0) has no width: h = 1 keeps the map defined. */
typedef struct {
  double c, h;
} Map;

static Map centring(const double *x, size_t n) {
  double lo = x[0], hi = x[0];
  size_t i;
  Map m;
  for (i = 1; i < n; ++i) {
    if (x[i] < lo) lo = x[i];
    if (x[i] > hi) hi = x[i];
  }
  m.c = lo / 2 + hi / 2;
  m.h = hi / 2 - lo / 2;
  if (m.h == 0.0) m.h = 1.0;
  return m;
}

static void apply_map(Map m, const double *x, size_t n, double *s) {
  size_t i;
  for (i = 0; i < n; ++i) s[i] = (x[i] - m.c) / m.h;
}

/* Fits with the library and evaluates the fit at the abscissae.  Returns 0
 * when the coefficients are not all finite: the library found the system
 * singular (and has said so) or it overflowed. */
static int fit(const double *t, const double *y, size_t n, int32_t degree, double *poly,
               double *fitted) {
  int32_t j;
  /* LPolyFit writes the coefficients only when it has a fit, so NaN left
   * here means it refused. */
  for (j = 0; j <= degree; ++j) poly[j] = NAN;
  /* The library's header takes its inputs without const; it only reads them. */
  LPolyFit((double *)t, (double *)y, (int32_t)n, poly, degree);
  for (j = 0; j <= degree; ++j)
    if (!isfinite(poly[j])) return 0;
  VPolyVal(poly, degree, (double *)t, (int32_t)n, fitted);
  return 1;
}

static double rms_residual(const double *y, const double *fitted, size_t n) {
  double sum_sq = 0.0;
  size_t i;
  for (i = 0; i < n; ++i) sum_sq += (y[i] - fitted[i]) * (y[i] - fitted[i]);
  return sqrt(sum_sq / (double)n);
}

/* Makes the fit in s = (x - c)/h beside the one made in x and warns when
 * the latter is worse by more than rounding could explain.  A least-squares
 * fit minimises the RMS residual, so the larger of the two is the one that
 * lost digits, and the well-conditioned fit in s is the yardstick. */
static void check_offset(const char *path, const Points *p, int32_t degree, double rms) {
  size_t n = p->count, i;
  Map m = centring(p->x, n);
  double *s = malloc(n * sizeof *s), *fitted = malloc(n * sizeof *fitted);
  double *poly = malloc(((size_t)degree + 1) * sizeof *poly);
  double y_max = 0.0, centred;
  if (s == NULL || fitted == NULL || poly == NULL) goto done;
  apply_map(m, p->x, n, s);
  /* Abscissae that the map merges would make the library refuse. */
  if (count_distinct(s, n) < (size_t)degree + 1) goto done;
  if (!fit(s, p->y, n, degree, poly, fitted)) goto done;
  centred = rms_residual(p->y, fitted, n);
  for (i = 0; i < n; ++i)
    if (fabs(p->y[i]) > y_max) y_max = fabs(p->y[i]);
  if (rms > 1.01 * centred + 1e-9 * y_max)
    fprintf(stderr,
            "%s: warning: %s: the normal equations in x lost digits (x has middle %.10g and"
            " half width %.10g): RMS residual %.6g, against %.6g for the fit in"
            " s = (x - c)/h; run again with --center\n",
            program, path, m.c, m.h, rms, centred);
done:
  free(s);
  free(fitted);
  free(poly);
}

/* ---- Output -------------------------------------------------------------- */

/* The polynomial as text, in the variable var; for SVG the powers are
 * raised as superscripts. */
static void write_polynomial(FILE *to, const double *poly, int32_t degree, char var, int svg) {
  int32_t j;
  fprintf(to, "p(%c) =", var);
  for (j = 0; j <= degree; ++j) {
    int32_t power = degree - j;
    double c = poly[j];
    if (j == 0)
      fprintf(to, " %.10g", c);
    else
      fprintf(to, " %s %.10g", c < 0 ? "-" : "+", fabs(c));
    if (power >= 1) fprintf(to, " %c", var);
    if (power > 1) {
      if (svg)
        fprintf(to, "<tspan baseline-shift=\"super\" font-size=\"70%%\">%ld</tspan>",
                (long)power);
      else
        fprintf(to, "^%ld", (long)power);
    }
  }
}

/* The fewest digits that read back as v: c and h must be exact for the
 * coefficients in s to be used, and most are short (2005, 15). */
static void write_exact(FILE *to, double v) {
  char text[32];
  int digits;
  for (digits = 15; digits < 17; ++digits) {
    snprintf(text, sizeof text, "%.*g", digits, v);
    if (strtod(text, NULL) == v) break;
  }
  fprintf(to, "%.*g", digits, v);
}

static void write_map(FILE *to, Map m) {
  fputs("s = (x - ", to);
  write_exact(to, m.c);
  fputs(")/", to);
  write_exact(to, m.h);
}

/* ---- The picture --------------------------------------------------------- */

/* Fixed layout, in pixels: the fit above, the residuals below, sharing the
 * x axis.  The axes span the data (and the curve) with 5% to spare on each
 * side; the residual axis is symmetric about 0, 15% beyond the largest. */
#define SVG_WIDTH 800
#define SVG_HEIGHT 600
#define CURVE_SAMPLES 600
#define POINT_COLOUR "#1f77b4"
#define CURVE_COLOUR "#d62728"
#define RESIDUAL_COLOUR "#2ca02c"

typedef struct {
  int left, top, width, height;
} Frame;

typedef struct {
  double lo, hi;
} Range;

static const Frame fit_frame = {80, 60, 690, 320};
static const Frame residual_frame = {80, 400, 690, 130};

static Range padded(double lo, double hi) {
  Range r;
  double margin = 0.05 * (hi - lo);
  if (!(margin > 0.0)) margin = lo != 0.0 ? 0.1 * fabs(lo) : 1.0;
  r.lo = lo - margin;
  r.hi = hi + margin;
  return r;
}

static double px_x(Frame f, Range r, double v) {
  return f.left + (v - r.lo) / (r.hi - r.lo) * f.width;
}

static double px_y(Frame f, Range r, double v) {
  return f.top + f.height - (v - r.lo) / (r.hi - r.lo) * f.height;
}

static void write_escaped(FILE *to, const char *text) {
  for (; *text != '\0'; ++text) {
    switch (*text) {
      case '&': fputs("&amp;", to); break;
      case '<': fputs("&lt;", to); break;
      case '>': fputs("&gt;", to); break;
      case '"': fputs("&quot;", to); break;
      default: fputc(*text, to);
    }
  }
}

/* Ticks at 1, 2 or 5 times a power of ten, about five to an axis, labelled
 * with just enough digits to tell neighbours apart: as decimals with as many
 * places as the step has, or for very large or small numbers with that many
 * significant digits in exponent form. */
typedef struct {
  double first, step;
  int count, digits, fixed;
} Ticks;

static Ticks ticks_for(Range r) {
  Ticks t = {0.0, 0.0, 0, 1, 0};
  double raw = (r.hi - r.lo) / 5, power, f, top;
  if (!(raw > 0.0) || !isfinite(raw)) return t;
  power = pow(10.0, floor(log10(raw)));
  f = raw / power;
  t.step = (f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10) * power;
  t.first = ceil(r.lo / t.step);
  t.count = (int)(floor(r.hi / t.step) - t.first) + 1;
  if (t.count < 0 || t.count > 20) t.count = 0;
  top = fabs(r.lo) > fabs(r.hi) ? fabs(r.lo) : fabs(r.hi);
  t.fixed = top < 1e6 && t.step >= 1e-4;
  if (t.fixed)
    t.digits = t.step >= 1.0 ? 0 : (int)-floor(log10(t.step));
  else
    t.digits = (int)(floor(log10(top)) - floor(log10(t.step))) + 1;
  if (t.digits < 1 && !t.fixed) t.digits = 1;
  if (t.digits > 15) t.digits = 15;
  return t;
}

static void write_tick_label(FILE *to, Ticks t, double v) {
  fprintf(to, t.fixed ? "%.*f" : "%.*g", t.digits, v);
}

static double tick_value(Ticks t, int k) {
  double v = (t.first + k) * t.step;
  return v == 0.0 ? 0.0 : v; /* no "-0" label */
}

static void write_frame(FILE *to, Frame f, const char *id) {
  fprintf(to,
          "<rect id=\"%s\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"none\""
          " stroke=\"#222\" shape-rendering=\"crispEdges\"/>\n",
          id, f.left, f.top, f.width, f.height);
}

static void write_x_ticks(FILE *to, Range r, int labels, Frame f) {
  Ticks t = ticks_for(r);
  int k;
  for (k = 0; k < t.count; ++k) {
    double v = tick_value(t, k), x = px_x(f, r, v);
    int bottom = f.top + f.height;
    fprintf(to, "<line x1=\"%.2f\" y1=\"%d\" x2=\"%.2f\" y2=\"%d\" stroke=\"#222\"/>\n", x,
            bottom, x, bottom + 5);
    if (labels) {
      fprintf(to, "<text x=\"%.2f\" y=\"%d\" text-anchor=\"middle\" class=\"tick\">", x,
              bottom + 18);
      write_tick_label(to, t, v);
      fputs("</text>\n", to);
    }
  }
}

static void write_y_ticks(FILE *to, Range r, Frame f) {
  Ticks t = ticks_for(r);
  int k;
  for (k = 0; k < t.count; ++k) {
    double v = tick_value(t, k), y = px_y(f, r, v);
    fprintf(to, "<line x1=\"%d\" y1=\"%.2f\" x2=\"%d\" y2=\"%.2f\" stroke=\"#222\"/>\n",
            f.left - 5, y, f.left, y);
    fprintf(to, "<text x=\"%d\" y=\"%.2f\" text-anchor=\"end\" class=\"tick\">", f.left - 8,
            y + 4);
    write_tick_label(to, t, v);
    fputs("</text>\n", to);
  }
}

/* Points as dots; of several that fall on one pixel only the first is
 * written, which looks the same and keeps a million points a small file. */
static int write_dots(FILE *to, Frame f, Range rx, Range ry, const double *x, const double *y,
                      size_t n, const char *colour) {
  unsigned char *taken = calloc((size_t)f.width * (size_t)f.height, 1);
  size_t i;
  if (taken == NULL) return 0;
  fprintf(to, "<g fill=\"%s\">\n", colour);
  for (i = 0; i < n; ++i) {
    double cx = px_x(f, rx, x[i]), cy = px_y(f, ry, y[i]);
    long col = (long)floor(cx) - f.left, row = (long)floor(cy) - f.top;
    if (!isfinite(cx) || !isfinite(cy)) continue;
    if (col >= 0 && col < f.width && row >= 0 && row < f.height) {
      unsigned char *cell = &taken[(size_t)row * (size_t)f.width + (size_t)col];
      if (*cell) continue;
      *cell = 1;
    }
    fprintf(to, "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"3.5\"/>\n", cx, cy);
  }
  fputs("</g>\n", to);
  free(taken);
  return 1;
}

static void write_axis_label(FILE *to, Frame f, const char *text) {
  int x = 14, y = f.top + f.height / 2;
  fprintf(to,
          "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" transform=\"rotate(-90 %d %d)\">%s</text>\n",
          x, y, x, y, text);
}

/* The picture of a fit: the curve is drawn over the data's x range from
 * CURVE_SAMPLES values of VPolyVal, in s when the fit was made in s. */
static int write_plot(const char *file, const char *path, const Points *p, const double *fitted,
                      const double *poly, int32_t degree, const Map *map, double rms) {
  size_t n = p->count, i;
  double x_lo = p->x[0], x_hi = p->x[0], y_lo = p->y[0], y_hi = p->y[0], r_max = 0.0;
  double *cx = malloc(CURVE_SAMPLES * sizeof *cx), *cy = malloc(CURVE_SAMPLES * sizeof *cy);
  double *residual = malloc(n * sizeof *residual);
  Range rx, ry, rr;
  int k, pen_down = 0, ok = 0;
  FILE *to = NULL;
  if (cx == NULL || cy == NULL || residual == NULL) {
    fprintf(stderr, "%s: not enough memory for the picture\n", program);
    goto done;
  }
  for (i = 0; i < n; ++i) {
    if (p->x[i] < x_lo) x_lo = p->x[i];
    if (p->x[i] > x_hi) x_hi = p->x[i];
    if (p->y[i] < y_lo) y_lo = p->y[i];
    if (p->y[i] > y_hi) y_hi = p->y[i];
    residual[i] = p->y[i] - fitted[i];
    if (fabs(residual[i]) > r_max) r_max = fabs(residual[i]);
  }
  for (k = 0; k < CURVE_SAMPLES; ++k)
    cx[k] = x_lo + (x_hi - x_lo) * ((double)k / (CURVE_SAMPLES - 1));
  if (map != NULL) apply_map(*map, cx, CURVE_SAMPLES, cy);
  else memcpy(cy, cx, CURVE_SAMPLES * sizeof *cy);
  VPolyVal((double *)poly, degree, cy, CURVE_SAMPLES, cy);
  for (k = 0; k < CURVE_SAMPLES; ++k) {
    if (!isfinite(cy[k])) continue;
    if (cy[k] < y_lo) y_lo = cy[k];
    if (cy[k] > y_hi) y_hi = cy[k];
  }
  rx = padded(x_lo, x_hi);
  ry = padded(y_lo, y_hi);
  rr.hi = r_max > 0.0 ? 1.15 * r_max : 1.0;
  rr.lo = -rr.hi;

  to = fopen(file, "w");
  if (to == NULL) {
    fprintf(stderr, "%s: cannot write %s: %s\n", program, file, strerror(errno));
    goto done;
  }
  fprintf(to,
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\""
          " viewBox=\"0 0 %d %d\" font-family=\"DejaVu Sans, Arial, sans-serif\""
          " font-size=\"13\" fill=\"#222\">\n"
          "<style>.tick { font-size: 11px; }</style>\n"
          "<rect width=\"100%%\" height=\"100%%\" fill=\"#fff\"/>\n",
          SVG_WIDTH, SVG_HEIGHT, SVG_WIDTH, SVG_HEIGHT);
  fprintf(to, "<text id=\"title\" x=\"%d\" y=\"26\" text-anchor=\"middle\" font-size=\"15\">",
          SVG_WIDTH / 2);
  write_polynomial(to, poly, degree, map != NULL ? 's' : 'x', 1);
  if (map != NULL) {
    fputs(",  ", to);
    write_map(to, *map);
  }
  fputs("</text>\n", to);
  fprintf(to, "<text x=\"%d\" y=\"46\" text-anchor=\"middle\" font-size=\"12\">", SVG_WIDTH / 2);
  write_escaped(to, path);
  fprintf(to, ": %lu points, degree %ld, RMS residual %.6g</text>\n", (unsigned long)n,
          (long)degree, rms);
  fprintf(to,
          "<defs><clipPath id=\"inside\"><rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"/>"
          "</clipPath></defs>\n",
          fit_frame.left, fit_frame.top, fit_frame.width, fit_frame.height);

  /* The curve first, so that the points stay visible on it. */
  fprintf(to, "<path id=\"curve\" clip-path=\"url(#inside)\" fill=\"none\" stroke=\"%s\""
              " stroke-width=\"2\" d=\"",
          CURVE_COLOUR);
  for (k = 0; k < CURVE_SAMPLES; ++k) {
    double x = px_x(fit_frame, rx, cx[k]), y = px_y(fit_frame, ry, cy[k]);
    if (!isfinite(x) || !isfinite(y)) {
      pen_down = 0;
      continue;
    }
    fprintf(to, "%s%.2f %.2f", pen_down ? " L" : " M", x, y);
    pen_down = 1;
  }
  fputs("\"/>\n", to);
  if (!write_dots(to, fit_frame, rx, ry, p->x, p->y, n, POINT_COLOUR)) goto no_memory;

  fprintf(to, "<line x1=\"%d\" y1=\"%.2f\" x2=\"%d\" y2=\"%.2f\" stroke=\"#999\""
              " stroke-dasharray=\"4 3\"/>\n",
          residual_frame.left, px_y(residual_frame, rr, 0.0),
          residual_frame.left + residual_frame.width, px_y(residual_frame, rr, 0.0));
  if (!write_dots(to, residual_frame, rx, rr, p->x, residual, n, RESIDUAL_COLOUR))
    goto no_memory;

  write_frame(to, fit_frame, "fit-frame");
  write_frame(to, residual_frame, "residual-frame");
  write_x_ticks(to, rx, 0, fit_frame);
  write_x_ticks(to, rx, 1, residual_frame);
  write_y_ticks(to, ry, fit_frame);
  write_y_ticks(to, rr, residual_frame);
  write_axis_label(to, fit_frame, "y");
  write_axis_label(to, residual_frame, "residual");
  fprintf(to, "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">x</text>\n",
          residual_frame.left + residual_frame.width / 2, SVG_HEIGHT - 22);
  fputs("</svg>\n", to);
  ok = 1;
  goto done;

no_memory:
  fprintf(stderr, "%s: not enough memory for the picture\n", program);
done:
  if (to != NULL) {
    int failed = ferror(to);
    if (fclose(to) != 0) failed = 1;
    if (failed && ok) {
      fprintf(stderr, "%s: cannot write %s: %s\n", program, file, strerror(errno));
      ok = 0;
    }
  }
  free(cx);
  free(cy);
  free(residual);
  return ok;
}

/* ---- The program --------------------------------------------------------- */

int main(int argc, char **argv) {
  const char *path = NULL, *plot = NULL;
  char sample_buffer[4096];
  int32_t degree = 2, n_coeff, j;
  Points p = {NULL, NULL, 0, 0};
  double *poly = NULL, *fitted = NULL, *s = NULL, rms;
  const double *t;
  Map map;
  size_t i, distinct;
  int a, status = 1, quiet = 0, center = 0;
  char var;

  for (a = 1; a < argc; ++a) {
    const char *arg = argv[a];
    if (strcmp(arg, "-h") == 0 || strcmp(arg, "--help") == 0) {
      usage(stdout);
      return 0;
    } else if (strcmp(arg, "-d") == 0 || strcmp(arg, "--degree") == 0 ||
               strcmp(arg, "--plot") == 0) {
      if (a + 1 == argc) {
        fprintf(stderr, "%s: %s needs a value\n", program, arg);
        usage(stderr);
        return 2;
      }
      if (strcmp(arg, "--plot") == 0)
        plot = argv[++a];
      else if (!parse_degree(argv[++a], &degree))
        return 2;
    } else if (strncmp(arg, "--degree=", 9) == 0) {
      if (!parse_degree(arg + 9, &degree)) return 2;
    } else if (strncmp(arg, "--plot=", 7) == 0) {
      plot = arg + 7;
    } else if (strcmp(arg, "-q") == 0 || strcmp(arg, "--quiet") == 0) {
      quiet = 1;
    } else if (strcmp(arg, "--center") == 0) {
      center = 1;
    } else if (arg[0] == '-' && arg[1] != '\0') {
      fprintf(stderr, "%s: unknown option %s\n", program, arg);
      usage(stderr);
      return 2;
    } else if (path != NULL) {
      fprintf(stderr, "%s: only one data file, please (got %s and %s)\n", program, path, arg);
      return 2;
    } else {
      path = arg;
    }
  }
  if (plot != NULL && *plot == '\0') {
    fprintf(stderr, "%s: --plot needs a file name\n", program);
    return 2;
  }
  if (path == NULL) {
    path = find_sample(argc > 0 ? argv[0] : "", sample_buffer, sizeof sample_buffer);
    if (path == NULL) {
      fprintf(stderr, "%s: no data file given and the sample data %s cannot be found\n",
              program, ORVANE_SAMPLE_DATA);
      return 1;
    }
  }

  if (!read_points(path, &p)) goto done;
  n_coeff = degree + 1;
  if (p.count < (size_t)n_coeff) {
    fprintf(stderr, "%s: %s: a polynomial of degree %ld needs at least %ld point%s; the file has %lu\n",
            program, path, (long)degree, (long)n_coeff, n_coeff == 1 ? "" : "s",
            (unsigned long)p.count);
    goto done;
  }
  distinct = count_distinct(p.x, p.count);
  if (distinct < (size_t)n_coeff) {
    fprintf(stderr,
            "%s: %s: a polynomial of degree %ld needs at least %ld different x values;"
            " the file has %lu\n",
            program, path, (long)degree, (long)n_coeff, (unsigned long)distinct);
    goto done;
  }

  poly = malloc((size_t)n_coeff * sizeof *poly);
  fitted = malloc(p.count * sizeof *fitted);
  if (center) s = malloc(p.count * sizeof *s);
  if (poly == NULL || fitted == NULL || (center && s == NULL)) {
    fprintf(stderr, "%s: not enough memory\n", program);
    goto done;
  }
  t = p.x;
  if (center) {
    map = centring(p.x, p.count);
    apply_map(map, p.x, p.count, s);
    if (count_distinct(s, p.count) < (size_t)n_coeff) {
      fprintf(stderr,
              "%s: %s: mapped to s, the x values fall on fewer than %ld different values;"
              " fit without --center\n",
              program, path, (long)n_coeff);
      goto done;
    }
    t = s;
  }
  if (!fit(t, p.y, p.count, degree, poly, fitted)) {
    fprintf(stderr, "%s: %s: no fit of degree %ld: the system is singular or too badly scaled%s\n",
            program, path, (long)degree, center ? "" : "; try --center");
    goto done;
  }
  rms = rms_residual(p.y, fitted, p.count);

  var = center ? 's' : 'x';
  if (!quiet) {
    printf("data        : %s (%lu points)\n", path, (unsigned long)p.count);
    printf("degree      : %ld (%s)\n", (long)degree,
           p.count == (size_t)n_coeff ? "interpolation" : "least squares");
  }
  if (center) {
    printf("centred     : ");
    write_map(stdout, map);
    printf("\n");
  }
  printf("coefficients, highest degree first:\n");
  for (j = 0; j < n_coeff; ++j)
    printf("  %c^%-3ld %20.10g\n", var, (long)(degree - j), poly[j]);
  if (!quiet) {
    write_polynomial(stdout, poly, degree, var, 0);
    printf("\n\n%14s %14s %14s %14s\n", "x", "y", "fit", "residual");
    for (i = 0; i < p.count; ++i)
      printf("%14.6g %14.6g %14.6g %14.6g\n", p.x[i], p.y[i], fitted[i], p.y[i] - fitted[i]);
    printf("\n");
  }
  printf("RMS residual: %.6g\n", rms);
  fflush(stdout);
  /* After the results, where a long table cannot scroll it away. */
  if (!center && p.count > (size_t)n_coeff) check_offset(path, &p, degree, rms);
  status = 0;
  if (plot != NULL && !write_plot(plot, path, &p, fitted, poly, degree, center ? &map : NULL, rms))
    status = 1;

done:
  free(poly);
  free(fitted);
  free(s);
  free(p.x);
  free(p.y);
  return status;
}

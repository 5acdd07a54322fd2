/* polyfit: the road from data points to fitted values through Orvane.
 *
 *   polyfit [--degree N] [--center] [--quiet] [--plot FILE.svg|FILE.png]
 *           [--separator SEP] [-x COLUMN] [-y COLUMN] [FILE | -]
 *
 * Reads points from FILE ("-" for standard input), or from the sample data
 * shipped with the library when no FILE is given: one record a line, x and
 * y in two of its fields (read.c says which forms are read).  Fits a
 * polynomial of degree N (default 2) with LPolyFit, evaluates it at every x
 * with VPolyVal and prints the coefficients, a table of x, y, fitted value
 * and residual, and the RMS residual.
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
 * a picture of the points, the curve and the residuals (plot.c).  Reading a
 * large file shows its progress on standard error when that is a terminal.
 *
 * The library reports refusals to the user and returns no status, so every
 * condition it would refuse (too few points, too few distinct abscissae) is
 * checked here first, to tell the user which file and which numbers are at
 * fault.  Every write is checked: results that did not all reach standard
 * output, or a picture that did not all reach its file, end in a message
 * and exit status 1, and a picture replaces its file only once complete.
 * Exit status: 0 for a fit, 1 for bad data, a failed fit or an output that
 * cannot be written, 2 for a bad command line.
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
#include <unistd.h>

#include "ORVANE.h"
#include "polyfit.h"

#ifndef ORVANE_SAMPLE_DATA
#define ORVANE_SAMPLE_DATA "sample.csv"
#endif

#define SAMPLE_NAME "sample.csv"
/* How the sample is named to the user: where it lies in the sources. */
#define SAMPLE_SHOWN "examples/data/sample.csv"

const char *program = "polyfit";

static void usage(FILE *to) {
  fprintf(to,
          "usage: %s [--degree N] [--center] [--quiet] [--plot FILE] [--separator SEP]\n"
          "       %*s [-x COLUMN] [-y COLUMN] [FILE | -]\n"
          "  FILE            the points: x and y in two fields of each line, separated by\n"
          "                  ',', ';', a tab or blanks; a first line of column names is\n"
          "                  allowed, '#' starts a comment; '-' reads standard input;\n"
          "                  without FILE the shipped sample data are used\n"
          "  -d, --degree N  degree of the polynomial, an integer >= 0 (default 2)\n"
          "  --center        fit in s = (x - c)/h, c the middle and h the half width of\n"
          "                  the x range (for x far from 0, such as years)\n"
          "  -q, --quiet     print the coefficients and the RMS residual only\n"
          "  --plot FILE     write a picture of the fit to FILE.svg or FILE.png\n"
          "  --separator SEP the field separator: ',', ';', tab or space (default: found\n"
          "                  from the first line of data)\n"
          "  -x, -y COLUMN   the columns of x and y, by number from 1 or by name in the\n"
          "                  header (default 1 and 2); other columns are not read\n"
          "  -h, --help      this text\n",
          program, (int)strlen(program), "");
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

static int parse_separator(const char *text, int *separator) {
  if (strcmp(text, ",") == 0 || strcmp(text, "comma") == 0) *separator = ',';
  else if (strcmp(text, ";") == 0 || strcmp(text, "semicolon") == 0) *separator = ';';
  else if (strcmp(text, "\t") == 0 || strcmp(text, "tab") == 0) *separator = '\t';
  else if (strcmp(text, " ") == 0 || strcmp(text, "space") == 0 || strcmp(text, "blank") == 0)
    *separator = SEPARATOR_BLANKS;
  else {
    fprintf(stderr, "%s: the separator must be ',', ';', tab or space, not '%s'\n", program,
            text);
    return 0;
  }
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

/* The data file, followed through links, must not be the picture's: the
 * picture would replace the data. */
static int same_file(const char *path, const char *plot) {
  struct stat data, picture;
  if (stat(plot, &picture) != 0) return 0;
  if (strcmp(path, "-") == 0 ? fstat(STDIN_FILENO, &data) != 0 : stat(path, &data) != 0) return 0;
  return data.st_dev == picture.st_dev && data.st_ino == picture.st_ino;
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

/* The centring map, c and h halved first so that the widest range of
 * doubles does not overflow.  A single abscissa (degree 0) has no width:
 * h = 1 keeps the map defined. */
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
  LPolyFit(t, y, (int32_t)n, poly, degree);
  for (j = 0; j <= degree; ++j)
    if (!isfinite(poly[j])) return 0;
  VPolyVal(poly, degree, t, (int32_t)n, fitted);
  return 1;
}

/* The plain sum of squares, unless a square overflows or the mean square
 * falls below the normal doubles: then the residuals are scaled by the
 * largest first, as a vector norm is computed, so that residuals of 1e300
 * or 1e-200 give their RMS and not infinity or 0. */
static double rms_residual(const double *y, const double *fitted, size_t n) {
  double sum_sq = 0.0, top = 0.0, scaled = 0.0;
  size_t i;
  for (i = 0; i < n; ++i) sum_sq += (y[i] - fitted[i]) * (y[i] - fitted[i]);
  if (isfinite(sum_sq) && sum_sq / (double)n >= DBL_MIN) return sqrt(sum_sq / (double)n);
  for (i = 0; i < n; ++i)
    if (fabs(y[i] - fitted[i]) > top) top = fabs(y[i] - fitted[i]);
  if (!(top > 0.0) || !isfinite(top)) return sqrt(sum_sq / (double)n);
  for (i = 0; i < n; ++i) scaled += ((y[i] - fitted[i]) / top) * ((y[i] - fitted[i]) / top);
  return top * sqrt(scaled / (double)n);
}

/* Makes the fit in s = (x - c)/h beside the one made in x and warns when
 * the latter is worse by more than rounding could explain.  A least-squares
 * fit minimises the RMS residual, so the larger of the two is the one that
 * lost digits, and the well-conditioned fit in s is the yardstick. */
static void check_offset(const char *shown, const Points *p, int32_t degree, double rms) {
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
            program, shown, m.c, m.h, rms, centred);
done:
  free(s);
  free(fitted);
  free(poly);
}

/* ---- Output -------------------------------------------------------------- */

void format_exact(char *text, size_t size, double v) {
  int digits;
  /* The fewest digits that read back as v: c and h must be exact for the
   * coefficients in s to be used, and most are short (2005, 15). */
  for (digits = 15; digits < 17; ++digits) {
    snprintf(text, size, "%.*g", digits, v);
    if (strtod(text, NULL) == v) return;
  }
  snprintf(text, size, "%.17g", v);
}

void format_map(char *text, size_t size, Map m) {
  char c[32], h[32];
  format_exact(c, sizeof c, m.c);
  format_exact(h, sizeof h, m.h);
  snprintf(text, size, "s = (x - %s)/%s", c, h);
}

void format_coefficient(char *text, size_t size, const double *poly, int32_t j) {
  if (j == 0)
    snprintf(text, size, "%.10g", poly[0]);
  else
    snprintf(text, size, "%s %.10g", poly[j] < 0 ? "-" : "+", fabs(poly[j]));
}

static void write_polynomial(Out *o, const double *poly, int32_t degree, char var) {
  int32_t j;
  char coefficient[40];
  out_printf(o, "p(%c) =", var);
  for (j = 0; j <= degree; ++j) {
    int32_t power = degree - j;
    format_coefficient(coefficient, sizeof coefficient, poly, j);
    out_printf(o, " %s", coefficient);
    if (power >= 1) out_printf(o, " %c", var);
    if (power > 1) out_printf(o, "^%ld", (long)power);
  }
}

/* The columns read, when there was a choice: a header, more than two
 * fields, or columns named on the command line. */
static void write_columns(Out *o, const Table *t) {
  if (!t->header && t->fields <= 2 && t->x_field == 1 && t->y_field == 2) return;
  out_printf(o, "columns     : x is column %ld", t->x_field);
  if (t->x_name != NULL) out_printf(o, " \"%s\"", t->x_name);
  out_printf(o, ", y is column %ld", t->y_field);
  if (t->y_name != NULL) out_printf(o, " \"%s\"", t->y_name);
  out_printf(o, " of %ld\n", t->fields);
}

/* ---- The program --------------------------------------------------------- */

/* Options with a value: "--name VALUE" or "--name=VALUE". */
static const char *option_value(int argc, char **argv, int *a, const char *shortname,
                                const char *longname, int *missing) {
  const char *arg = argv[*a];
  size_t n = strlen(longname);
  if ((shortname != NULL && strcmp(arg, shortname) == 0) || strcmp(arg, longname) == 0) {
    if (*a + 1 == argc) {
      *missing = 1;
      return NULL;
    }
    return argv[++*a];
  }
  if (strncmp(arg, longname, n) == 0 && arg[n] == '=') return arg + n + 1;
  return NULL;
}

int main(int argc, char **argv) {
  const char *plot = NULL, *value;
  char sample_buffer[4096], map_text[80];
  int32_t degree = 2, n_coeff, j;
  ReadRequest request = {NULL, NULL, SEPARATOR_AUTO, NULL, NULL};
  Table table;
  Points *p = &table.points;
  Out so = {stdout, 0};
  double *poly = NULL, *fitted = NULL, *s = NULL, rms;
  const double *t;
  Map map;
  size_t i, distinct;
  int a, status = 1, quiet = 0, center = 0, missing;
  char var;

  guard_standard_streams();
  memset(&table, 0, sizeof table);
  for (a = 1; a < argc; ++a) {
    const char *arg = argv[a];
    long field;
    missing = 0;
    if (strcmp(arg, "-h") == 0 || strcmp(arg, "--help") == 0) {
      usage(stdout);
      if (fflush(stdout) != 0 || ferror(stdout)) {
        fprintf(stderr, "%s: cannot write to standard output: %s\n", program, strerror(errno));
        return 1;
      }
      return 0;
    } else if ((value = option_value(argc, argv, &a, "-d", "--degree", &missing)) != NULL) {
      if (!parse_degree(value, &degree)) return 2;
    } else if ((value = option_value(argc, argv, &a, NULL, "--plot", &missing)) != NULL) {
      plot = value;
    } else if ((value = option_value(argc, argv, &a, "-s", "--separator", &missing)) != NULL) {
      if (!parse_separator(value, &request.separator)) return 2;
    } else if ((value = option_value(argc, argv, &a, "-x", "--x", &missing)) != NULL) {
      if (column_number(value, "x", &field) < 0) return 2;
      request.x_column = value;
    } else if ((value = option_value(argc, argv, &a, "-y", "--y", &missing)) != NULL) {
      if (column_number(value, "y", &field) < 0) return 2;
      request.y_column = value;
    } else if (missing) {
      fprintf(stderr, "%s: %s needs a value\n", program, arg);
      usage(stderr);
      return 2;
    } else if (strcmp(arg, "-q") == 0 || strcmp(arg, "--quiet") == 0) {
      quiet = 1;
    } else if (strcmp(arg, "--center") == 0) {
      center = 1;
    } else if (arg[0] == '-' && arg[1] != '\0') {
      fprintf(stderr, "%s: unknown option %s\n", program, arg);
      usage(stderr);
      return 2;
    } else if (request.path != NULL) {
      fprintf(stderr, "%s: only one data file, please (got %s and %s)\n", program,
              request.path, arg);
      return 2;
    } else {
      request.path = arg;
    }
  }
  if (plot != NULL) {
    struct stat st;
    if (*plot == '\0') {
      fprintf(stderr, "%s: --plot needs a file name\n", program);
      return 2;
    }
    if (plot_format(plot) < 0) {
      fprintf(stderr, "%s: --plot writes FILE.svg or FILE.png, not %s\n", program, plot);
      return 2;
    }
    if (plot_format(plot) == PLOT_PNG && !plot_png_available()) {
      fprintf(stderr,
              "%s: this polyfit was built without cairo, so it cannot write %s; write an .svg,"
              " or install cairo (Debian: libcairo2-dev) and build again\n",
              program, plot);
      return 2;
    }
    if (stat(plot, &st) == 0 && S_ISDIR(st.st_mode)) {
      fprintf(stderr, "%s: --plot %s is a directory\n", program, plot);
      return 2;
    }
  }
  if (request.path == NULL) {
    request.path = find_sample(argc > 0 ? argv[0] : "", sample_buffer, sizeof sample_buffer);
    request.shown = SAMPLE_SHOWN;
    if (request.path == NULL) {
      fprintf(stderr, "%s: no data file given and the sample data %s cannot be found\n",
              program, ORVANE_SAMPLE_DATA);
      return 1;
    }
  } else {
    request.shown = strcmp(request.path, "-") == 0 ? "standard input" : request.path;
  }
  if (plot != NULL && same_file(request.path, plot)) {
    fprintf(stderr, "%s: --plot %s is the data file; the picture would replace it\n", program,
            plot);
    return 2;
  }

  if (!read_table(&request, &table)) goto done;
  n_coeff = degree + 1;
  if (p->count < (size_t)n_coeff) {
    fprintf(stderr, "%s: %s: a polynomial of degree %ld needs at least %ld point%s; the file has %lu\n",
            program, request.shown, (long)degree, (long)n_coeff, n_coeff == 1 ? "" : "s",
            (unsigned long)p->count);
    goto done;
  }
  distinct = count_distinct(p->x, p->count);
  if (distinct < (size_t)n_coeff) {
    fprintf(stderr,
            "%s: %s: a polynomial of degree %ld needs at least %ld different x values;"
            " the file has %lu\n",
            program, request.shown, (long)degree, (long)n_coeff, (unsigned long)distinct);
    goto done;
  }

  poly = malloc((size_t)n_coeff * sizeof *poly);
  fitted = malloc(p->count * sizeof *fitted);
  if (center) s = malloc(p->count * sizeof *s);
  if (poly == NULL || fitted == NULL || (center && s == NULL)) {
    fprintf(stderr, "%s: not enough memory\n", program);
    goto done;
  }
  t = p->x;
  if (center) {
    map = centring(p->x, p->count);
    apply_map(map, p->x, p->count, s);
    if (count_distinct(s, p->count) < (size_t)n_coeff) {
      fprintf(stderr,
              "%s: %s: mapped to s, the x values fall on fewer than %ld different values;"
              " fit without --center\n",
              program, request.shown, (long)n_coeff);
      goto done;
    }
    t = s;
  }
  if (!fit(t, p->y, p->count, degree, poly, fitted)) {
    fprintf(stderr, "%s: %s: no fit of degree %ld: the system is singular or too badly scaled%s\n",
            program, request.shown, (long)degree, center ? "" : "; try --center");
    goto done;
  }
  rms = rms_residual(p->y, fitted, p->count);

  var = center ? 's' : 'x';
  if (!quiet) {
    out_printf(&so, "data        : %s (%lu points)\n", request.shown, (unsigned long)p->count);
    write_columns(&so, &table);
    out_printf(&so, "degree      : %ld (%s)\n", (long)degree,
               p->count == (size_t)n_coeff ? "interpolation" : "least squares");
  }
  if (center) {
    format_map(map_text, sizeof map_text, map);
    out_printf(&so, "centred     : %s\n", map_text);
  }
  out_puts(&so, "coefficients, highest degree first:\n");
  for (j = 0; j < n_coeff; ++j)
    out_printf(&so, "  %c^%-3ld %20.10g\n", var, (long)(degree - j), poly[j]);
  if (!quiet) {
    write_polynomial(&so, poly, degree, var);
    out_printf(&so, "\n\n%14s %14s %14s %14s\n", "x", "y", "fit", "residual");
    for (i = 0; i < p->count && so.error == 0; ++i)
      out_printf(&so, "%14.6g %14.6g %14.6g %14.6g\n", p->x[i], p->y[i], fitted[i],
                 p->y[i] - fitted[i]);
    out_puts(&so, "\n");
  }
  out_printf(&so, "RMS residual: %.6g\n", rms);
  if (!out_flush(&so)) {
    fprintf(stderr, "%s: cannot write the results to standard output: %s\n", program,
            strerror(so.error));
    goto done;
  }
  /* After the results, where a long table cannot scroll it away. */
  if (!center && p->count > (size_t)n_coeff) check_offset(request.shown, p, degree, rms);
  status = 0;
  if (plot != NULL) {
    Picture picture;
    picture.shown = request.shown;
    picture.x_label = table.x_name != NULL && *table.x_name != '\0' ? table.x_name : "x";
    picture.y_label = table.y_name != NULL && *table.y_name != '\0' ? table.y_name : "y";
    picture.points = p;
    picture.fitted = fitted;
    picture.poly = poly;
    picture.degree = degree;
    picture.map = center ? &map : NULL;
    picture.rms = rms;
    if (!write_plot(plot, &picture)) status = 1;
  }

done:
  free(poly);
  free(fitted);
  free(s);
  free_table(&table);
  return status;
}

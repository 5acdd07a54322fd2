/* polyfit: the road from data points to fitted values through Orvane.
 *
 *   polyfit [--degree N] [FILE]
 *
 * Reads x,y pairs from FILE (one pair a line; '#' starts a comment; blank
 * lines are skipped), or from the sample data shipped with the library when
 * no FILE is given.  Fits a polynomial of degree N (default 2) with LPolyFit,
 * evaluates it at every x with VPolyVal and prints the coefficients, a table
 * of x, y, fitted value and residual, and the RMS residual.
 *
 * The library reports refusals to the user and returns no status, so every
 * condition it would refuse (too few points, too few distinct abscissae) is
 * checked here first, to tell the user which file and which numbers are at
 * fault.  Exit status: 0 for a fit, 1 for bad data or a failed fit, 2 for a
 * bad command line.
 */
#include <errno.h>
#include <float.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ORVANE.h"

#ifndef ORVANE_SAMPLE_DATA
#define ORVANE_SAMPLE_DATA "sample.csv"
#endif

#define SAMPLE_NAME "sample.csv"
#define LINE_CAPACITY 1024

static const char *program = "polyfit";

static void usage(FILE *to) {
  fprintf(to,
          "usage: %s [--degree N] [FILE]\n"
          "  FILE          x,y pairs, one a line ('#' comments and blank lines allowed);\n"
          "                without FILE the shipped sample data are used\n"
          "  -d, --degree N  degree of the polynomial, an integer >= 0 (default 2)\n"
          "  -h, --help    this text\n",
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

static int read_points(const char *path, Points *p) {
  char line[LINE_CAPACITY];
  long number = 0;
  FILE *f = fopen(path, "r");
  if (f == NULL) {
    fprintf(stderr, "%s: cannot open %s: %s\n", program, path, strerror(errno));
    return 0;
  }
  while (fgets(line, sizeof line, f) != NULL) {
    double x, y;
    size_t n = strlen(line);
    ++number;
    if (n == sizeof line - 1 && line[n - 1] != '\n') {
      int next = getc(f);
      if (next != EOF) {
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
        fprintf(stderr,
                "%s: %s:%ld: expected two numbers separated by a comma, like 1.5,2.25;"
                " got \"%s\"\n",
                program, path, number, original);
        fclose(f);
        return 0;
      }
      if (result == -2) {
        fprintf(stderr, "%s: %s:%ld: x and y must be finite numbers; got \"%s\"\n",
                program, path, number, original);
        fclose(f);
        return 0;
      }
      if (result == 0) continue;
    }
    if (!add_point(p, x, y)) {
      fprintf(stderr, "%s: %s:%ld: too many points for memory or for the library\n",
              program, path, number);
      fclose(f);
      return 0;
    }
  }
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

/* ---- Output -------------------------------------------------------------- */

static void print_polynomial(const double *poly, int32_t degree) {
  int32_t j;
  printf("p(x) =");
  for (j = 0; j <= degree; ++j) {
    int32_t power = degree - j;
    double c = poly[j];
    if (j == 0)
      printf(" %.10g", c);
    else
      printf(" %c %.10g", c < 0 ? '-' : '+', fabs(c));
    if (power > 1)
      printf(" x^%ld", (long)power);
    else if (power == 1)
      printf(" x");
  }
  printf("\n");
}

int main(int argc, char **argv) {
  const char *path = NULL;
  char sample_buffer[4096];
  int32_t degree = 2, n_coeff, i32;
  Points p = {NULL, NULL, 0, 0};
  double *poly = NULL, *fitted = NULL;
  double sum_sq = 0.0;
  size_t i, distinct;
  int a, status = 1;

  for (a = 1; a < argc; ++a) {
    const char *arg = argv[a];
    if (strcmp(arg, "-h") == 0 || strcmp(arg, "--help") == 0) {
      usage(stdout);
      return 0;
    } else if (strcmp(arg, "-d") == 0 || strcmp(arg, "--degree") == 0) {
      if (a + 1 == argc) {
        fprintf(stderr, "%s: %s needs a value\n", program, arg);
        usage(stderr);
        return 2;
      }
      if (!parse_degree(argv[++a], &degree)) return 2;
    } else if (strncmp(arg, "--degree=", 9) == 0) {
      if (!parse_degree(arg + 9, &degree)) return 2;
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
  if (poly == NULL || fitted == NULL) {
    fprintf(stderr, "%s: not enough memory\n", program);
    goto done;
  }
  /* LPolyFit writes the coefficients only when it has a fit, so NaN left
   * here means it refused (and has told the user why). */
  for (i32 = 0; i32 < n_coeff; ++i32) poly[i32] = NAN;
  LPolyFit(p.x, p.y, (int32_t)p.count, poly, degree);
  for (i32 = 0; i32 < n_coeff; ++i32) {
    if (!isfinite(poly[i32])) {
      fprintf(stderr,
              "%s: %s: no fit of degree %ld: the system is singular or too badly scaled\n",
              program, path, (long)degree);
      goto done;
    }
  }
  VPolyVal(poly, degree, p.x, (int32_t)p.count, fitted);

  printf("data        : %s (%lu points)\n", path, (unsigned long)p.count);
  printf("degree      : %ld (%s)\n", (long)degree,
         p.count == (size_t)n_coeff ? "interpolation" : "least squares");
  printf("coefficients, highest degree first:\n");
  for (i32 = 0; i32 < n_coeff; ++i32)
    printf("  x^%-3ld %20.10g\n", (long)(degree - i32), poly[i32]);
  print_polynomial(poly, degree);
  printf("\n%14s %14s %14s %14s\n", "x", "y", "fit", "residual");
  for (i = 0; i < p.count; ++i) {
    double r = p.y[i] - fitted[i];
    sum_sq += r * r;
    printf("%14.6g %14.6g %14.6g %14.6g\n", p.x[i], p.y[i], fitted[i], r);
  }
  printf("\nRMS residual: %.6g\n", sqrt(sum_sq / (double)p.count));
  status = 0;

done:
  free(poly);
  free(fitted);
  free(p.x);
  free(p.y);
  return status;
}

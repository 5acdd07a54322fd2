/* What the parts of polyfit share: the points read, the centring map, the
 * checked output streams and the picture's entry point. */
#ifndef POLYFIT_H
#define POLYFIT_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

extern const char *program;

/* ---- Checked output (output.c) ------------------------------------------- */

/* A stream whose every write is checked: the first failure is kept with its
 * errno, and later writes are skipped, so that a full disk or a closed
 * standard output ends in an error message and never in a silent cut. */
typedef struct {
  FILE *f;
  int error; /* errno of the first failed write, 0 while all went well */
} Out;

void out_printf(Out *o, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
void out_puts(Out *o, const char *text);
void out_write(Out *o, const void *data, size_t size);
/* Flushes; returns 1 when everything written so far reached the file. */
int out_flush(Out *o);

/* A file that replaces its target only once it is complete: the text goes
 * to a temporary file beside the target (the file a symbolic link leads
 * to), renamed over it on success.  A target that exists and is not a
 * regular file (a device, a pipe) is written directly, there being nothing
 * to rename over. */
typedef struct {
  Out out;
  const char *target; /* as given, for messages */
  char *path;         /* the file written, through links */
  char *temporary;    /* NULL when the file is written directly */
} Replacement;

/* Opens; 0 after a message. */
int replacement_open(Replacement *r, const char *target);
/* Completes (synced, renamed into place) when everything was written and
 * keep is set; otherwise removes the temporary file.  Returns 1 when the
 * target now holds the whole text, 0 after a message. */
int replacement_close(Replacement *r, int keep);

/* Closed standard streams are reopened on /dev/null for reading only, so
 * that no file opened later takes their number and a write to them still
 * fails as it would have. */
void guard_standard_streams(void);

/* ---- The points (read.c) ------------------------------------------------- */

typedef struct {
  double *x, *y;
  size_t count, capacity;
} Points;

enum { SEPARATOR_AUTO = 0, SEPARATOR_BLANKS = ' ' };

typedef struct {
  const char *path;  /* as given; "-" is standard input */
  const char *shown; /* the name for messages and the picture */
  int separator;     /* SEPARATOR_AUTO, ',', ';', '\t' or SEPARATOR_BLANKS */
  const char *x_column, *y_column; /* a number from 1 or a header name */
} ReadRequest;

typedef struct {
  Points points;
  char *x_name, *y_name; /* the chosen columns' names in the header, or NULL */
  long x_field, y_field; /* 1-based */
  int separator;         /* as found */
  int header;            /* 1 when the first record named the columns */
  long fields;           /* fields of the first record */
} Table;

/* A column as the user gives it: 1 and *field for a number from 1, 0 for a
 * name (looked up in the header), -1 after a message. */
int column_number(const char *spec, const char *axis, long *field);

/* Reads the file into t; 0 after a message. */
int read_table(const ReadRequest *request, Table *t);
void free_table(Table *t);

/* ---- Fitting ------------------------------------------------------------- */

/* The centring map s = (x - c)/h onto [-1, 1]. */
typedef struct {
  double c, h;
} Map;

/* ---- The picture (plot.c) ------------------------------------------------ */

typedef struct {
  const char *shown;            /* the data's name, as given */
  const char *x_label, *y_label; /* the axes' names */
  const Points *points;
  const double *fitted; /* at each x */
  const double *poly;   /* highest degree first, in s when map is set */
  int32_t degree;
  const Map *map;
  double rms;
} Picture;

enum { PLOT_SVG, PLOT_PNG };

/* The format a file name asks for, or -1 for neither. */
int plot_format(const char *file);
/* 1 when this build can write PNG. */
int plot_png_available(void);
/* Writes the picture; 0 after a message. */
int write_plot(const char *file, const Picture *picture);

/* Text shared by the results and the picture: a number in the fewest
 * digits that read back as it, the map "s = (x - c)/h" with c and h so, and
 * coefficient j of the polynomial as the results print it ("2.5" for the
 * first, "- 2.5" or "+ 2.5" after it). */
void format_exact(char *text, size_t size, double v);
void format_map(char *text, size_t size, Map m);
void format_coefficient(char *text, size_t size, const double *poly, int32_t j);

#endif

/* The picture of a fit, for every degree and every range of doubles.
 *
 * The fit above, the residuals below, sharing the x axis; the axes span the
 * data (and the curve) with 5% to spare on each side, the residual axis is
 * symmetric about 0, 15% beyond the largest.  Over them the title, the
 * polynomial (with its map when centred), wrapped onto more lines or set
 * smaller so that it is always whole; under it the data's name and the fit's
 * figures; under the axes a legend.  The picture grows downwards for a
 * title of many lines.
 *
 * One drawing serves both formats: the layout below calls the primitives of
 * a canvas, which writes SVG text by hand or draws with cairo for PNG (when
 * built with cairo).  Text is laid out with the advance widths of DejaVu
 * Sans, the first font the SVG names and the one cairo draws with, so both
 * break their lines alike.  Names from the user (the file, the header's
 * columns) are shown as given, except that bytes which are not UTF-8 and
 * control characters become U+FFFD: what is left is valid XML and valid
 * for cairo.
 */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <float.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#ifdef ORVANE_HAVE_CAIRO
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#endif

#include "ORVANE.h"
#include "polyfit.h"

#define WIDTH 800
#define SIDE 16 /* space left and right of the title */
#define CURVE_SAMPLES 600
#define POINT_COLOUR "#1f77b4"
#define CURVE_COLOUR "#d62728"
#define RESIDUAL_COLOUR "#2ca02c"
#define INK "#222222"
#define FONT "DejaVu Sans"
#define TITLE_SIZE 15
#define TITLE_SMALLEST 11
#define NOTE_SIZE 12
#define LABEL_SIZE 13
#define LABEL_SMALLEST 8
#define TICK_SIZE 11

int plot_format(const char *file) {
  size_t n = strlen(file);
  if (n >= 4 && strcasecmp(file + n - 4, ".svg") == 0) return PLOT_SVG;
  if (n >= 4 && strcasecmp(file + n - 4, ".png") == 0) return PLOT_PNG;
  return -1;
}

int plot_png_available(void) {
#ifdef ORVANE_HAVE_CAIRO
  return 1;
#else
  return 0;
#endif
}

/* ---- Text ------------------------------------------------------------------ */

/* DejaVu Sans' advance widths of ' ' to '~', in thousandths of an em.
 * Any other character is given a whole em, more than most take. */
static const unsigned short advance[95] = {
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361, 318, 337,
    636, 636, 636, 636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531,
    1000, 684, 686, 698, 770, 632, 575, 775, 752, 295, 295, 656, 557, 863, 748, 787,
    603, 787, 695, 635, 611, 732, 684, 989, 685, 611, 685, 390, 337, 390, 838, 500,
    500, 613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579, 278, 974, 634, 612,
    635, 635, 411, 521, 392, 634, 592, 818, 592, 592, 525, 636, 337, 636, 838};

/* The length of the UTF-8 character at s (valid text, as displayable
 * makes it). */
static size_t char_size(const char *s) {
  unsigned char c = (unsigned char)*s;
  return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
}

static double text_width(const char *s, size_t n, double size) {
  double em = 0.0;
  size_t i;
  for (i = 0; i < n; i += char_size(s + i)) {
    unsigned char c = (unsigned char)s[i];
    em += c >= 0x20 && c < 0x7F ? advance[c - 0x20] : 1000;
  }
  return em * size / 1000.0;
}

/* A copy of raw that is valid UTF-8 without control characters or the
 * non-characters U+FFFE and U+FFFF.  Each of those characters, and each
 * maximal run of bytes that begins a character but does not end it, becomes
 * U+FFFD, as the Unicode standard recommends (and Python's decoder does). */
static char *displayable(const char *raw) {
  size_t n = strlen(raw), i = 0;
  char *text = malloc(3 * n + 1), *to = text;
  if (text == NULL) return NULL;
  while (i < n) {
    const unsigned char *u = (const unsigned char *)raw + i;
    unsigned long cp = u[0];
    size_t len = u[0] < 0x80 ? 1 : u[0] < 0xC2 ? 0 : u[0] < 0xE0 ? 2 : u[0] < 0xF0 ? 3
                 : u[0] < 0xF5 ? 4 : 0;
    size_t k = 1;
    if (len > 1) {
      /* The second byte's range excludes overlong forms, surrogates and
       * what lies beyond U+10FFFF. */
      unsigned char lo = u[0] == 0xE0 ? 0xA0 : u[0] == 0xF0 ? 0x90 : 0x80;
      unsigned char hi = u[0] == 0xED ? 0x9F : u[0] == 0xF4 ? 0x8F : 0xBF;
      cp &= len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07;
      for (; k < len; ++k) {
        if (i + k >= n || u[k] < (k == 1 ? lo : 0x80) || u[k] > (k == 1 ? hi : 0xBF)) break;
        cp = cp << 6 | (u[k] & 0x3F);
      }
    }
    if (k < len || len == 0 || cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xFFFE ||
        cp == 0xFFFF) {
      memcpy(to, "\xEF\xBF\xBD", 3);
      to += 3;
      i += k;
    } else {
      memcpy(to, raw + i, len);
      to += len;
      i += len;
    }
  }
  *to = '\0';
  return text;
}

/* Text in pieces: a run is set in one style (raised powers are
 * superscripts), a word is runs that stay on one line, lines break between
 * words.  A word glued to the one before has no space between them. */
typedef struct {
  const char *text;
  size_t size;
  int super;
} Run;

typedef struct {
  size_t first, count; /* runs */
  int glued;
} Word;

typedef struct {
  Run *runs;
  Word *words;
  size_t run_count, word_count, capacity;
} Words;

static int words_init(Words *w, size_t capacity) {
  w->runs = malloc(capacity * sizeof *w->runs);
  w->words = malloc(capacity * sizeof *w->words);
  w->run_count = w->word_count = 0;
  w->capacity = capacity;
  return w->runs != NULL && w->words != NULL;
}

static void words_free(Words *w) {
  free(w->runs);
  free(w->words);
}

/* Appends a run, to a new word when word is set. */
static void add_run(Words *w, const char *text, size_t size, int super, int word, int glued) {
  if (w->run_count == w->capacity || w->word_count == w->capacity) return;
  if (word || w->word_count == 0) {
    w->words[w->word_count].first = w->run_count;
    w->words[w->word_count].count = 0;
    w->words[w->word_count].glued = glued;
    ++w->word_count;
  }
  w->runs[w->run_count].text = text;
  w->runs[w->run_count].size = size;
  w->runs[w->run_count].super = super;
  ++w->run_count;
  ++w->words[w->word_count - 1].count;
}

static double run_width(const Run *r, double size) {
  return text_width(r->text, r->size, r->super ? 0.7 * size : size);
}

static double word_width(const Words *w, size_t k, double size) {
  double width = 0.0;
  size_t i;
  for (i = 0; i < w->words[k].count; ++i) width += run_width(&w->runs[w->words[k].first + i], size);
  return width;
}

/* Words broken into lines no wider than room (a word wider than that on a
 * line of its own): line k holds words first[k] to first[k + 1] - 1.
 * Returns the number of lines. */
static size_t wrap(const Words *w, double size, double room, size_t *first) {
  size_t lines = 0, k;
  double used = 0.0, space = text_width(" ", 1, size);
  for (k = 0; k < w->word_count; ++k) {
    double width = word_width(w, k, size);
    double gap = w->words[k].glued ? 0.0 : space;
    if (k == 0 || used + gap + width > room) {
      first[lines++] = k;
      used = width;
    } else {
      used += gap + width;
    }
  }
  first[lines] = w->word_count;
  return lines;
}

/* Plain text as words: broken at spaces and after each '/', and within a
 * word where it is wider than room. */
static void add_text(Words *w, const char *text, double size, double room, int glued) {
  while (*text != '\0') {
    size_t n = 0, end;
    double width = 0.0;
    while (text[n] == ' ') ++n;
    if (n > 0) {
      text += n;
      glued = 0;
      continue;
    }
    end = strcspn(text, " /");
    if (text[end] == '/') ++end;
    while (n < end) {
      double c = text_width(text + n, char_size(text + n), size);
      if (n > 0 && width + c > room) break;
      width += c;
      n += char_size(text + n);
    }
    add_run(w, text, n, 0, 1, glued);
    glued = 1;
    text += n;
  }
}

/* ---- The canvas ------------------------------------------------------------- */

enum { START, MIDDLE, END };

typedef struct {
  int format;
  Out *out;
  int height;
#ifdef ORVANE_HAVE_CAIRO
  cairo_surface_t *surface;
  cairo_t *cr;
#endif
} Canvas;

#ifdef ORVANE_HAVE_CAIRO
static void set_colour(cairo_t *cr, const char *hex) {
  unsigned long v = strtoul(hex + 1, NULL, 16);
  cairo_set_source_rgb(cr, (double)(v >> 16 & 0xFF) / 255.0, (double)(v >> 8 & 0xFF) / 255.0,
                       (double)(v & 0xFF) / 255.0);
}

static cairo_status_t write_png_data(void *closure, const unsigned char *data,
                                     unsigned int length) {
  Out *o = closure;
  out_write(o, data, length);
  return o->error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}
#endif

static int canvas_begin(Canvas *c, int height) {
  c->height = height;
  if (c->format == PLOT_SVG) {
    out_printf(c->out,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\""
               " viewBox=\"0 0 %d %d\" font-family=\"DejaVu Sans, Arial, sans-serif\""
               " font-size=\"%d\" fill=\"%s\">\n"
               "<rect width=\"100%%\" height=\"100%%\" fill=\"#fff\"/>\n",
               WIDTH, height, WIDTH, height, LABEL_SIZE, INK);
    return 1;
  }
#ifdef ORVANE_HAVE_CAIRO
  c->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, WIDTH, height);
  c->cr = cairo_create(c->surface);
  if (cairo_status(c->cr) != CAIRO_STATUS_SUCCESS) return 0;
  cairo_set_source_rgb(c->cr, 1.0, 1.0, 1.0);
  cairo_paint(c->cr);
  cairo_select_font_face(c->cr, FONT, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  {
    /* Unhinted advances: the widths the layout reckons with. */
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(c->cr, options);
    cairo_font_options_destroy(options);
  }
  return 1;
#else
  return 0;
#endif
}

static void svg_escaped(Out *o, const char *text, size_t n) {
  size_t i, from = 0;
  for (i = 0; i < n; ++i) {
    const char *entity = text[i] == '&' ? "&amp;" : text[i] == '<' ? "&lt;"
                         : text[i] == '>' ? "&gt;" : text[i] == '"' ? "&quot;" : NULL;
    if (entity == NULL) continue;
    out_write(o, text + from, i - from);
    out_puts(o, entity);
    from = i + 1;
  }
  out_write(o, text + from, n - from);
}

/* A line of text at baseline y, anchored at x; vertical text reads upwards
 * with its baseline at x.  attributes go into the SVG element (id, class). */
static void canvas_text(Canvas *c, double x, double y, int anchor, double size, int vertical,
                        const Run *runs, size_t n, const char *attributes) {
  size_t i;
  if (c->format == PLOT_SVG) {
    out_printf(c->out, "<text %s x=\"%.2f\" y=\"%.2f\" font-size=\"%g\"", attributes, x, y,
               size);
    if (anchor != START)
      out_printf(c->out, " text-anchor=\"%s\"", anchor == MIDDLE ? "middle" : "end");
    if (vertical) out_printf(c->out, " transform=\"rotate(-90 %.2f %.2f)\"", x, y);
    out_puts(c->out, ">");
    for (i = 0; i < n; ++i) {
      if (runs[i].super) out_puts(c->out, "<tspan baseline-shift=\"super\" font-size=\"70%\">");
      svg_escaped(c->out, runs[i].text, runs[i].size);
      if (runs[i].super) out_puts(c->out, "</tspan>");
    }
    out_puts(c->out, "</text>\n");
    return;
  }
#ifdef ORVANE_HAVE_CAIRO
  {
    cairo_t *cr = c->cr;
    double width = 0.0, at;
    cairo_text_extents_t e;
    char *piece;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (vertical) cairo_rotate(cr, -2.0 * atan(1.0));
    for (i = 0; i < n; ++i) {
      piece = strndup(runs[i].text, runs[i].size);
      if (piece == NULL) continue;
      cairo_set_font_size(cr, runs[i].super ? 0.7 * size : size);
      cairo_text_extents(cr, piece, &e);
      width += e.x_advance;
      free(piece);
    }
    at = anchor == MIDDLE ? -width / 2 : anchor == END ? -width : 0.0;
    set_colour(cr, INK);
    for (i = 0; i < n; ++i) {
      piece = strndup(runs[i].text, runs[i].size);
      if (piece == NULL) continue;
      cairo_set_font_size(cr, runs[i].super ? 0.7 * size : size);
      cairo_move_to(cr, at, runs[i].super ? -0.35 * size : 0.0);
      cairo_show_text(cr, piece);
      cairo_text_extents(cr, piece, &e);
      at += e.x_advance;
      free(piece);
    }
    cairo_restore(cr);
  }
#endif
}

/* Plain text in one run. */
static void canvas_label(Canvas *c, double x, double y, int anchor, double size, int vertical,
                         const char *text, const char *attributes) {
  Run run;
  run.text = text;
  run.size = strlen(text);
  run.super = 0;
  canvas_text(c, x, y, anchor, size, vertical, &run, 1, attributes);
}

static void canvas_line(Canvas *c, double x1, double y1, double x2, double y2, const char *colour,
                        double width, int dashed) {
  if (c->format == PLOT_SVG) {
    out_printf(c->out, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"%s\"", x1,
               y1, x2, y2, colour);
    if (width != 1.0) out_printf(c->out, " stroke-width=\"%g\"", width);
    if (dashed) out_puts(c->out, " stroke-dasharray=\"4 3\"");
    out_puts(c->out, "/>\n");
    return;
  }
#ifdef ORVANE_HAVE_CAIRO
  {
    static const double dash[2] = {4.0, 3.0};
    cairo_save(c->cr);
    set_colour(c->cr, colour);
    cairo_set_line_width(c->cr, width);
    if (dashed) cairo_set_dash(c->cr, dash, 2, 0.0);
    cairo_move_to(c->cr, x1, y1);
    cairo_line_to(c->cr, x2, y2);
    cairo_stroke(c->cr);
    cairo_restore(c->cr);
  }
#endif
}

typedef struct {
  int left, top, width, height;
} Frame;

static void canvas_frame(Canvas *c, Frame f, const char *id) {
  if (c->format == PLOT_SVG) {
    out_printf(c->out,
               "<rect id=\"%s\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"none\""
               " stroke=\"%s\" shape-rendering=\"crispEdges\"/>\n",
               id, f.left, f.top, f.width, f.height, INK);
    return;
  }
#ifdef ORVANE_HAVE_CAIRO
  set_colour(c->cr, INK);
  cairo_set_line_width(c->cr, 1.0);
  /* On pixel centres, for a sharp line. */
  cairo_rectangle(c->cr, f.left + 0.5, f.top + 0.5, f.width, f.height);
  cairo_stroke(c->cr);
#endif
}

/* Dots of one colour, between dots_begin and dots_end. */
static void canvas_dots_begin(Canvas *c, const char *colour) {
  if (c->format == PLOT_SVG) {
    out_printf(c->out, "<g fill=\"%s\">\n", colour);
    return;
  }
#ifdef ORVANE_HAVE_CAIRO
  set_colour(c->cr, colour);
#endif
}

#define DOT_RADIUS 3.5

static void canvas_dot(Canvas *c, double x, double y) {
  if (c->format == PLOT_SVG) {
    out_printf(c->out, "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%g\"/>\n", x, y, DOT_RADIUS);
    return;
  }
#ifdef ORVANE_HAVE_CAIRO
  /* One fill a dot: cairo fills many small paths faster than one large. */
  cairo_arc(c->cr, x, y, DOT_RADIUS, 0.0, 8.0 * atan(1.0));
  cairo_fill(c->cr);
#endif
}

static void canvas_dots_end(Canvas *c) {
  if (c->format == PLOT_SVG) out_puts(c->out, "</g>\n");
}

/* A polyline clipped to a frame, in pieces: canvas_curve_to with pen_down
 * 0 starts the next piece. */
static void canvas_curve_begin(Canvas *c, Frame clip, const char *colour) {
  if (c->format == PLOT_SVG) {
    out_printf(c->out,
               "<defs><clipPath id=\"inside\"><rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"/>"
               "</clipPath></defs>\n"
               "<path id=\"curve\" clip-path=\"url(#inside)\" fill=\"none\" stroke=\"%s\""
               " stroke-width=\"2\" d=\"",
               clip.left, clip.top, clip.width, clip.height, colour);
    return;
  }
#ifdef ORVANE_HAVE_CAIRO
  cairo_save(c->cr);
  cairo_rectangle(c->cr, clip.left, clip.top, clip.width, clip.height);
  cairo_clip(c->cr);
  set_colour(c->cr, colour);
  cairo_set_line_width(c->cr, 2.0);
  cairo_new_path(c->cr);
#endif
}

static void canvas_curve_to(Canvas *c, double x, double y, int pen_down) {
  if (c->format == PLOT_SVG) {
    out_printf(c->out, "%s%.2f %.2f", pen_down ? " L" : " M", x, y);
    return;
  }
#ifdef ORVANE_HAVE_CAIRO
  if (pen_down) cairo_line_to(c->cr, x, y);
  else cairo_move_to(c->cr, x, y);
#endif
}

static void canvas_curve_end(Canvas *c) {
  if (c->format == PLOT_SVG) {
    out_puts(c->out, "\"/>\n");
    return;
  }
#ifdef ORVANE_HAVE_CAIRO
  cairo_stroke(c->cr);
  cairo_restore(c->cr);
#endif
}

/* Finishes the picture into the canvas' stream; 0 when cairo failed, with
 * a message (a failed write stays the stream's error, for its caller). */
static int canvas_end(Canvas *c) {
  if (c->format == PLOT_SVG) {
    out_puts(c->out, "</svg>\n");
    return 1;
  }
#ifdef ORVANE_HAVE_CAIRO
  {
    cairo_status_t status = cairo_status(c->cr);
    cairo_surface_flush(c->surface);
    if (status == CAIRO_STATUS_SUCCESS)
      status = cairo_surface_write_to_png_stream(c->surface, write_png_data, c->out);
    if (status != CAIRO_STATUS_SUCCESS && c->out->error == 0) {
      fprintf(stderr, "%s: cairo could not draw the picture: %s\n", program,
              cairo_status_to_string(status));
      return 0;
    }
    return 1;
  }
#else
  return 0;
#endif
}

static void canvas_free(Canvas *c) {
#ifdef ORVANE_HAVE_CAIRO
  if (c->cr != NULL) cairo_destroy(c->cr);
  if (c->surface != NULL) {
    cairo_surface_destroy(c->surface);
    /* cairo keeps its fonts, and fontconfig its configuration, for the
     * next picture; there is none, and a leak checker would count them. */
    cairo_debug_reset_static_data();
    FcFini();
  }
#endif
  (void)c;
}

/* ---- Axes ------------------------------------------------------------------ */

/* Values are mapped through half the range, so that a range from -DBL_MAX
 * to DBL_MAX has a finite width; halving is exact, so the pixels are those
 * of the plain formula everywhere else. */
typedef struct {
  double lo, hi;
} Range;

static double half_width(Range r) { return r.hi / 2 - r.lo / 2; }

static Range padded(double lo, double hi) {
  Range r;
  double margin = 0.1 * (hi / 2 - lo / 2);
  if (!(margin > 0.0)) margin = lo != 0.0 ? 0.1 * fabs(lo) : 1.0;
  r.lo = lo - margin;
  r.hi = hi + margin;
  if (r.lo < -DBL_MAX) r.lo = -DBL_MAX;
  if (r.hi > DBL_MAX) r.hi = DBL_MAX;
  return r;
}

static double fraction(Range r, double v) { return (v / 2 - r.lo / 2) / half_width(r); }

/* Pixels far outside the picture are held at a distance: a line that
 * leaves the frame keeps its direction inside it to far below a pixel, and
 * neither the SVG's numbers nor cairo's fixed point meet 1e300. */
static double held(double px) { return px > 1e5 ? 1e5 : px < -1e5 ? -1e5 : px; }

static double px_x(Frame f, Range r, double v) { return held(f.left + fraction(r, v) * f.width); }

static double px_y(Frame f, Range r, double v) {
  return held(f.top + f.height - fraction(r, v) * f.height);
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
  double raw = half_width(r) / 2.5, power, f, top;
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

static double tick_value(Ticks t, int k) {
  double v = (t.first + k) * t.step;
  return v == 0.0 ? 0.0 : v; /* no "-0" label */
}

static void tick_label(char *text, size_t size, Ticks t, int k) {
  snprintf(text, size, t.fixed ? "%.*f" : "%.*g", t.digits, tick_value(t, k));
}

/* The widest label of an axis, in pixels. */
static double widest_tick(Range r) {
  Ticks t = ticks_for(r);
  char text[400];
  double widest = 0.0, w;
  int k;
  for (k = 0; k < t.count; ++k) {
    tick_label(text, sizeof text, t, k);
    w = text_width(text, strlen(text), TICK_SIZE);
    if (w > widest) widest = w;
  }
  return widest;
}

static void x_ticks(Canvas *c, Range r, int labels, Frame f) {
  Ticks t = ticks_for(r);
  char text[400];
  int k, bottom = f.top + f.height;
  for (k = 0; k < t.count; ++k) {
    double x = px_x(f, r, tick_value(t, k));
    canvas_line(c, x, bottom, x, bottom + 5, INK, 1.0, 0);
    if (labels) {
      tick_label(text, sizeof text, t, k);
      canvas_label(c, x, bottom + 18, MIDDLE, TICK_SIZE, 0, text, "class=\"tick\"");
    }
  }
}

static void y_ticks(Canvas *c, Range r, Frame f) {
  Ticks t = ticks_for(r);
  char text[400];
  int k;
  for (k = 0; k < t.count; ++k) {
    double y = px_y(f, r, tick_value(t, k));
    canvas_line(c, f.left - 5, y, f.left, y, INK, 1.0, 0);
    tick_label(text, sizeof text, t, k);
    canvas_label(c, f.left - 8, y + 4, END, TICK_SIZE, 0, text, "class=\"tick\"");
  }
}

/* Points as dots; of several that fall on one pixel only the first is
 * drawn, which looks the same and keeps a million points a small file. */
static int dots(Canvas *c, Frame f, Range rx, Range ry, const double *x, const double *y,
                size_t n, const char *colour) {
  unsigned char *taken = calloc((size_t)f.width * (size_t)f.height, 1);
  size_t i;
  if (taken == NULL) return 0;
  canvas_dots_begin(c, colour);
  for (i = 0; i < n; ++i) {
    double cx = px_x(f, rx, x[i]), cy = px_y(f, ry, y[i]);
    long col = (long)floor(cx) - f.left, row = (long)floor(cy) - f.top;
    if (!isfinite(cx) || !isfinite(cy)) continue;
    if (col >= 0 && col < f.width && row >= 0 && row < f.height) {
      unsigned char *cell = &taken[(size_t)row * (size_t)f.width + (size_t)col];
      if (*cell) continue;
      *cell = 1;
    }
    canvas_dot(c, cx, cy);
  }
  canvas_dots_end(c);
  free(taken);
  return 1;
}

/* An axis label within room pixels: set smaller down to LABEL_SMALLEST,
 * then shortened in the middle with an ellipsis.  Returns a new string. */
static char *fitted_label(const char *text, double room, double *size) {
  size_t n = strlen(text), head = 0, tail = 0;
  double width = text_width(text, n, LABEL_SIZE);
  char *label;
  *size = width > room ? LABEL_SIZE * room / width : LABEL_SIZE;
  if (*size >= LABEL_SMALLEST) return strdup(text);
  *size = LABEL_SMALLEST;
  /* Characters from the front and the back in turn while they and the
   * ellipsis (an em) fit. */
  for (;;) {
    size_t h = head, t = tail;
    if (head <= tail) {
      h += char_size(text + head);
    } else {
      size_t back = n - tail - 1;
      while (back > head && ((unsigned char)text[back] & 0xC0) == 0x80) --back;
      t = n - back;
    }
    if (h + t >= n ||
        text_width(text, h, *size) + text_width(text + n - t, t, *size) + *size > room)
      break;
    head = h;
    tail = t;
  }
  label = malloc(head + tail + 4);
  if (label == NULL) return NULL;
  memcpy(label, text, head);
  memcpy(label + head, "\xE2\x80\xA6", 3);
  memcpy(label + head + 3, text + n - tail, tail);
  label[head + 3 + tail] = '\0';
  return label;
}

static int axis_label(Canvas *c, double x, double y, int vertical, double room, const char *text,
                      const char *id) {
  double size;
  char *label = fitted_label(text, room, &size), attributes[32];
  if (label == NULL) return 0;
  snprintf(attributes, sizeof attributes, "id=\"%s\"", id);
  canvas_label(c, x, y, MIDDLE, size, vertical, label, attributes);
  free(label);
  return 1;
}

/* ---- The layout ------------------------------------------------------------- */

typedef struct {
  Words title, note;
  size_t *title_lines, *note_lines; /* the first word of each line, and the end */
  size_t title_count, note_count;
  double title_size;
  char *title_text, *note_text; /* what the runs point into */
  Frame fit, residual;
  int title_top, height;
} Layout;

static void layout_free(Layout *l) {
  words_free(&l->title);
  words_free(&l->note);
  free(l->title_lines);
  free(l->note_lines);
  free(l->title_text);
  free(l->note_text);
}

/* The title's words: "p(x) =", each term with its power raised, and with a
 * map the map, the last term carrying the comma before it. */
static int title_words(Layout *l, const Picture *pic) {
  size_t terms = (size_t)pic->degree + 1, k;
  char var = pic->map != NULL ? 's' : 'x', *at;
  if (!words_init(&l->title, 2 * terms + 4)) return 0;
  l->title_text = malloc(64 * terms + 128);
  if (l->title_text == NULL) return 0;
  at = l->title_text;
  sprintf(at, "p(%c) =", var);
  add_run(&l->title, at, strlen(at), 0, 1, 0);
  at += strlen(at) + 1;
  for (k = 0; k < terms; ++k) {
    long power = (long)(terms - 1 - k);
    format_coefficient(at, 40, pic->poly, (int32_t)k);
    if (power >= 1) sprintf(at + strlen(at), " %c", var);
    add_run(&l->title, at, strlen(at), 0, 1, 0);
    at += strlen(at) + 1;
    if (power > 1) {
      sprintf(at, "%ld", power);
      add_run(&l->title, at, strlen(at), 1, 0, 0);
      at += strlen(at) + 1;
    }
  }
  if (pic->map != NULL) {
    add_run(&l->title, ",", 1, 0, 0, 0);
    format_map(at, 96, *pic->map);
    add_run(&l->title, at, strlen(at), 0, 1, 0);
  }
  return 1;
}

static int layout(Layout *l, const Picture *pic, const char *shown, Range rx, Range ry,
                  Range rr) {
  double room = WIDTH - 2 * SIDE, widest;
  int y, left, right;
  memset(l, 0, sizeof *l);
  if (!title_words(l, pic)) return 0;
  l->title_lines = malloc((l->title.word_count + 1) * sizeof *l->title_lines);
  if (l->title_lines == NULL) return 0;
  /* The largest size that takes at most two lines, else the smallest in as
   * many as it needs. */
  for (l->title_size = TITLE_SIZE; l->title_size > TITLE_SMALLEST; --l->title_size)
    if (wrap(&l->title, l->title_size, room, l->title_lines) <= 2) break;
  l->title_count = wrap(&l->title, l->title_size, room, l->title_lines);

  /* The note: the data's name, then the fit's figures. */
  l->note_text = malloc(strlen(shown) + 128);
  if (l->note_text == NULL) return 0;
  sprintf(l->note_text, "%s: %lu points, degree %ld, RMS residual %.6g", shown,
          (unsigned long)pic->points->count, (long)pic->degree, pic->rms);
  if (!words_init(&l->note, strlen(l->note_text) + 1)) return 0;
  add_text(&l->note, l->note_text, NOTE_SIZE, room, 0);
  l->note_lines = malloc((l->note.word_count + 1) * sizeof *l->note_lines);
  if (l->note_lines == NULL) return 0;
  l->note_count = wrap(&l->note, NOTE_SIZE, room, l->note_lines);

  /* Room on the left for the widest y tick label and the rotated label,
   * and on each side for half the widest x tick label. */
  widest = widest_tick(ry) > widest_tick(rr) ? widest_tick(ry) : widest_tick(rr);
  left = (int)ceil(widest) + 32;
  if (left < 80) left = 80;
  right = (int)ceil(widest_tick(rx) / 2) + 4;
  if (right < 30) right = 30;
  l->title_top = 8;
  y = l->title_top + (int)l->title_count * (int)ceil(1.25 * l->title_size) + 2 +
      (int)l->note_count * 16;
  l->fit.left = l->residual.left = left;
  l->fit.width = l->residual.width = WIDTH - left - right;
  l->fit.top = y + 14;
  l->fit.height = 320;
  l->residual.top = l->fit.top + l->fit.height + 20;
  l->residual.height = 130;
  l->height = l->residual.top + l->residual.height + 84;
  return 1;
}

/* Line k of words, centred at baseline y, a space between words that are
 * not glued. */
static int draw_line(Canvas *c, const Words *w, const size_t *first, size_t k, double y,
                     double size, const char *attributes) {
  size_t n = 0, i, j;
  Run *runs = malloc(2 * w->run_count * sizeof *runs + sizeof *runs);
  static const Run space = {" ", 1, 0};
  if (runs == NULL) return 0;
  for (i = first[k]; i < first[k + 1]; ++i) {
    if (i > first[k] && !w->words[i].glued) runs[n++] = space;
    for (j = 0; j < w->words[i].count; ++j) runs[n++] = w->runs[w->words[i].first + j];
  }
  canvas_text(c, WIDTH / 2.0, y, MIDDLE, size, 0, runs, n, attributes);
  free(runs);
  return 1;
}

/* The legend under the axes: a symbol and a word for each layer. */
static void legend(Canvas *c, double y) {
  static const char *const words[3] = {"data points", "fitted polynomial", "residuals"};
  static const char *const colours[3] = {POINT_COLOUR, CURVE_COLOUR, RESIDUAL_COLOUR};
  double width = 0.0, x;
  int k;
  for (k = 0; k < 3; ++k) width += 22 + text_width(words[k], strlen(words[k]), NOTE_SIZE);
  width += 2 * 24;
  x = (WIDTH - width) / 2;
  for (k = 0; k < 3; ++k) {
    if (k == 1) {
      canvas_line(c, x, y - 4, x + 16, y - 4, colours[k], 2.0, 0);
    } else {
      canvas_dots_begin(c, colours[k]);
      canvas_dot(c, x + 8, y - 4);
      canvas_dots_end(c);
    }
    canvas_label(c, x + 22, y, START, NOTE_SIZE, 0, words[k], "class=\"legend\"");
    x += 22 + text_width(words[k], strlen(words[k]), NOTE_SIZE) + 24;
  }
}

/* ---- The picture ------------------------------------------------------------ */

/* The curve is drawn over the data's x range from CURVE_SAMPLES values of
 * VPolyVal, in s when the fit was made in s. */
int write_plot(const char *file, const Picture *pic) {
  const Points *p = pic->points;
  size_t n = p->count, i;
  double x_lo = p->x[0], x_hi = p->x[0], y_lo = p->y[0], y_hi = p->y[0], r_max = 0.0, half;
  double *cx = malloc(CURVE_SAMPLES * sizeof *cx), *cy = malloc(CURVE_SAMPLES * sizeof *cy);
  double *residual = malloc(n * sizeof *residual);
  char *shown = displayable(pic->shown), *x_label = displayable(pic->x_label);
  char *y_label = displayable(pic->y_label);
  Range rx, ry, rr;
  Layout l;
  Canvas c;
  Replacement out;
  int k, pen_down = 0, drawn = 0, opened = 0;
  size_t line;

  memset(&c, 0, sizeof c);
  memset(&l, 0, sizeof l);
  c.format = plot_format(file);
  if (cx == NULL || cy == NULL || residual == NULL || shown == NULL || x_label == NULL ||
      y_label == NULL)
    goto no_memory;
  for (i = 0; i < n; ++i) {
    if (p->x[i] < x_lo) x_lo = p->x[i];
    if (p->x[i] > x_hi) x_hi = p->x[i];
    if (p->y[i] < y_lo) y_lo = p->y[i];
    if (p->y[i] > y_hi) y_hi = p->y[i];
    residual[i] = p->y[i] - pic->fitted[i];
    if (isfinite(residual[i]) && fabs(residual[i]) > r_max) r_max = fabs(residual[i]);
  }
  /* x_lo + k/(N-1) of the width, the width taken as two halves. */
  half = x_hi / 2 - x_lo / 2;
  for (k = 0; k < CURVE_SAMPLES; ++k) {
    double t = (double)k / (CURVE_SAMPLES - 1);
    cx[k] = x_lo + half * t + half * t;
  }
  cx[CURVE_SAMPLES - 1] = x_hi;
  if (pic->map != NULL)
    for (k = 0; k < CURVE_SAMPLES; ++k) cy[k] = (cx[k] - pic->map->c) / pic->map->h;
  else
    memcpy(cy, cx, CURVE_SAMPLES * sizeof *cy);
  VPolyVal(pic->poly, pic->degree, cy, CURVE_SAMPLES, cy);
  for (k = 0; k < CURVE_SAMPLES; ++k) {
    if (!isfinite(cy[k])) continue;
    if (cy[k] < y_lo) y_lo = cy[k];
    if (cy[k] > y_hi) y_hi = cy[k];
  }
  rx = padded(x_lo, x_hi);
  ry = padded(y_lo, y_hi);
  rr.hi = r_max > 0.0 ? (r_max > DBL_MAX / 1.15 ? DBL_MAX : 1.15 * r_max) : 1.0;
  rr.lo = -rr.hi;
  if (!layout(&l, pic, shown, rx, ry, rr)) goto no_memory;

  if (!replacement_open(&out, file)) goto done;
  opened = 1;
  c.out = &out.out;
  if (!canvas_begin(&c, l.height)) goto no_memory;
  for (line = 0; line < l.title_count; ++line)
    if (!draw_line(&c, &l.title, l.title_lines, line,
                   l.title_top + (double)(line + 1) * ceil(1.25 * l.title_size), l.title_size,
                   "class=\"title\""))
      goto no_memory;
  for (line = 0; line < l.note_count; ++line)
    if (!draw_line(&c, &l.note, l.note_lines, line,
                   l.title_top + l.title_count * ceil(1.25 * l.title_size) + 2 +
                       (double)(line + 1) * 16,
                   NOTE_SIZE, "class=\"note\""))
      goto no_memory;

  /* The curve first, so that the points stay visible on it. */
  canvas_curve_begin(&c, l.fit, CURVE_COLOUR);
  for (k = 0; k < CURVE_SAMPLES; ++k) {
    double x = px_x(l.fit, rx, cx[k]), y = px_y(l.fit, ry, cy[k]);
    if (!isfinite(x) || !isfinite(y)) {
      pen_down = 0;
      continue;
    }
    canvas_curve_to(&c, x, y, pen_down);
    pen_down = 1;
  }
  canvas_curve_end(&c);
  if (!dots(&c, l.fit, rx, ry, p->x, p->y, n, POINT_COLOUR)) goto no_memory;

  canvas_line(&c, l.residual.left, px_y(l.residual, rr, 0.0), l.residual.left + l.residual.width,
              px_y(l.residual, rr, 0.0), "#999999", 1.0, 1);
  if (!dots(&c, l.residual, rx, rr, p->x, residual, n, RESIDUAL_COLOUR)) goto no_memory;

  canvas_frame(&c, l.fit, "fit-frame");
  canvas_frame(&c, l.residual, "residual-frame");
  x_ticks(&c, rx, 0, l.fit);
  x_ticks(&c, rx, 1, l.residual);
  y_ticks(&c, ry, l.fit);
  y_ticks(&c, rr, l.residual);
  if (!axis_label(&c, 14, l.fit.top + l.fit.height / 2.0, 1, l.fit.height, y_label, "y-label") ||
      !axis_label(&c, 14, l.residual.top + l.residual.height / 2.0, 1, l.residual.height,
                  "residual", "residual-label") ||
      !axis_label(&c, l.residual.left + l.residual.width / 2.0,
                  l.residual.top + l.residual.height + 48, 0, l.residual.width, x_label,
                  "x-label"))
    goto no_memory;
  legend(&c, l.residual.top + l.residual.height + 72);
  drawn = canvas_end(&c);
  goto done;

no_memory:
  fprintf(stderr, "%s: not enough memory for the picture\n", program);
done:
  canvas_free(&c);
  if (opened && !replacement_close(&out, drawn)) drawn = 0;
  layout_free(&l);
  free(cx);
  free(cy);
  free(residual);
  free(shown);
  free(x_label);
  free(y_label);
  return drawn;
}

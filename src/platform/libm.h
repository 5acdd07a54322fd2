// The C library's pow, sin and cos, which VPolyVal, LPolyFit, VSin and VCos
// call once per power or element.  On Linux they are the C library's own;
// on Windows each is the better of the toolchain's static one and that of
// the C runtime DLL (src/platform/windows/libm.cpp says which).
#ifndef ORVANE_PLATFORM_LIBM_H
#define ORVANE_PLATFORM_LIBM_H

namespace orvane {

double platform_pow(double x, double y);
double platform_sin(double x);
double platform_cos(double x);

}  // namespace orvane

#endif

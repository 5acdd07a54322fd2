/*
 * Forwards each call straight to the standard double overload, returning its result unaltered.
 */
#include "platform/libm.h"

#include <cmath>

namespace orvane {

double platform_pow(double x, double y) { return std::pow(x, y); }
double platform_sin(double x) { return std::sin(x); }
double platform_cos(double x) { return std::cos(x); }

}  // namespace orvane

// The texts a user reads in the library's notices, written out here rather
// than taken from the library's table, so that the tests check the table
// instead of restating it.  Framework-free: the Linux suites and the hosts
// of both Windows DLLs share it.
#ifndef ORVANE_TEST_TEXTS_H
#define ORVANE_TEST_TEXTS_H

namespace orvane_test {

constexpr const char kFlagText[] = "Only 'T' or 'N' flag allowed !";
constexpr const char kSameArrayText[] = "Destination and source array can't be the same !";
constexpr const char kDegreeText[] = "Polynomial degree too large with this number of data !";
constexpr const char kDimensionText[] = "Dimension of array is incompatible !";
constexpr const char kSingularText[] = "Matrix is singular or bad scaled !";
// Not an entry of the message table: the notice of a refused work array.
constexpr const char kNoMemoryText[] = "Not enough memory for the work arrays !";

}  // namespace orvane_test

#endif

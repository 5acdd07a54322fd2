/*
 * The module's message table: the five texts a refusal can show, under the
 * identifiers 1 to 5.  This file is the only copy of the texts.  The Linux
 * build compiles it into a lookup table; the Windows build's resource script
 * includes it to make the string-table resource.  It must therefore stay
 * plain preprocessor text that both a C++ compiler and a resource compiler
 * accept.
 *
 * ORVANE_MESSAGES(X) expands X(identifier, name, text) once per message.
 */
#ifndef ORVANE_RESOURCES_MESSAGES_H
#define ORVANE_RESOURCES_MESSAGES_H

#define ORVANE_MESSAGES(X)                                                  \
  X(1, ErrFlag, "Only 'T' or 'N' flag allowed !")                           \
  X(2, ErrSameArray, "Destination and source array can't be the same !")    \
  X(3, ErrDegree, "Polynomial degree too large with this number of data !") \
  X(4, ErrDimension, "Dimension of array is incompatible !")                \
  X(5, ErrSingular, "Matrix is singular or bad scaled !")

#define ORVANE_MESSAGE_COUNT 5

#endif

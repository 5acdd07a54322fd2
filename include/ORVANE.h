/*
 * ORVANE.h - the public interface of Orvane, dense linear algebra on
 * caller-owned arrays of doubles.
 *
 * Conventions shared by every routine
 * -----------------------------------
 * Arrays    A vector is a run of doubles addressed by its first element.  A
 *           matrix is column-major: element (r, c) of an R x C matrix lies at
 *           index r + R*c.  The caller owns every array and guarantees that it
 *           holds every element the dimensions address; the library keeps no
 *           pointer beyond the call.
 * const     A const array or string is only read.  Being const does not
 *           forbid aliasing: where a routine allows a written array to be
 *           or overlap one it reads (LSolve's pdDest inside pdMatA,
 *           LPolyFit's pdPoly on its data, VSin in place), that still holds.
 *           The qualifiers leave the calling convention and the exported
 *           names unchanged.
 * Dims      Dimensions are signed 32-bit.  A zero (or, outside the contract,
 *           negative) count makes a routine touch no element of the arrays it
 *           sizes.  Element counts and indices are formed in 64-bit arithmetic.
 * pcFlag    Only the first character is read: 'N'/'n' uses the operand as
 *           stored, 'T'/'t' transposed.  Anything else is refused with
 *           message 1.  "Transpose" therefore acts as 'T'.
 * dAlpha    In copy and update routines (VCpy, VSum, VProdT, MCpy, MCpyBlock,
 *           MSum) dAlpha == 1.0 copies each element's 8 bytes unchanged (or
 *           adds the element), dAlpha == -1.0 flips the sign (or subtracts),
 *           any other value multiplies.  A NaN dAlpha counts as 1.0.  No
 *           multiplication by 1.0 or -1.0 is ever performed, so -0.0 and NaN
 *           payloads survive a unit copy.
 * dBeta     In MVMul and MMMul dAlpha is always multiplied.  dBeta == 0.0
 *           (also -0.0 and NaN) overwrites the destination without reading
 *           it; any other dBeta gives dAlpha*sum + dBeta*previous.
 * Sums      Dot products and sums start from 0.0 and add their terms in
 *           ascending index order.
 * NaNs      Copies move NaNs bit for bit.  Where arithmetic meets two NaNs
 *           (a + b in VSum and MSum, the sums of the products and of the
 *           solver), which of the two the result carries, payload and sign,
 *           is the processor's and the compiler's choice: it may differ
 *           between builds and kernel paths, between the elements of one
 *           call, and with the addresses of the arrays.  The result is a NaN
 *           in every case; nothing else about it is promised.
 *
 * Refusals
 * --------
 * A refused request shows a modal notice with caption "DLL_Error" and one of
 * five texts, then returns with nothing written:
 *   1 "Only 'T' or 'N' flag allowed !"
 *   2 "Destination and source array can't be the same !"
 *   3 "Polynomial degree too large with this number of data !"
 *   4 "Dimension of array is incompatible !"
 *   5 "Matrix is singular or bad scaled !"
 * Routines that need work arrays show "Not enough memory for the work
 * arrays !" when the heap refuses them, and then also write nothing.
 * No routine returns a status, and none ever ends the host process.
 */
#ifndef ORVANE_H
#define ORVANE_H

#include <stdint.h>

/* The calling convention of every routine: on 32-bit Windows the system
 * convention, __stdcall (the callee pops the arguments; the DLL exports
 * the undecorated names).  64-bit Windows has one convention, the
 * platform's, as do Linux and every other target: nothing to say there. */
#if defined(_WIN32) && !defined(_WIN64)
#define ORVANE_CALL __stdcall
#else
#define ORVANE_CALL
#endif

/* Symbol visibility while the library itself is compiled; on Windows the
 * module definition file decides what is exported. */
#if defined(ORVANE_BUILDING) && !defined(_WIN32)
#define ORVANE_API __attribute__((visibility("default")))
#else
#define ORVANE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Vector fill, copy and update ------------------------------------- */

/* VIni: fills pdVet[0..wDim-1] with evenly spaced values from wFirst towards
 * wLast.  When wFirst == wLast (or either is NaN) every element receives the
 * 8 bytes of wFirst.  Otherwise step = (wLast - wFirst) / (wDim - 1) (0.0 for
 * wDim < 2) and element i = i*step + wFirst; wLast itself is never stored. */
ORVANE_API void ORVANE_CALL VIni(double *pdVet, int32_t wDim, double wFirst,
                                 double wLast);

/* VCpy: pdDest[i] = dAlpha * pdVec[i] for i ascending, by the dAlpha cases
 * above.  The arrays may overlap; the result is that of the ascending loop. */
ORVANE_API void ORVANE_CALL VCpy(double dAlpha, const double *pdVec,
                                 double *pdDest, int32_t wDim);

/* VSwap: exchanges the 8 bytes of pdVec[i] and pdDest[i], i ascending. */
ORVANE_API void ORVANE_CALL VSwap(double *pdVec, double *pdDest, int32_t wDim);

/* VSum: pdVetB[i] += dAlpha * pdVetA[i] (unit: pdVetA[i] + pdVetB[i];
 * negated unit: pdVetB[i] - pdVetA[i]), i ascending. */
ORVANE_API void ORVANE_CALL VSum(double dAlpha, const double *pdVetA,
                                 int32_t wDim, double *pdVetB);

/* VSin, VCos: pdVetY[i] = sin / cos of pdVetX[i] (radians), one call of the
 * math library per element.  pdVetY may be pdVetX. */
ORVANE_API void ORVANE_CALL VSin(const double *pdVetX, int32_t wDim,
                                 double *pdVetY);
ORVANE_API void ORVANE_CALL VCos(const double *pdVetX, int32_t wDim,
                                 double *pdVetY);

/* ---- Vector reductions and outer product ------------------------------ */

/* VProd: the dot product s = sum of pdDest[i]*pdVec[i], from 0.0, ascending.
 * pdDest is only read. */
ORVANE_API double ORVANE_CALL VProd(const double *pdVec, const double *pdDest,
                                    int32_t wDim);

/* VNorm1: the signed sum of pdVec[0..wDim-1] from 0.0, ascending; no absolute
 * values are taken. */
ORVANE_API double ORVANE_CALL VNorm1(const double *pdVec, int32_t wDim);

/* VNormMax: the signed maximum of pdVec[0..wDim-1].  Of equal values the
 * first is kept; a NaN element is taken when met and replaced by the next
 * element.  wDim <= 0 reads nothing and returns a quiet NaN. */
ORVANE_API double ORVANE_CALL VNormMax(const double *pdVec, int32_t wDim);

/* VProdT: the wDimA x wDimB outer product MRes = dAlpha * pdVecA * pdVecB^T.
 * Column i is VCpy(f, pdVecA, MRes + i*wDimA, wDimA) with f = pdVecB[i]
 * scaled by the dAlpha cases, so a column whose factor is 1.0 is an exact
 * copy of pdVecA.  MRes is never read. */
ORVANE_API void ORVANE_CALL VProdT(double dAlpha, const double *pdVecA,
                                   int32_t wDimA, const double *pdVecB,
                                   int32_t wDimB, double *MRes);

/* ---- Matrix initialisation, copy and sum ------------------------------ */

/* MIni: builds a diagonal matrix from a vector.
 *   pdMat   out  wNumR x wNumC, every element written.
 *   wNumR   rows, wNumC columns; either <= 0 writes nothing.
 *   pdVet   in   one entry per column that receives a value.
 * Walking pdMat in storage order, the elements at indices k*(wNumR+1) (for
 * every k with k*(wNumR+1) < wNumR*wNumC) receive the 8 bytes of pdVet[their
 * column]; every other element receives +0.0.  For wNumC <= wNumR + 1 these
 * are the diagonal elements (k,k) receiving pdVet[k].  Wider matrices carry
 * the same stride on past the diagonal: with wNumR = 2, wNumC = 5 the
 * elements (0,0), (1,1), (0,3), (1,4) receive pdVet[0], [1], [3], [4].
 * No check, no message. */
ORVANE_API void ORVANE_CALL MIni(double *pdMat, int32_t wNumR, int32_t wNumC,
                                 const double *pdVet);

/* MCpy: scaled copy of a whole matrix, optionally transposed.
 *   pcFlag  'N': pdDest (wDim1 x wDim2) = dAlpha * pdMat, copied as one
 *           vector of wDim1*wDim2 elements through VCpy.
 *           'T': pdDest (wDim2 x wDim1) = dAlpha * pdMat^T; pdMat is read
 *           column by column, pdDest written with stride wDim2.
 *   dAlpha  by the copy cases: 1.0 (or NaN) copies the 8 bytes, -1.0 flips
 *           only the sign bit, anything else multiplies.
 *   pdMat   in   wDim1 x wDim2.  A dimension <= 0 copies nothing.
 * Refusals, in this order, with pdDest untouched:
 *   pdDest == pdMat  "Destination and source array can't be the same !"
 *                    (for any flag, even for an empty matrix)
 *   bad flag         "Only 'T' or 'N' flag allowed !"
 * Only the start addresses are compared; partly overlapping arrays are the
 * caller's affair and give the result of the loop order above. */
ORVANE_API void ORVANE_CALL MCpy(const char *pcFlag, double dAlpha,
                                 const double *pdMat, int32_t wDim1,
                                 int32_t wDim2, double *pdDest);

/* MCpyBlock: scaled copy of a block between arrays of different column
 * strides, optionally transposed.
 *   pcFlag  'N': the wNumR x wNumC block, pdDest[r + wDimD1*c] =
 *           f(pdMat[r + wDimS1*c]).
 *           'T': the wNumC x wNumR block, pdDest[c + wDimD1*r] =
 *           f(pdMat[r + wDimS1*c]), for each source column c in turn.
 *   dAlpha  f by the copy cases, as in MCpy.
 *   pdMat   in   first element of the source block, column stride wDimS1.
 *   pdDest  out  first element of the destination block, stride wDimD1.
 *           Elements of a destination column beyond the block are never
 *           touched, so a block can be placed inside a larger matrix.
 * Refusals, with pdDest untouched (the flag decides which test applies):
 *   bad flag                                  "Only 'T' or 'N' flag allowed !"
 *   'N': wNumR > wDimS1 or wNumR > wDimD1     "Dimension of array is incompatible !"
 *   'T': wNumR > wDimS1 or wNumC > wDimD1     "Dimension of array is incompatible !"
 * The tests compare the signed dimensions as given, also when wNumC or
 * wNumR is 0; a block extent <= 0 that passes them copies nothing.
 * No aliasing check: with one array and equal strides 'N' scales the block
 * in place, while 'T' on a square block mirrors it (each element above the
 * diagonal receives its mirror from below, which stays: 1..9 becomes
 * 1,2,3, 2,5,6, 3,6,9). */
ORVANE_API void ORVANE_CALL MCpyBlock(const char *pcFlag, double dAlpha,
                                      const double *pdMat, int32_t wDimS1,
                                      int32_t wNumR, int32_t wNumC,
                                      double *pdDest, int32_t wDimD1);

/* MSum: scaled update of a matrix, optionally transposed.
 *   pcFlag  'N': pdMatB (wNumR x wNumC) += dAlpha * pdMatA, as one vector
 *           update of wNumR*wNumC elements through VSum.
 *           'T': pdMatB (wNumC x wNumR) += dAlpha * pdMatA^T; pdMatA read
 *           column by column, pdMatB written with stride wNumC.
 *   dAlpha  1.0 (or NaN) adds a + b, -1.0 gives b - a, any other value
 *           dAlpha*a + b.
 *   pdMatA  in   wNumR x wNumC.  A dimension <= 0 updates nothing.
 * Refusal, with pdMatB untouched: bad flag "Only 'T' or 'N' flag allowed !".
 * No aliasing check: with pdMatA == pdMatB and 'T' the elements are read and
 * written in the order of the loop above (columns of pdMatA in turn). */
ORVANE_API void ORVANE_CALL MSum(const char *pcFlag, double dAlpha,
                                 const double *pdMatA, int32_t wNumR,
                                 int32_t wNumC, double *pdMatB);

/* ---- Matrix products --------------------------------------------------- */

/* MVMul: matrix times vector, y = dAlpha * op(A) * x [+ dBeta * y].
 *   pcFlag  'N': y (wDimR) = dAlpha * A * x (x of wDimC); row i of A is read
 *           with stride wDimR.
 *           'T': y (wDimC) = dAlpha * A^T * x (x of wDimR); column i of A is
 *           read contiguously.
 *   pdMat   in   A, wDimR x wDimC.
 *   pdVec   in   x.  pdDest in/out y.
 *   dAlpha  always multiplied, never special-cased.
 *   dBeta   0.0, -0.0 or NaN: y[i] = dAlpha*s and y is never read, so it may
 *           hold anything; otherwise y[i] = dAlpha*s + dBeta*y[i].
 * Each s is a dot product summed from 0.0 in ascending index order.  A sum
 * with no terms (wDimC = 0 for 'N', wDimR = 0 for 'T') is 0.0 and y is still
 * written in full: dAlpha*0.0 (-0.0 for a negative dAlpha, NaN for an
 * infinite or NaN one) or dAlpha*0.0 + dBeta*y[i].  A destination length
 * <= 0 writes nothing; a negative sum length counts as an empty sum.
 * Refusals, in this order, with y untouched:
 *   pdDest == pdVec  "Destination and source array can't be the same !"
 *   bad flag         "Only 'T' or 'N' flag allowed !"
 * pdDest is not compared with pdMat. */
ORVANE_API void ORVANE_CALL MVMul(const char *pcFlag, double dAlpha,
                                  const double *pdMat, int32_t wDimR,
                                  int32_t wDimC, const double *pdVec,
                                  double dBeta, double *pdDest);

/* MMMul: matrix times matrix, C = dAlpha * op(A) * B [+ dBeta * C].
 *   pcFlag  'N': B is wDimAC x wDimBC, C (wDimAR x wDimBC) = dAlpha*A*B.
 *           'T': B is wDimAR x wDimBC, C (wDimAC x wDimBC) = dAlpha*A^T*B.
 *           Only A is ever transposed.
 *   pdMatA  in   A, wDimAR x wDimAC.  pdMatB in B; it may be pdMatA
 *           (A^T A with 'T').  pdDest in/out C.
 *   dAlpha, dBeta as in MVMul: dBeta 0.0, -0.0 or NaN overwrites C without
 *           reading it; otherwise C = dAlpha*s + dBeta*C.
 * Each element's sum s runs over its terms in ascending order from 0.0, as
 * a dot product would; A and B are read only along their columns.  A sum
 * with no terms (wDimAC = 0 for 'N', wDimAR = 0 for 'T') still writes all
 * of C as in MVMul.  A destination dimension <= 0 writes nothing; a
 * negative sum length counts as an empty sum.
 * 'N' uses one heap scratch column of wDimAR doubles per call, released
 * before return; if the heap refuses it, "Not enough memory for the work
 * arrays !" is shown and C is left untouched.
 * Refusals, in this order, with C untouched:
 *   pdDest == pdMatA or pdDest == pdMatB
 *                    "Destination and source array can't be the same !"
 *   bad flag         "Only 'T' or 'N' flag allowed !" */
ORVANE_API void ORVANE_CALL MMMul(const char *pcFlag, double dAlpha,
                                  const double *pdMatA, int32_t wDimAR,
                                  int32_t wDimAC, const double *pdMatB,
                                  int32_t wDimBC, double dBeta, double *pdDest);

/* ---- Solvers ----------------------------------------------------------- */

/* LSolve: solves A*x = b ('N') or A^T*x = b ('T') for the wDim x wDim
 * column-major matrix A = pdMatA, by Gaussian elimination with column
 * pivoting on a private copy, then back substitution.
 *   pcFlag  'N'/'n' or 'T'/'t' (first character only).
 *   pdMatA  wDim x wDim, only read, and read in full (copied) before pdDest
 *           is read, so pdDest may lie inside pdMatA, even at its address.
 *   wDim    the order of the system; wDim <= 0 reads and writes nothing and
 *           shows nothing.
 *   pdDest  wDim doubles: b on entry, x on return.
 * The elimination, whose every rounding is part of the result (n = wDim):
 *   W = a copy of A ('N') or of A^T ('T'); ord[c] = c.
 *   For each step k = 0 .. n-2:
 *     Pivot search along row k: t = 0.0; for i = k .. n-1, if |W(k,i)| > t
 *     then t = |W(k,i)| and p = i.  Strictly greater: of equal magnitudes
 *     the leftmost stays, and a NaN is never taken.  If t == 0.0, the
 *     system is singular (message 5).  If p > k, ord[k] and ord[p] are
 *     exchanged, and so are columns k and p of W (all rows).
 *     The pivot row divided once: u_j = W(k,j) / W(k,k) for j > k, and
 *     u_b = b[k] / W(k,k).
 *     For each row i > k with x = W(i,k): if x is 0.0, -0.0 or NaN, the row
 *     and b[i] are left as they are; otherwise W(i,j) = W(i,j) - x*u_j for
 *     j > k and b[i] = b[i] - x*u_b, each product rounded before the
 *     subtraction.  Row k itself stays as it is, for the back substitution.
 *   If W(n-1,n-1) is 0.0, -0.0 or NaN, the system is singular (message 5).
 *   Back substitution, for i = n-1 down to 0: s = 0.0; s = W(i,j)*x_j + s
 *   for j = i+1 .. n-1 in ascending order; x_i = (b[i] - s) / W(i,i).
 *   Finally pdDest[ord[c]] = x_c.
 * The update divides the pivot row once, so that every u_j is at most 1 in
 * magnitude (the pivot is the largest entry of its row).  It replaces the
 * older form of this elimination, which scaled the row being cleared by
 * -W(k,k)/x before adding the pivot row to it, and could overflow.  The
 * textbook multiplier W(i,k) / W(k,k) is unbounded as well, since the pivot
 * need not be the largest entry of its column: for rows (1e-300, 5e-301)
 * and (1e10, 1) and b = (1e-300, 1) it is 1e310 = inf and gives
 * x = (NaN, NaN), where this update gives about (-1e-10, 2.0000000002).
 * Refusals, each leaving pdDest as it was:
 *   5 "Matrix is singular or bad scaled !" as above.  Only exact zeros are
 *     detected: a nearly singular system is solved silently.
 *   1 "Only 'T' or 'N' flag allowed !" for any other flag (shown by MCpy).
 *   "Not enough memory for the work arrays !" when the work space (the
 *     wDim x wDim copy and a few vectors of wDim) cannot be had. */
ORVANE_API void ORVANE_CALL LSolve(const char *pcFlag, const double *pdMatA,
                                   int32_t wDim, double *pdDest);

/* LPolyFit: fits a polynomial of degree wGrado to the wDim points
 * (pdTempi[i], pdVal[i]) and stores its wGrado + 1 coefficients in pdPoly,
 * highest degree first (pdPoly[wGrado] is the constant term).
 * With n = wGrado + 1, the wDim x n matrix of powers P has P(j,i) =
 * pow(pdTempi[j], wGrado - i) (the exponent a double) for i < wGrado, and a
 * last column of exactly 1.0.
 *   wDim == n  interpolation: LSolve("N") on P with the ordinates as b;
 *   wDim >  n  least squares through the normal equations: MMMul("T") gives
 *              P^T P (each element a dot product of two columns of P, summed
 *              in ascending order), MVMul("T") gives P^T pdVal, and
 *              LSolve("N") solves them.
 * pdPoly is written only when a fit was made, and only its first
 * wGrado + 1 elements; it may be pdTempi or pdVal, which are read in full
 * first.  Refusals, each leaving pdPoly untouched:
 *   3 "Polynomial degree too large with this number of data !" when
 *     wDim < wGrado + 1 (wDim = 0 included);
 *   5 "Matrix is singular or bad scaled !" (from the solve), for instance
 *     when fewer distinct abscissae than coefficients are given;
 *   "Not enough memory for the work arrays !" for the wDim x (wGrado + 1)
 *     matrix of powers and its companions.
 * A negative wGrado reads and writes nothing and shows nothing. */
ORVANE_API void ORVANE_CALL LPolyFit(const double *pdTempi, const double *pdVal,
                                     int32_t wDim, double *pdPoly,
                                     int32_t wGrado);

/* VPolyVal: pdValori[i] = p(pdTempi[i]), i from 0 to wDim - 1, for the
 * polynomial pdPoly of degree wGrado (highest degree first).  Each value
 * starts from the constant term pdPoly[wGrado] and adds
 * pow(t, wGrado - j) * pdPoly[j] for j from 0 to wGrado - 1; a coefficient
 * that is 0.0, -0.0 or NaN is skipped with its power, so a zero coefficient
 * never meets an infinite power (no 0 * inf NaN).  There is no nested
 * (Horner) evaluation.  No check, no message.  pdValori may be pdTempi
 * (each abscissa is read before its value is stored) but must not overlap
 * pdPoly.  A negative wGrado, or wDim <= 0, writes nothing. */
ORVANE_API void ORVANE_CALL VPolyVal(const double *pdPoly, int32_t wGrado,
                                     const double *pdTempi, int32_t wDim,
                                     double *pdValori);

#ifdef __cplusplus
}
#endif

#endif /* ORVANE_H */

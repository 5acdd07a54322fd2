// The routines as a host linked against the library calls them.
#ifndef ORVANE_TEST_DIRECT_API_H
#define ORVANE_TEST_DIRECT_API_H

#include "cases.h"

namespace orvane_cases {

inline Api direct_api() {
  Api api;
#ifndef ORVANE_PENDING_MIni
  api.MIni = &::MIni;
#endif
  api.MCpy = &::MCpy;
#ifndef ORVANE_PENDING_MCpyBlock
  api.MCpyBlock = &::MCpyBlock;
#endif
#ifndef ORVANE_PENDING_MSum
  api.MSum = &::MSum;
#endif
#ifndef ORVANE_PENDING_MVMul
  api.MVMul = &::MVMul;
#endif
#ifndef ORVANE_PENDING_MMMul
  api.MMMul = &::MMMul;
#endif
#ifndef ORVANE_PENDING_LSolve
  api.LSolve = &::LSolve;
#endif
#ifndef ORVANE_PENDING_LPolyFit
  api.LPolyFit = &::LPolyFit;
#endif
  api.VCpy = &::VCpy;
  api.VSwap = &::VSwap;
  api.VProd = &::VProd;
  api.VProdT = &::VProdT;
  api.VNorm1 = &::VNorm1;
  api.VNormMax = &::VNormMax;
#ifndef ORVANE_PENDING_VPolyVal
  api.VPolyVal = &::VPolyVal;
#endif
  api.VIni = &::VIni;
  api.VSin = &::VSin;
  api.VCos = &::VCos;
  api.VSum = &::VSum;
  return api;
}

}  // namespace orvane_cases

#endif

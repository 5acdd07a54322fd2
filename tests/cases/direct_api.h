// The routines as a host linked against the library calls them.
#ifndef ORVANE_TEST_DIRECT_API_H
#define ORVANE_TEST_DIRECT_API_H

#include "cases.h"

namespace orvane_cases {

inline Api direct_api() {
  Api api;
  api.MIni = &::MIni;
  api.MCpy = &::MCpy;
  api.MCpyBlock = &::MCpyBlock;
  api.MSum = &::MSum;
  api.MVMul = &::MVMul;
  api.MMMul = &::MMMul;
  api.LSolve = &::LSolve;
  api.LPolyFit = &::LPolyFit;
  api.VCpy = &::VCpy;
  api.VSwap = &::VSwap;
  api.VProd = &::VProd;
  api.VProdT = &::VProdT;
  api.VNorm1 = &::VNorm1;
  api.VNormMax = &::VNormMax;
  api.VPolyVal = &::VPolyVal;
  api.VIni = &::VIni;
  api.VSin = &::VSin;
  api.VCos = &::VCos;
  api.VSum = &::VSum;
  return api;
}

}  // namespace orvane_cases

#endif

#pragma once
// The sines and cosines at the screens' ends along an eigenvalue series' roots, for the
// unconfined solutions whose terms hold sin(eps z) and cos(eps z) at each end z.

#include <cassert>

#include "numerics/complex_arithmetic.h"
#include "platform/math_constants.h"

namespace veld {

// sin(eps z) and cos(eps z) at the ends of the screens along the series' roots: each
// turned from the root before's by pi z and by d z, d the spacing's departure from pi, where
// that is small; afresh at a series' first term and every kFreshEvery terms, so that the
// turns' rounding does not pile up. Four sines a term otherwise, with partial screens.
template <class T>
struct CScreenEnds {
  static constexpr int kFreshEvery = 16;
  struct End {
    double z = 0.0, sPi = 0.0, cPi = 1.0;
    T sn{}, cs{};
  };
  // An end shared by both screens (one screen's top the other's bottom) is held once.
  void Add(double z) {
    for (int i = 0; i < count; ++i)
      if (ends[i].z == z) return;
    End& e = ends[count++];
    e.z = z;
    SinCos(kPi * z, e.sPi, e.cPi);
  }
  // At root eps; bTurn: the root before was this series' and d is its spacing's departure
  // (0 for roots n pi).
  void At(T eps, T d, bool bTurn) {
    for (int i = 0; i < count; ++i) {
      End& e = ends[i];
      if (bTurn) {
        const T s = e.sn * e.cPi + e.cs * e.sPi;
        e.cs = e.cs * e.cPi - e.sn * e.sPi;
        e.sn = s;
        if (d == T(0.0) || TurnSinCos(d * e.z, e.sn, e.cs)) continue;
      }
      SinCos(eps * e.z, e.sn, e.cs);
    }
  }
  // At the k-th root of a run (k = 0 its first), eps that root and before the one before.
  void AtRoot(T eps, T before, int k) { At(eps, eps - before - kPi, k > 0 && k % kFreshEvery != 0); }
  const End& Of(double z) const {
    int i = 0;
    while (i + 1 < count && ends[i].z != z) ++i;
    assert(ends[i].z == z && "CScreenEnds: an end asked for that was never added");
    return ends[i];
  }
  T Sin(double z) const { return Of(z).sn; }
  T Cos(double z) const { return Of(z).cs; }
  End ends[4];
  int count = 0;
};

}  // namespace veld

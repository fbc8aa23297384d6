#pragma once
// The family parameter beta of the delayed-gravity-response solutions and the
// anisotropy ratio it stands for: beta = Kz/Kr (r / b)^2, r the reference
// distance and b the saturated thickness. The solutions' FamilyToRatio and
// RatioToFamily call these.
//
// With r or b not positive the ratio has no finite value (a data set without a
// pumping well has r = 0): the out value is then left as it was, so the
// aquifer data sheet keeps showing the stored ratio instead of an infinity.

namespace veld {

inline void DelayedYieldFamilyToRatio(double dBeta, double r, double b, double& dKzKr) {
  if (!(r > 0.0) || !(b > 0.0)) return;
  dKzKr = dBeta * (b / r) * (b / r);
}

inline void DelayedYieldRatioToFamily(double dKzKr, double r, double b, double& dBeta) {
  if (!(r > 0.0) || !(b > 0.0)) return;
  dBeta = dKzKr * (r / b) * (r / b);
}

}  // namespace veld

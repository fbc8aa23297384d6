#pragma once
// Integrand classes of the numerical library. Each derives from CIntegrator, keeps
// its defaults (adaptive, AbsTolerance 1e-20, RelTolerance 1e-4, 50 subdivisions)
// unless the owner changes them, adds the parameters of one kernel and overrides
// Integrand(). Each is a member of its owner and lives exactly as long.
//
// - Gringarten-Ramey (1974) horizontal fracture: an integrand of the dimensionless
//   time tau whose radial factor is itself an integral (the inner integrand, over
//   the fracture radius, integrated inside each evaluation).
// - Gringarten-Ramey (1974) vertical fracture: an integrand of tau in erf terms.
// - Any kernel of time over ln tau.
// - Tartakovsky-Neuman (2007): forwarding integrands that evaluate their owning
//   solution's own kernel, so that the solution can use the integrator without
//   deriving from it.

#include "numerics/integrator.h"

namespace veld {

// y I0(rD y / (2 tau)) e^(-(rD^2 + y^2)/(4 tau)), formed with the scaled I0 so that
// nothing overflows; the owner integrates it over y in [0, 1].
class CGringartenRameyInnerIntegrand : public CIntegrator {
public:
  double Integrand(double y) override;

  double m_dTau = 0.0;  // the outer integration variable
  double m_dRD = 0.0;   // dimensionless radial distance
};

// Kernel of the horizontal fracture in tau: a radial factor A (the inner integral,
// with short-time limits) times the vertical sum over the images of the fracture
// between the aquifer's top and base.
class CGringartenRameyHorizontalIntegrand : public CIntegrator {
public:
  // Stores rD, zw (fracture height), the observation screen's bottom and top, z (the
  // observation point's height), the penetration code and hD; passes rD on to the
  // inner integrand. Returns nPenetration.
  int SetParameters(double dRD, double dZw, double dBottom, double dTop, double dZ, int nPenetration,
                    double dHD);

  double Integrand(double tau) override;

  // The radial factor alone (0 beyond the fracture's reach at short times).
  double RadialFactor(double tau);

  // Beyond tau / hD^2 = 7 / pi^2 the images have spread the pressure evenly over the
  // thickness (the first Fourier term is e^-7 of the mean) and the sum is 2.
  static constexpr double kUniformRatio = 0.7092482854963644;

  double m_dRD = 0.0;
  double m_dZw = 0.0;
  double m_dBottom = 0.0;  // kept for the owner; the kernel does not read it
  double m_dTop = 0.0;     // kept for the owner; the kernel does not read it
  double m_dZ = 0.0;
  int m_nPenetration = 0;  // kept for the owner; the kernel does not read it
  double m_dHD = 0.0;
  CGringartenRameyInnerIntegrand m_inner;
};

// Kernel of the vertical fracture in tau; the owner writes the three parameters.
class CGringartenRameyVerticalIntegrand : public CIntegrator {
public:
  double Integrand(double tau) override;

  double m_dXD = 0.0;
  double m_dYD = 0.0;
  double m_dC = 0.0;  // factor on yD^2 (anisotropy)
};

// Another kernel of time over u = ln tau (its value at e^u times e^u). A kernel with
// a front and a 1/tau tail across as many decades as t_D spans (1e16 and more for a
// source small beside its distance) is a smooth step over ln tau, which an adaptive
// rule over [0, t_D] does not resolve. The owner points m_pKernel at the kernel.
class CLogTimeIntegrand : public CIntegrator {
public:
  // Relative tolerance only: most of the range in ln tau lies before the front, and
  // an absolute one would pass the front of a drawdown that is still small.
  CLogTimeIntegrand() { AbsTolerance = 0.0; }
  double Integrand(double u) override;

  // The kernel's integral from 0 to tEnd > 0: over ln tau from tEnd e^-kLogTimeSpan,
  // what lies below (at most the kernel's bound there times tEnd e^-kLogTimeSpan, or
  // its integral of 1/sqrt(tau) from 0, a few 1e-13 of sqrt(tEnd)) left out.
  double IntegrateFromZero(double tEnd);

  static constexpr double kLogTimeSpan = 60.0;
  CIntegrator* m_pKernel = nullptr;  // not owned
};

// The owner side of the forwarding integrands: a solution with a kernel of its own.
class CNeuman1974IntegrandOwner {
public:
  virtual double Integrand(double y) = 0;

protected:
  ~CNeuman1974IntegrandOwner() = default;
};

// Common base of the Tartakovsky-Neuman forwarding integrands.
class CNeuman1974Integrand : public CIntegrator {};

// Integrand of y: the owning solution's kernel at y (0 while no owner is set). The
// owner sets itself after construction and is never owned.
class CNeuman1974OwnerIntegrand : public CNeuman1974Integrand {
public:
  void SetOwner(CNeuman1974IntegrandOwner* pOwner) { m_pOwner = pOwner; }
  double Integrand(double y) override { return m_pOwner ? m_pOwner->Integrand(y) : 0.0; }

protected:
  CNeuman1974IntegrandOwner* m_pOwner = nullptr;
};

// The same for the second Tartakovsky-Neuman variant.
class CNeuman1974OwnerIntegrand2 : public CNeuman1974OwnerIntegrand {};

}  // namespace veld

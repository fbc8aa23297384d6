#pragma once
// Interpolation in a table of values over two or three axes (the published
// shape-factor tables of the slug-test solutions, the partially submerged
// shape-factor table of CWellFunc).
//
// Each axis is ascending or descending. Points outside an axis take the value at
// its nearest end (clamping). An axis whose entries are all positive is
// interpolated in ln of its coordinate, an axis with a zero or negative entry
// linearly; the third axis always linearly. Values are read through the virtual
// At(), so a table whose stored numbers stand for something else (a reciprocal,
// a scaled value) converts them there.
//
// The interpolator never owns its arrays; they must outlive it. Each axis needs at
// least two entries (the third only when the table has more than one layer).

namespace veld {

class CTableInterpolator {
public:
  virtual ~CTableInterpolator() = default;

  // Binds the sizes and arrays. Value (i, j, k) is pValues[j + i B + k A B]: the
  // second axis varies fastest, then the first, then the third. nC = 1 (and a null
  // pAxis3) makes a two-axis table.
  void Init(int nA, int nB, int nC, const double* pAxis1, const double* pAxis2, const double* pAxis3,
            const double* pValues);

  // The value at axis indices (i, j, k).
  virtual double At(int i, int j, int k) const;

  // The interpolated value at (x, y, z); z is ignored by a two-axis table. 0 until
  // Init has run.
  double Interpolate(double x, double y, double z = 0.0) const;

protected:
  const double* Axis1() const { return m_pAxis1; }
  const double* Axis2() const { return m_pAxis2; }
  int SizeB() const { return m_nB; }
  const double* Values() const { return m_pValues; }

private:
  double InterpolateLayer(double x, double y, int k) const;

  int m_nA = -1;
  int m_nB = 0;
  int m_nC = -1;
  int m_nAB = 0;
  int m_nABC = 0;
  const double* m_pAxis1 = nullptr;
  const double* m_pAxis2 = nullptr;
  const double* m_pAxis3 = nullptr;
  const double* m_pValues = nullptr;
};

}  // namespace veld

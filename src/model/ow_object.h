#pragma once
// COWObject: the older per-type record of one observation well. Data sets written
// before the well record existed store their observation wells in this form; the
// reader turns each into a CWell (CWell::FromOWObject). The batch conversion of
// keyword data sets fills it, and the older observation-well and slug-well sheets
// edit it.
//
// The series are 1-based (element 0 exists and holds no data). The three observed
// series, the derivatives and the computed values always have the same size.
//
// The record went through five layouts ("schemas"). Loading reads the schema that
// SerializeVersioned chose from the file's version; storing always writes schema 5.

#include <memory>
#include <string>

#include "model/series.h"
#include "model/well_filter.h"
#include "platform/colorref.h"

namespace veld {

class CArchive;
class UiServices;

inline constexpr int kOWLatestSchema = 5;

class COWObject {
public:
  // pUi receives the memory-exhaustion message; without one the record only marks itself.
  explicit COWObject(UiServices* pUi = nullptr);
  COWObject(const COWObject&) = delete;
  COWObject& operator=(const COWObject&) = delete;

  // The creation function by which the reader makes a record.
  static std::unique_ptr<COWObject> CreateObject(UiServices* pUi = nullptr);

  // The schema of a record in a file of version major.minor: 1 up to 1.18 (2 from
  // 1.19, 3 from 2.17, 4 at 3.05, 5 from 3.06). A major number of 0 names no old
  // layout and gives the latest.
  static int SchemaForVersion(int nMajor, int nMinor);

  // Stores or loads the record with schema m_nSchema (storing: always the latest).
  void Serialize(CArchive& ar);
  // nMode 1 takes the schema from the file version, any other mode the latest; then serializes.
  void SerializeVersioned(CArchive& ar, int nMajor, int nMinor, int nMode);
  // 1 while a read has not come to its end, so 1 after a read that stopped early.
  bool HasReadError() const { return m_bReading != 0; }

  void SetUnitLabels(const std::string& strLength, const std::string& strTime);
  int IsModified() const { return m_bModified; }
  // Marks the record out of memory and shows the memory-exhaustion message (stop icon).
  int ReportOutOfMemory();

  // Makes room for observations 1..n in all five series; 1, or 0 when n < 0 or memory runs out.
  int Reserve(int n);
  // Stores observation i (1 <= i <= 65535 and the capacity); the count rises to i when larger.
  int SetObservation(double t, double s, double w, int i);
  // Removes observation i; the later ones move down. The computed values are not moved.
  int DeleteObservation(int i);
  void ClearObservations();

  // The observation filter: keeps or drops (t, s), which come back transformed.
  // This record knows no stop flag: the record's is not consulted.
  int ApplyFilterSpec(ObsFilterRecord& rec, double& t, double& s);
  // Heap sort by time, displacement and weight moving with their time (ties unordered).
  void SortByTime();
  // Drops every observation whose time equals the time before it; returns how many.
  int RemoveDuplicateTimes();
  // The ranges from the series (expected sorted: first and last time are the ends).
  void UpdateRanges();
  // Widens the ranges by one pair; with no observations yet the pair sets them.
  void ExtendRanges(double t, double s);

  // ===== data ===================================================================================
  std::string m_strName;
  int m_nCount = 0;                   // observations n
  int m_nCapacity = kMaxSeriesIndex;  // largest observation number accepted
  int m_nPumpingCount = 0;            // observations in the pumping period
  int m_nRecoveryCount = 0;           // observations in the recovery period
  Series<double> m_times;
  Series<double> m_displacements;
  Series<double> m_weights;
  double m_dX = 0.0;
  double m_dY = 0.0;
  double m_dScreenTop = 0.0;
  double m_dScreenBottom = 1.0;
  double m_dPiezometerDepth = 0.0;
  int m_nPenetration = 0;  // 0 full, 1 partial, 2 piezometer point
  double m_dMinDisplacement = 0.0;
  double m_dMaxDisplacement = 0.0;
  double m_dFirstTime = 0.0;
  double m_dLastTime = 0.0;

  int m_nSymbol = 1;
  int m_nSymbolSize = 2;
  std::string m_strSymbol = "square";
  std::string m_strSymbolSize = "small";
  COLORREF m_nSymbolColor = 0;
  int m_nSymbolThickness = 1;
  int m_nDerivSymbol = 1;
  int m_nDerivSymbolSize = 2;
  std::string m_strDerivSymbol = "square";
  std::string m_strDerivSymbolSize = "small";
  COLORREF m_nDerivSymbolColor = 0;
  int m_nDerivSymbolThickness = 1;
  int m_bDerivUseDataSymbol = 1;
  COLORREF m_nCurveColor = 0xFF0000;
  int m_nCurveStyle = 0;
  int m_nCurveThickness = 1;
  COLORREF m_nDerivCurveColor = 0xFF0000;
  int m_nDerivCurveStyle = 0;
  int m_nDerivCurveThickness = 1;
  int m_bDerivUseCurve = 1;
  int m_nUnit = 0;      // aquifer unit chosen on the older editor's General page
  int m_nReserved = 1;  // stored from schema 5; nothing reads it
  int m_bReading = 0;   // 1 while the record is read or written

  Series<double> m_derivatives;  // not stored
  Series<double> m_computed;     // simulated value per observation

  int m_bModified = 0;
  int m_bOutOfMemory = 0;
  std::string m_strLengthUnit = "ft";
  std::string m_strTimeUnit = "min";
  int m_nSchema = kOWLatestSchema;

private:
  void Store(CArchive& ar);
  void Load(CArchive& ar);

  UiServices* m_pUi = nullptr;
};

}  // namespace veld

#pragma once
// CPWObject: the older per-type record of one pumping well: its construction, the
// pumping periods (start time and rate of each), the recovery and the plot style.
// Data sets written before the well record existed store their pumping wells in
// this form; the reader turns each into a CWell (CWell::FromPWObject). The batch
// conversion of keyword data sets fills it, and the older pumping-well sheet edits it.
//
// The series are 1-based; element 0 exists and is stored with the record. A new
// record holds one period: start time 0, rate 1.0.
//
// The record went through four layouts ("schemas"). Loading reads the schema that
// SerializeVersioned chose from the file's version; storing always writes schema 4.

#include <memory>
#include <string>

#include "model/series.h"
#include "model/well_filter.h"
#include "platform/colorref.h"

namespace veld {

class CArchive;
class UiServices;

inline constexpr int kPWLatestSchema = 4;

class CPWObject {
public:
  // pUi receives the memory-exhaustion message; without one the record only marks itself.
  explicit CPWObject(UiServices* pUi = nullptr);
  CPWObject(const CPWObject&) = delete;
  CPWObject& operator=(const CPWObject&) = delete;

  // The creation function by which the reader makes a record.
  static std::unique_ptr<CPWObject> CreateObject(UiServices* pUi = nullptr);

  // The schema of a record in a file of version major.minor: 1 up to 1.14, 2 up to
  // 2.16, 3 up to 3.04, 4 from 3.05.
  static int SchemaForVersion(int nMajor, int nMinor);

  // Stores or loads the record with schema m_nSchema (storing: always the latest).
  void Serialize(CArchive& ar);
  // nMode 1 takes the schema from the file version, any other mode the latest; then serializes.
  void SerializeVersioned(CArchive& ar, int nMajor, int nMinor, int nMode);
  // 1 while a read has not come to its end, so 1 after a read that stopped early
  // (a capacity below the count, no periods, or no memory).
  bool HasReadError() const { return m_bReading != 0; }

  void SetUnitLabels(const std::string& strLength, const std::string& strTime, const std::string& strRate);
  int IsModified() const { return m_bModified; }
  // Marks the record out of memory and shows the memory-exhaustion message (stop icon).
  int ReportOutOfMemory();

  // Makes room for periods 1..n; 0 for n <= 0 or when memory runs out.
  int Reserve(int n);
  // Stores period i (1 <= i <= 65535 and the capacity); the count rises to i when larger.
  int SetPeriod(double t, double Q, int i);
  // Removes period i; the later ones move down.
  int DeletePeriod(int i);
  // Back to the one period (0, 1.0).
  void ClearPeriods();
  // Merges each run of periods of equal rate into its first period; returns how many went.
  int RemoveRepeatedRates();

  // The rate filter: keeps or drops (t, Q), which come back transformed; a kept
  // point that closes a run of merged periods sets the record's merge outputs.
  // This record knows no stop flag: the record's is not consulted.
  int ApplyFilterSpec(RateFilterRecord& rec, double& t, double& Q);
  // Sorts the periods by start time, each rate moving with its time (ties unordered).
  void SortByTime();
  // The rate range: from 0 (the minimum never exceeds 0) and the first rate.
  void UpdateRanges();
  // Widens the rate range by one rate; with no periods yet the rate sets it.
  void ExtendRateRange(double Q);

  // ===== data ===================================================================================
  std::string m_strName;
  int m_nCount = 1;                   // periods n
  int m_nCapacity = kMaxSeriesIndex;  // largest period number accepted
  int m_nPumpingPeriods = 0;          // periods before recovery
  int m_nRecoveryPeriod = 0;          // first zero-rate period, 0 for none
  double m_dRecoveryStart = 0.0;
  double m_dRecoveryDuration = 0.0;
  Series<double> m_periodTimes;  // start time of each period
  Series<double> m_rates;
  double m_dX = 0.0;
  double m_dY = 0.0;
  double m_dWellRadius = 1.0;    // r(w)
  double m_dCasingRadius = 1.0;  // r(c)
  double m_dScreenTop = 0.0;     // d
  double m_dScreenBottom = 1.0;  // l
  int m_nPenetration = 0;        // 0 fully, 1 partially penetrating
  double m_dMinRate = 0.0;
  double m_dMaxRate = 0.0;
  int m_nSymbol = 1;
  int m_nSymbolSize = 2;
  std::string m_strSymbol = "square";
  std::string m_strSymbolSize = "small";
  COLORREF m_nSymbolColor = 0;
  int m_nSymbolThickness = 1;
  COLORREF m_nCurveColor = 0xFF0000;  // discharge curve
  int m_nCurveStyle = 0;
  int m_nCurveThickness = 1;
  int m_bReading = 0;  // 1 while the record is read or written
  int m_bModified = 0;
  int m_bOutOfMemory = 0;
  std::string m_strLengthUnit = "ft";
  std::string m_strTimeUnit = "min";
  std::string m_strRateUnit = "cu. ft/min";
  int m_nSchema = kPWLatestSchema;

private:
  UiServices* m_pUi = nullptr;
};

}  // namespace veld

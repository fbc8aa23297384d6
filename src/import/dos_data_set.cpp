// CVeldDoc: the reader of the older keyword data sets ("*.dat"): a title line, then
// six-letter keyword records until "<end>" or the "tsdata" series that runs to the end
// of the file. The values go into the document, its first wells and the older per-type
// well records. A number that does not parse, a premature end of the file and a
// penetration code the format does not have each fail their record with a message that
// names the keyword and the line; a "tsdata" series longer than the format allows is
// reported, not cut short without a word.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

#include "model/number_token.h"
#include "model/ow_object.h"
#include "model/pw_object.h"
#include "model/veld_doc.h"
#include "model/well.h"
#include "numerics/text_utils.h"
#include "platform/user_file.h"
#include "platform/ui_services.h"

namespace veld {

namespace {

constexpr const char* kMsgNonNumeric = "Non-numeric data encountered in file.";
constexpr const char* kMsgUnexpectedEnd = "Unexpected end-of-file reached.";
constexpr const char* kNoValidKeyword = "no valid keyword";
constexpr int kTitleChars = 40;
constexpr int kKeywordSize = 7;  // field sizes with the terminating zero of the format
constexpr int kTextSize = 31;
constexpr int kNameSize = 15;
constexpr int kMaxRatePairs = 100;
constexpr int kMaxTsdataTriples = 2000;
// The DOS edition wrote a few hundred kilobytes at most (2,000 observations, 100 rate
// periods a well, in a DOS program's memory); 16 MiB leaves room for any spacing and
// comment lines, and a file past it is no keyword data set.
constexpr std::uint64_t kMaxDosDataSetBytes = std::uint64_t{16} << 20;

// Why the bytes are no keyword data set, or nothing: the format is 8-bit text, and a
// zero byte is found in no text file.
std::string DosTextRefusal(std::string_view bytes) {
  return bytes.find('\0') == std::string_view::npos ? std::string() : std::string("not a text file");
}

// Status of one number: good, bad (message shown), or the end of the file after it.
constexpr int kNumGood = 0;
constexpr int kNumBad = 1;
constexpr int kNumEnd = -1;

std::int16_t To16(double d) {
  // The counts and unit codes of the format are 16-bit words.
  const long long n = static_cast<long long>(std::clamp(d, -2147483648.0, 2147483647.0));
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(n & 0xFFFF));
}

int ToInt(double d) {
  return static_cast<int>(std::clamp(d, -2147483648.0, 2147483647.0));
}

// The file as one stream, with the line of the read position for the messages.
class DosFile {
public:
  explicit DosFile(std::string text) : m_text(std::move(text)), m_in(m_text) {}

  // Up to nChars characters of the line, the line end included when reached; false at
  // the end of the file. The last CR and the last LF are removed.
  bool ReadLine(int nChars, std::string& str) {
    str.clear();
    int c = 0;
    while (static_cast<int>(str.size()) < nChars && (c = m_in.get()) != EOF) {
      str.push_back(static_cast<char>(c));
      if (c == '\n') break;
    }
    m_in.clear();
    if (str.empty()) return false;
    for (char cut : {'\r', '\n'}) {
      const size_t n = str.rfind(cut);
      if (n != std::string::npos) str.erase(n, 1);
    }
    return true;
  }

  // A field: skips what is not a graphic character, then at most nSize - 1 characters
  // of the line. False at the end of the file.
  bool ReadField(int nSize, std::string& str) {
    int c = 0;
    while ((c = m_in.peek()) != EOF && !std::isgraph(c)) m_in.get();
    m_in.clear();
    if (c == EOF) return false;
    return ReadLine(nSize - 1, str);
  }

  // One number of the record strKeyword; a failure is shown at once.
  int ReadNumber(double& dValue, bool bEndAllowed) {
    int c = 0;
    while ((c = m_in.peek()) != EOF && std::isspace(c)) m_in.get();
    m_in.clear();
    if (c == EOF) return Fail(kMsgUnexpectedEnd);
    const int nLine = Line();
    int nStatus = kTokenMore;
    dValue = ReadNumberToken(m_in, nStatus);
    if (nStatus == kTokenNotNumber) return Fail(kMsgNonNumeric, nLine);
    if (nStatus == kTokenEndOfFile) {
      if (!bEndAllowed) Fail(kMsgUnexpectedEnd);
      return kNumEnd;
    }
    return kNumGood;
  }

  // Numbers that must all be followed by more data.
  template <typename... T>
  bool ReadValues(T&... values) {
    return ((ReadNumber(values, false) == kNumGood) && ...);
  }

  // The cause of a failed record, with its keyword and line, kept as the import's error
  // text: the one message of the failed import names it with the file.
  int Fail(const std::string& strWhat, int nLine = 0) {
    m_strError = Located(strWhat, nLine);
    return kNumBad;
  }
  std::string Located(const std::string& strWhat, int nLine = 0) const {
    return strWhat + "\n(keyword \"" + m_strKeyword + "\", line " + std::to_string(nLine ? nLine : Line()) +
           ")";
  }

  int Line() const {
    const std::streamoff pos = const_cast<std::istringstream&>(m_in).tellg();
    const size_t n = pos < 0 ? m_text.size() : std::min(m_text.size(), static_cast<size_t>(pos));
    return 1 + static_cast<int>(
                   std::count(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(n), '\n'));
  }
  bool AtEnd() {
    int c = 0;
    while ((c = m_in.peek()) != EOF && std::isspace(c)) m_in.get();
    m_in.clear();
    return c == EOF;
  }

  std::string m_strKeyword;
  std::string m_strError;

private:
  std::string m_text;
  std::istringstream m_in;
};

// The rate unit strings of rate codes 1..12.
struct RateUnit {
  const char* pUnit;
  const char* pVolume;
  const char* pTime;
};
constexpr RateUnit kRateUnits[12] = {
    {"cu. ft/sec", "ft", "sec"}, {"cu. ft/min", "ft", "min"}, {"cu. ft/day", "ft", "day"},
    {"cu. m/sec", "m", "sec"},   {"cu. m/min", "m", "min"},   {"cu. m/day", "m", "day"},
    {"gal/sec", "gal", "sec"},   {"gal/min", "gal", "min"},   {"gal/day", "gal", "day"},
    {"L/sec", "L", "sec"},       {"L/min", "L", "min"},       {"L/day", "L", "day"},
};

class DosReader {
public:
  DosReader(CVeldDoc& doc, DosFile& file) : m_doc(doc), m_f(file) {}
  // The units of the codes as a "units" record gives them (time, length, rate).
  void SetUnitCodes(int nTime, int nLength, int nRate);

  // The records from the first keyword on; 1 when the reading ended normally.
  int Run(std::string& strError);
  bool m_bRecovery = false;
  int m_nPumpingRecord = 0;  // counter of "pwdata" records (starts as in the document)

private:
  CWell& Pumping() { return *m_doc.m_pumpingWells.front(); }
  CWell& Observation() { return *m_doc.m_observationWells.front(); }
  CPWObject& OldPumping() { return *m_doc.m_oldPumpingWells.back(); }
  COWObject& OldObservation() { return *m_doc.m_oldObservationWells.front(); }

  bool Text(std::string& str) { return m_f.ReadField(kTextSize, str); }
  bool Record(const std::string& kw);
  bool WellName(CWell& well, std::string& strOld);
  bool PumpingData();
  bool ObservationData();
  bool MoreWells();
  bool Units();
  bool Slug(int nLevel);
  bool TimeSeries(bool bCounted);
  CWell& AddPumpingWell();

  CVeldDoc& m_doc;
  DosFile& m_f;
};

CWell& DosReader::AddPumpingWell() {
  CWell* p = m_doc.AddNewWell();
  m_doc.m_pumpingWells.push_back(p);
  p->SetName("PW " + std::to_string(m_doc.m_pumpingWells.size()));
  m_doc.m_oldPumpingWells.push_back(CPWObject::CreateObject(&m_doc.Ui()));
  m_doc.m_oldPumpingWells.back()->m_strName = p->GetName();
  m_doc.m_nPumpingWells = static_cast<int>(m_doc.m_oldPumpingWells.size());
  return *p;
}

bool DosReader::WellName(CWell& well, std::string& strOld) {
  // The name may stand between double quotes; an empty one leaves the well's as it was.
  std::string strName;
  if (!m_f.ReadField(kNameSize, strName)) return false;
  if (const size_t q = strName.rfind('"'); q != std::string::npos) strName.erase(q);
  if (!strName.empty() && strName.front() == '"') strName.erase(0, 1);
  if (!strName.empty()) {
    well.SetName(strName);
    strOld = strName;
  }
  return true;
}

bool DosReader::TimeSeries(bool bCounted) {
  int n = kMaxTsdataTriples;
  if (bCounted) {
    double d = 0.0;
    if (!m_f.ReadValues(d)) return false;
    n = std::max<int>(1, To16(d));
  }
  CWell& well = Observation();
  COWObject& old = OldObservation();
  if (!well.ReserveObservations(n) || !old.Reserve(n)) return false;
  well.ClearObservations();
  old.ClearObservations();
  int nRead = 0;
  for (int i = 1; i <= n; ++i) {
    double t = 0.0, s = 0.0, w = 0.0;
    if (!m_f.ReadValues(t, s)) return false;
    const int nStatus = m_f.ReadNumber(w, true);
    if (nStatus == kNumBad) return false;
    if (!well.SetObservation(t, s, w, i) || !old.SetObservation(t, s, w, i)) return false;
    nRead = i;
    if (nStatus == kNumEnd) break;
    if (i == n && !bCounted && !m_f.AtEnd()) {
      // The format holds no more: say so rather than dropping the rest unseen.
      m_doc.Ui().Message(m_f.Located("Only the first " + std::to_string(kMaxTsdataTriples) +
                                     " observations were read; the rest of the file was not."));
    }
  }
  well.m_nObsCount = nRead;
  old.m_nCount = nRead;
  well.ComputeObsRange();
  old.UpdateRanges();
  return true;
}

bool DosReader::PumpingData() {
  CWell& well = m_nPumpingRecord != 0 ? AddPumpingWell() : Pumping();
  ++m_nPumpingRecord;
  CPWObject& old = OldPumping();
  m_doc.m_nTestType = kTestPumping;
  if (!WellName(well, old.m_strName)) return false;
  double x = 0, y = 0, rc = 0, rw = 0, dCode = 0, top = 0, bottom = 0, dCount = 0;
  if (!m_f.ReadValues(x, y, rc, rw, dCode, top, bottom, dCount)) return false;
  const int nKind = ToInt(dCode);
  if (nKind != kFullPenetration && nKind != kPartialPenetration) {
    m_f.Fail("Unknown penetration code " + std::to_string(nKind) + ".");
    return false;
  }
  well.SetPosition(x, y);
  well.m_dCasingRadius = rc;
  well.m_dWellRadius = rw;
  well.m_dScreenTop = top;
  well.m_dScreenBottom = bottom;
  well.m_nPenetration = nKind;
  old.m_dX = x;
  old.m_dY = y;
  old.m_dCasingRadius = rc;
  old.m_dWellRadius = rw;
  old.m_dScreenTop = top;
  old.m_dScreenBottom = bottom;
  old.m_nPenetration = nKind;
  const int n = ToInt(dCount);
  well.ClearRates();
  old.ClearPeriods();
  int nPeriods = 0;
  for (int i = 1; i <= std::min(std::max(n, 1), kMaxRatePairs); ++i) {
    double t = 0.0, Q = 0.0;
    if (!m_f.ReadValues(t)) return false;
    const int nStatus = m_f.ReadNumber(Q, true);
    if (nStatus == kNumBad) return false;
    well.AddRatePeriod(t, Q, i);
    old.SetPeriod(t, Q, i);
    nPeriods = i;
    if (nStatus == kNumEnd) break;
  }
  // The periods stored, not the count the file announced: a count above them would
  // send every later pass over the record past its series.
  old.m_nCount = nPeriods;
  return true;
}

bool DosReader::ObservationData() {
  CWell& well = Observation();
  COWObject& old = OldObservation();
  if (!WellName(well, old.m_strName)) return false;
  double x = 0, y = 0, dCode = 0;
  if (!m_f.ReadValues(x, y, dCode)) return false;
  well.SetPosition(x, y);
  old.m_dX = x;
  old.m_dY = y;
  // The file's codes 0, 1, 2: fully penetrating, piezometer point, partial screen.
  switch (ToInt(dCode)) {
    case 0:
      well.m_nPenetration = old.m_nPenetration = kFullPenetration;
      break;
    case 1: {
      double d = 0.0;
      if (!m_f.ReadValues(d)) return false;
      well.m_nPenetration = old.m_nPenetration = kPiezometer;
      well.m_dPiezometerDepth = old.m_dPiezometerDepth = d;
      break;
    }
    case 2: {
      double top = 0.0, bottom = 0.0;
      if (!m_f.ReadValues(top, bottom)) return false;
      well.m_nPenetration = old.m_nPenetration = kPartialPenetration;
      well.m_dScreenTop = old.m_dScreenTop = top;
      well.m_dScreenBottom = old.m_dScreenBottom = bottom;
      break;
    }
    default:
      m_f.Fail("Unknown penetration code " + std::to_string(ToInt(dCode)) + ".");
      return false;
  }
  return TimeSeries(true);
}

bool DosReader::MoreWells() {
  double dCount = 0.0;
  if (!m_f.ReadValues(dCount)) return false;
  const int m = ToInt(dCount);
  for (int i = 0; i < m; ++i) {
    double Q = 0.0, r = 0.0;
    if (!m_f.ReadValues(Q, r)) return false;
    CWell& well = AddPumpingWell();
    well.AddRatePeriod(0.0, Q, 1);
    well.SetPosition(r, 0.0);
    OldPumping().SetPeriod(0.0, Q, 1);
    OldPumping().m_dX = r;
  }
  return true;
}

// The codes a "units" record would give for the format's own units: minutes, feet, consistent.
constexpr int kDosDefaultTimeCode = 1;
constexpr int kDosDefaultLengthCode = 0;
constexpr int kDosDefaultRateCode = 0;

bool DosReader::Units() {
  double dTime = 0, dLength = 0, dRate = 0;
  if (!m_f.ReadValues(dTime, dLength, dRate)) return false;
  SetUnitCodes(To16(dTime), To16(dLength), To16(dRate));
  return true;
}

void DosReader::SetUnitCodes(int nTime, int nLength, int nRate) {
  static const char* const kTimes[] = {"sec", "min", "day"};
  static const char* const kLengths[] = {"ft", "m", "cm"};
  const bool bTime = nTime >= 0 && nTime <= 2, bLength = nLength >= 0 && nLength <= 2;
  CVeldDoc& d = m_doc;
  d.m_nTimeCode = nTime + 1;
  d.m_nLengthCode = nLength + 1;
  d.m_strTimeUnits = bTime ? kTimes[nTime] : "min";
  d.m_strLengthUnits = bLength ? kLengths[nLength] : "ft";
  d.m_strKTimeUnits = d.m_strTimeUnits;
  d.m_strKLengthUnits = d.m_strLengthUnits;
  d.m_strHyKUnits = d.m_strLengthUnits + "/" + d.m_strTimeUnits;
  d.m_nRateCode = nRate;
  if (nRate == 0) {
    d.m_strRateUnits = "consistent";
    d.m_dRateFactor = 1.0;
    d.m_strRateUnitText = "cu. " + d.m_strLengthUnits + "/" + d.m_strTimeUnits;
    d.m_strRateVolumeUnits = d.m_strLengthUnits;
    d.m_strRateTimeUnits = d.m_strTimeUnits;
  } else if (nRate >= 1 && nRate <= 12) {
    const RateUnit& u = kRateUnits[nRate - 1];
    d.m_strRateUnits = d.m_strRateUnitText = u.pUnit;
    d.m_strRateVolumeUnits = u.pVolume;
    d.m_strRateTimeUnits = u.pTime;
  }
  d.ComputeUnitFactors();
}

bool DosReader::Slug(int nLevel) {
  // 1: H0, r(c), r(w); 2: b, L, D; 3: both and a series; 4: n(e) before it; 5: Kz/Kr after n(e).
  CVeldDoc& d = m_doc;
  // The slug-test well is the first of all wells; it is the observation well of the test.
  d.m_observationWells.front() = d.m_wells.front().get();
  CWell& well = Observation();
  d.m_nTestType = kTestSlug;
  if (nLevel != 2) {
    double h0 = 0, rc = 0, rw = 0;
    if (!m_f.ReadValues(h0, rc, rw)) return false;
    well.SetInitialDisplacement(h0);
    well.m_dCasingRadius = rc;
    well.m_dWellRadius = rw;
    d.m_dSlugH0 = h0;
    d.m_dSlugCasingRadius = rc;
    d.m_dSlugWellRadius = rw;
  }
  if (nLevel == 1) return true;
  double b = 0, L = 0, D = 0;
  if (!m_f.ReadValues(b, L, D)) return false;
  d.m_dThickness = b;
  well.SetSlugScreen(D - L, D, 0.0);
  d.m_dSlugScreenLength = L;
  d.m_dSlugScreenBottom = D;
  if (nLevel == 2) return true;
  if (nLevel >= 4) {
    double ne = 0.0;
    if (!m_f.ReadValues(ne)) return false;
    well.m_dGravelPackPorosity = ne;
  }
  if (nLevel == 5) {
    double kr = 0.0;
    if (!m_f.ReadValues(kr)) return false;
    d.m_dAnisotropy = kr;
  }
  return TimeSeries(true);
}

bool DosReader::Record(const std::string& kw) {
  CVeldDoc& d = m_doc;
  using TextMember = std::string CVeldDoc::*;
  static const std::pair<const char*, TextMember> kTexts[] = {
      {"compny", &CVeldDoc::m_strCompany},  {"projno", &CVeldDoc::m_strProjNo},
      {"client", &CVeldDoc::m_strClient},   {"locsit", &CVeldDoc::m_strLocation},
      {"tstdat", &CVeldDoc::m_strTestDate}, {"tstwel", &CVeldDoc::m_strTestWell},
      {"obswel", &CVeldDoc::m_strObsWell},
  };
  for (const auto& [pKey, pMember] : kTexts)
    if (kw == pKey) return Text(d.*pMember);

  double a = 0, b = 0, c = 0, e = 0, f = 0, g = 0;
  if (kw == "pwrate") {
    if (!m_f.ReadValues(a)) return false;
    Pumping().ClearRates();
    Pumping().AddRatePeriod(0.0, a, 1);
    OldPumping().SetPeriod(0.0, a, 1);
    return true;
  }
  if (kw == "radius") {
    if (!m_f.ReadValues(a)) return false;
    Observation().SetPosition(Pumping().GetX() + a, 0.0);
    OldObservation().m_dX = Pumping().GetX() + a;
    OldObservation().m_dY = 0.0;
    return true;
  }
  const std::pair<const char*, double CVeldDoc::*> kValues[] = {
      {"kratio", &CVeldDoc::m_dAnisotropy},
      {"slabth", &CVeldDoc::m_dSlabThickness},
      {"rspher", &CVeldDoc::m_dSphereDiameter},
  };
  for (const auto& [pKey, pMember] : kValues)
    if (kw == pKey) return m_f.ReadValues(d.*pMember);
  if (kw == "pwdata") return PumpingData();
  if (kw == "owdata") return ObservationData();
  if (kw == "trecov") {
    if (!m_f.ReadValues(a)) return false;
    m_bRecovery = true;
    d.m_nTestType = kTestPumping;
    Pumping().m_dRecoveryStart = a;
    Pumping().AddRatePeriod(a, 0.0, 2);
    Observation().SetPosition(1.0, Observation().GetY());
    OldPumping().m_dRecoveryStart = a;
    OldPumping().SetPeriod(a, 0.0, 2);
    OldPumping().m_nCount = 2;
    OldObservation().m_dX = 1.0;
    return true;
  }
  if (kw == "sthick") {
    d.m_nTestType = kTestPumping;
    return m_f.ReadValues(d.m_dThickness);
  }
  if (kw == "mwells") return MoreWells();
  if (kw == "parpen" || kw == "parpn1" || kw == "parpn2") {
    const bool bScreen = kw == "parpn2";
    if (!m_f.ReadValues(a, b, c, e)) return false;
    if (bScreen && !m_f.ReadValues(f)) return false;
    if (!m_f.ReadValues(g)) return false;
    d.m_dThickness = a;
    d.m_dAnisotropy = g;
    CWell& pw = Pumping();
    pw.m_dScreenTop = OldPumping().m_dScreenTop = b;
    pw.m_dScreenBottom = OldPumping().m_dScreenBottom = c;
    pw.m_nPenetration = OldPumping().m_nPenetration = kPartialPenetration;
    CWell& ow = Observation();
    COWObject& old = OldObservation();
    if (bScreen) {
      ow.m_dScreenTop = old.m_dScreenTop = e;
      ow.m_dScreenBottom = old.m_dScreenBottom = f;
      ow.m_nPenetration = old.m_nPenetration = kPartialPenetration;
    } else {
      ow.m_dPiezometerDepth = old.m_dPiezometerDepth = e;
      ow.m_nPenetration = old.m_nPenetration = kPiezometer;
    }
    return true;
  }
  if (kw.size() == 6 && kw.compare(0, 5, "slugt") == 0 && kw[5] >= '1' && kw[5] <= '5')
    return Slug(kw[5] - '0');
  if (kw == "fract1" || kw == "ldwell") {
    if (!m_f.ReadValues(a, b)) return false;
    Pumping().m_dCasingRadius = OldPumping().m_dCasingRadius = a;
    Pumping().m_dWellRadius = OldPumping().m_dWellRadius = b;
    if (kw == "ldwell") return true;
    d.m_nTestType = kTestPumping;
    return m_f.ReadValues(d.m_dThickness, d.m_dSlabThickness);
  }
  if (kw == "units") return Units();
  if (kw == "tsdata") return TimeSeries(false);
  return true;  // "<end>"
}

bool IsKeyword(const std::string& kw) {
  static const char* const kKeywords[] = {
      "compny", "projno", "client", "locsit", "tstdat", "tstwel", "obswel", "pwrate", "radius", "kratio",
      "slabth", "rspher", "pwdata", "owdata", "trecov", "sthick", "mwells", "parpen", "parpn1", "parpn2",
      "slugt1", "slugt2", "slugt3", "slugt4", "slugt5", "fract1", "ldwell", "units",  "tsdata", "<end>"};
  return std::find_if(std::begin(kKeywords), std::end(kKeywords), [&](const char* p) { return kw == p; }) !=
         std::end(kKeywords);
}

int DosReader::Run(std::string& strError) {
  std::string kw;
  if (!m_f.ReadField(kKeywordSize, kw)) {
    strError = kNoValidKeyword;
    return 0;
  }
  for (;;) {
    for (char& ch : kw) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    StripWhitespace(kw);
    if (!IsKeyword(kw)) {
      // A byte that is no printable character shows as "?": a binary file
      // puts no control characters into the message.
      std::string shown = kw;
      for (char& ch : shown)
        if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7F) ch = '?';
      char buf[32];
      std::snprintf(buf, sizeof buf, "%6s", shown.c_str());
      strError = std::string("invalid keyword--\"") + buf + "\"";
      return 0;
    }
    m_f.m_strKeyword = kw;
    if (!Record(kw)) {
      if (!m_f.m_strError.empty()) strError = m_f.m_strError;
      return 0;
    }
    if (kw == "<end>" || kw == "tsdata") return 1;
    if (!m_f.ReadField(kKeywordSize, kw)) {
      strError = kNoValidKeyword;
      return 0;
    }
  }
}

}  // namespace

int CVeldDoc::ReadDosDataSet(std::filesystem::path path, std::string& strError) {
  UserFileLimits limits;
  limits.nMaxBytes = kMaxDosDataSetBytes;
  limits.pszKind = "data set";
  limits.fnCheckStart = [](std::string_view start) { return DosTextRefusal(start); };
  std::string text;
  if (!ReadUserFile(path, limits, text, &strError)) return 0;
  // A zero byte past the first piece is refused as well: the format is text.
  if (std::string strWhy = DosTextRefusal(text); !strWhy.empty()) {
    strError = PathForMessage(path) + ": " + strWhy;
    return 0;
  }
  return ReadDosDataSetText(std::move(text), strError);
}

int CVeldDoc::ReadDosDataSetText(std::string text, std::string& strError) {
  if (m_pumpingWells.empty()) m_pumpingWells.push_back(AddNewWell());
  if (m_observationWells.empty()) m_observationWells.push_back(AddNewWell());
  if (m_oldPumpingWells.empty()) m_oldPumpingWells.push_back(CPWObject::CreateObject(&m_ui));
  if (m_oldObservationWells.empty()) m_oldObservationWells.push_back(COWObject::CreateObject(&m_ui));

  DosFile file(std::move(text));
  DosReader reader(*this, file);
  reader.m_nPumpingRecord = static_cast<int>(m_oldPumpingWells.size()) - 1;
  // A data set without a "units" record is in the units the format starts from (minutes,
  // feet, consistent rates), not in whatever units new data sets were last given.
  reader.SetUnitCodes(kDosDefaultTimeCode, kDosDefaultLengthCode, kDosDefaultRateCode);
  std::string strTitle;
  file.ReadLine(kTitleChars, strTitle);
  m_strTitle = strTitle;
  m_nTestType = kTestPumping;
  if (!reader.Run(strError)) {
    m_nTestType = kTestNone;
    return 0;
  }

  if (m_nTestType == kTestPumping) {
    for (const auto& p : m_oldPumpingWells) p->UpdateRanges();
    for (CWell* p : m_pumpingWells) p->ComputeRateRange();
    ComputePumpingWellRange();
  }
  m_oldObservationWells.front()->UpdateRanges();
  CheckErrors();
  if (!IsDataValid()) return 0;

  for (int t : {1, 2, 6, 7, 8, 9, 10, 11})
    if (m_nTestType == kTestPumping || (t != 2 && t != 6)) AutoScaleAxes(t);
  if (reader.m_bRecovery && !m_pumpingWells.empty() && !m_observationWells.empty()) {
    CWell& ow = *m_observationWells.front();
    const double tr = m_pumpingWells.front()->m_dRecoveryStart;
    for (int i = 1; i <= ow.GetObsCount(); ++i) ow.m_dTimes[i] += tr;
    ow.ComputeObsRange();
    COWObject& old = *m_oldObservationWells.front();
    const double trOld = m_oldPumpingWells.back()->m_dRecoveryStart;
    for (int i = 1; i <= old.m_nCount; ++i) old.m_times[i] += trOld;
    old.UpdateRanges();
    // The recovery duration and the pumping and recovery counts follow the shifted times.
    CheckErrors();
    m_ui.Message("Check distance to obs. well!");
  }
  return 1;
}

}  // namespace veld

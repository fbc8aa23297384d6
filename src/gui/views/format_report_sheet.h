#pragma once
// View > Format on a text page: the "Format Report" sheet over a CReportFormat
// record (the report font and colour, the four Report sections, the header and
// footer of printed text pages). Apply sends the edited record to the view (0x506),
// Revert the record as it came in, the font included.

#include <array>

#include "gui/framework/my_property_page.h"
#include "gui/framework/my_property_sheet.h"
#include "model/display_formats.h"

class QCheckBox;
class QLineEdit;

namespace veld {

class CFormatReportTextPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CFormatReportTextPage(const FrameworkEnv& env, CReportFormat& format, QWidget* pParent = nullptr);
  QCheckBox* ShowCheck(int i) const { return m_show[static_cast<std::size_t>(i)]; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  CReportFormat& m_f;
  std::array<QCheckBox*, 4> m_show{};
};

class CFormatReportHeaderPage : public CMyPropertyPage {
  Q_OBJECT
public:
  CFormatReportHeaderPage(const FrameworkEnv& env, CReportFormat& format, QWidget* pParent = nullptr);
  QLineEdit* Edit(int i) const { return m_edits[static_cast<std::size_t>(i)]; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  CReportFormat& m_f;
  std::array<QLineEdit*, 4> m_edits{};  // header left, right, footer left, right
};

class CFormatReportSheet : public CMyPropertySheet {
  Q_OBJECT
public:
  CFormatReportSheet(const FrameworkEnv& env, QWidget* pParent = nullptr);
  void SetFormat(const CReportFormat& format);
  void GetFormat(CReportFormat& format) const { format = m_format; }
  bool ApplyChanges() override;
  bool RevertChanges() override;
  CFormatReportTextPage& TextPage() { return m_text; }
  CFormatReportHeaderPage& HeaderPage() { return m_header; }

private:
  CReportFormat m_format;
  CReportFormat m_original;
  CFormatReportTextPage m_text;
  CFormatReportHeaderPage m_header;
};

}  // namespace veld

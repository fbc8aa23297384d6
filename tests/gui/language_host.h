#pragma once
// A view host that only keeps the report language, for tests of the text pages and
// of the sheets that pass the language through.

#include "gui/views/veld_view.h"

class CLanguageHost : public veld::IVeldViewHost {
public:
  void ClearPlotTypeCombo() override {}
  void AddPlotTypeComboItem(const QString&) override {}
  void SelectPlotTypeComboItem(const QString&) override {}
  void SetMessageText(const QString&) override {}
  bool GetTracking() const override { return false; }
  void SetTracking(bool) override {}
  int GetReportLanguage() const override { return m_nLanguage; }
  void SetReportLanguage(int nLanguage) override { m_nLanguage = nLanguage; }
  int m_nLanguage = 0;
};

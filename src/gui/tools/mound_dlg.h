#pragma once
// Tools > Mounding: the recharge-mound calculators of a circular and of a rectangular
// recharge area, twins that differ in the size of the area (radius, or two side lengths).
// Each edits the document's mound inputs and its own copy of the mound boundaries, writes
// a report of the rise at the centre over time, and has the data-set view make a contour
// grid of the mound.

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/framework/my_dialog.h"
#include "model/mound_contour_record.h"

class QLabel;
class QPushButton;

namespace veld {

class CAQBoundary;
class CNumberEdit;
class CSolutionBase;
struct MoundDialogRequest;

class CMoundDlg : public CMyDialog {
  Q_OBJECT
public:
  ~CMoundDlg() override;
  // Values and boundaries from the request; t starts at 1.
  void SetInputs(const MoundDialogRequest& rq);
  // Every value but t, and the boundaries with their switch, tolerance and limit, into the request.
  void GetInputs(MoundDialogRequest& rq) const;

  bool OnInitDialog() override;
  // The aquifer data sheet on the dialog's own boundaries; OK takes them back.
  void OnBoundaries();
  // The contour grid of the mound by the active data-set view, the dialog hidden meanwhile.
  void OnContour();
  // Asks for a file, writes the report of the rise at the centre and offers to open it.
  void OnReport();

  bool IsRectangular() const { return m_bRectangular; }

  std::string m_strLengthUnits;
  std::string m_strTimeUnits;
  std::vector<std::unique_ptr<CAQBoundary>> m_boundaries;  // A-B, B-C, C-D, D-A, owned copies
  CSolutionBase* m_pSolution = nullptr;                    // the document's current (mound) solution
  // The values of the fields with the boundaries' switch, tolerance and reflection limit
  // (the boundaries themselves are m_boundaries); t starts at 1.
  MoundContourRecord m_inputs;
  // The request of the Contour button: the values, R or l and a, and the boundaries.
  MoundContourRecord m_contour;

  // Where the contour record goes: the circular or rectangular grid of the active view.
  std::function<void(const CMoundDlg&, const MoundContourRecord&)> fnContour;
  // Opens a written report; tests replace it.
  std::function<bool(const QString&)> fnOpenFile;

protected:
  CMoundDlg(const FrameworkEnv& env, bool bRectangular, QWidget* pParent);
  void DoDataExchange(CDataExchange& dx) override;

private:
  // The contour record of the dialog's values.
  void FillContourRecord();

  bool m_bRectangular;
  struct Field {
    CNumberEdit* pEdit = nullptr;  // null for the size the dialog does not have
    QLabel* pUnits = nullptr;      // null for a value without unit
    int nUnitKind = 0;
    QString strTip;
  };
  Field m_K, m_Sy, m_H0, m_W, m_X, m_Y, m_R, m_L, m_A, m_T0, m_T;
};

class CCircularMoundDlg : public CMoundDlg {
  Q_OBJECT
public:
  explicit CCircularMoundDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);
};

class CMoundRectDlg : public CMoundDlg {
  Q_OBJECT
public:
  explicit CMoundRectDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);
};

// Runs the dialog of the request's kind; true after OK, with the inputs in the request.
bool RunMoundDialog(const FrameworkEnv& env, MoundDialogRequest& rq,
                    const std::function<void(const CMoundDlg&, const MoundContourRecord&)>& fnContour,
                    QWidget* pParent);

}  // namespace veld

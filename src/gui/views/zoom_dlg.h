#pragma once
// View > Zoom: the factor that scales the side of the screen plot.

#include "gui/framework/my_dialog.h"

namespace veld {

class CNumberEdit;

// The range the Zoom Factor field accepts.
inline constexpr double kMinZoom = 0.5;
inline constexpr double kMaxZoom = 5.0;

class CZoomDlg : public CMyDialog {
  Q_OBJECT
public:
  explicit CZoomDlg(const FrameworkEnv& env, QWidget* pParent = nullptr);
  double m_dZoom = 1.0;
  CNumberEdit* ZoomEdit() const { return m_pZoom; }

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  CNumberEdit* m_pZoom;
};

}  // namespace veld

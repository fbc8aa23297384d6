# The headers the precompiled headers hold: system headers only, so that editing a
# project header never rebuilds a whole library. Which TU includes what stays in the
# sources; these lists only decide what is parsed once per target.
set(VELD_PCH_STD
  <algorithm> <array> <cmath> <complex> <cstdio> <cstring> <functional> <limits> <map>
  <memory> <numbers> <span> <string> <string_view> <utility> <vector>)

# The Qt Widgets headers most dialogs, views and GUI tests include.
set(VELD_PCH_QT
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QDir> <QFileInfo>
  <QFontMetrics> <QFormLayout> <QGridLayout> <QGroupBox> <QHBoxLayout> <QKeyEvent> <QLabel>
  <QLineEdit> <QListWidget> <QPainter> <QPushButton> <QRadioButton> <QString> <QStyle>
  <QToolButton> <QVBoxLayout> <QWidget>)

# GoogleTest and the extra standard headers the core tests share.
set(VELD_PCH_GTEST <gtest/gtest.h> <filesystem> <fstream>)

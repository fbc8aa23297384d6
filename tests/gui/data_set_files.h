#pragma once
// Writes a data set the way the program saves one; the tests then open it as a user would.

#include <QString>

#include "model/veld_doc.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

inline QString WriteDataSet(const QString& strDir, const QString& strName,
                            int nTestType = veld::kTestPumping) {
  veld::CRecordingUi ui;
  veld::CMemoryProfile profile;
  veld::CVeldDoc doc(ui, profile);
  doc.m_nTestType = nTestType;
  const QString strPath = strDir + QLatin1Char('/') + strName;
  if (!doc.OnSaveDocument(strPath.toStdString())) return QString();
  return strPath;
}

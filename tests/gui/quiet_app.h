#pragma once
// The program over a recording UI and a profile in memory, started without the tip
// of the day, so that a test sees only the windows it opens.

#include <QString>

#include "gui/app/tip_dlg.h"
#include "gui/app/veld_app.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

struct QuietApp {
  veld::CRecordingUi ui;
  veld::CMemoryProfile profile;
  veld::CVeldApp app{ui, profile};
  // Settings written to the profile before Start are the ones the program reads.
  bool Start(const QString& strDataSet = QString()) {
    profile.WriteProfileInt(veld::kTipSection, "StartUp", 1);
    return app.InitInstance(strDataSet);
  }
};

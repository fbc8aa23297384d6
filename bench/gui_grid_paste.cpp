// Pasting 65535 rows of three numbers (time, displacement, weight; TAB-separated,
// CR LF line ends) into a new grid page of three real columns shown offscreen: the
// whole paste (split, limit check, rows appended, first pasted row made current), the
// split of the text alone, and reading the pasted rows back as numbers (the store).
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_gui_grid_paste

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "gui/framework/grid_cell_edit.h"
#include "gui/framework/my_grid_page.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"

using namespace veld;

namespace {

constexpr int kRows = 65535;

QString PasteText() {
  QString str;
  for (int i = 1; i <= kRows; ++i) str += QString::asprintf("%g\t%g\t1\r\n", 0.01 * i, 0.5 + 1e-5 * i);
  return str;
}

struct CPasteFixture {
  CPasteFixture() {
    page = std::make_unique<CMyGridPage>(env);
    page->SetHeaderFormat(QStringLiteral("Obs. No.|Time (min)|Displacement (ft)|Weight"));
    for (int c = 0; c < 3; ++c) page->SetColumnType(c, kGridReal);
    page->resize(600, 400);
    page->OnInitDialog();
    page->show();
    QApplication::processEvents();
  }
  CRecordingUi ui;
  CMemoryProfile profile;
  FrameworkEnv env{profile, ui, {}, {}};
  std::unique_ptr<CMyGridPage> page;
};

void BM_Paste65535Rows(benchmark::State& state) {
  const QString str = PasteText();
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<CPasteFixture>();
    state.ResumeTiming();
    if (!f->page->PasteText(str)) state.SkipWithError("paste refused");
    QApplication::processEvents();  // the repaint that follows
    state.PauseTiming();
    if (f->page->GetDataRows() != kRows + 1) state.SkipWithError("rows missing");
    f.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = kRows;
}
BENCHMARK(BM_Paste65535Rows)->Unit(benchmark::kMillisecond);

void BM_SplitPasteText(benchmark::State& state) {
  const QString str = PasteText();
  for (auto _ : state) benchmark::DoNotOptimize(CMyGridPage::SplitPasteText(str, 3));
}
BENCHMARK(BM_SplitPasteText)->Unit(benchmark::kMillisecond);

void BM_ReadBack65535Rows(benchmark::State& state) {
  CPasteFixture f;
  f.page->PasteText(PasteText());
  for (auto _ : state) {
    GridRows rows;
    if (!f.page->ReadRows(rows) || rows.size() != kRows) state.SkipWithError("rows not read");
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_ReadBack65535Rows)->Unit(benchmark::kMillisecond);

}  // namespace

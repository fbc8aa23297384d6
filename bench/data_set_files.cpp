// Reading and writing a user's files: a data set of 1e4 and 1e5 observations (two
// observation wells) laid down in memory as the .vdr writer does (Serialize) and
// saved to a file (OnSaveDocument, which flushes it to the disk); a text file of
// 16 and 64 MB read as the import and the logger files read it (ReadUserFile). The
// counter "per_observation" is the time per observation, "bytes_per_second" the
// reading rate.
//
//   build/bench/bench_data_set_files

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "model/veld_doc.h"
#include "platform/archive.h"
#include "platform/profile.h"
#include "platform/recording_ui.h"
#include "platform/user_file.h"

using namespace veld;

namespace {

// Observations are split evenly by integer division, so use counts divisible by this: the
// per_observation counters divide by the requested total, not by the number stored.
constexpr int kObsWells = 2;

struct CSaveDataSet {
  explicit CSaveDataSet(int nObservations) {
    doc.m_nTestType = kTestPumping;
    // The index is taken before the push, so the pumping well gets 0 and the observation wells 1
    // and 2. The well is held by pointer, so a returned reference stays good when m_wells grows.
    auto add = [&](double x) -> CWell& {
      auto p = std::make_unique<CWell>(&ui, &profile);
      p->SetPosition(x, 0.0);
      p->SetIndex(static_cast<int>(doc.m_wells.size()));
      doc.m_wells.push_back(std::move(p));
      return *doc.m_wells.back();
    };
    CWell& pw = add(0.0);
    pw.AddRatePeriod(0.0, 500.0, 1);
    pw.ComputeRateRange();
    const int nPerWell = nObservations / kObsWells;
    for (int w = 0; w < kObsWells; ++w) {
      CWell& ow = add(50.0 * (w + 1));
      ow.ReserveObservations(nPerWell);
      // Observations are numbered from 1. With 1e4 in total each well takes 5000: the first
      // argument runs from 0.01 to 50 and the second from 1.00001 to 1.05, so the values differ
      // from row to row.
      for (int i = 1; i <= nPerWell; ++i) ow.SetObservation(0.01 * i, 1.0 + 1e-5 * i, 1.0, i);
      ow.ComputeObsRange();
    }
    doc.CheckErrors();
  }
  // ui and profile must stay declared ahead of doc: doc is built from them and the wells get their
  // addresses, and members are destroyed in reverse order.
  CRecordingUi ui;
  CMemoryProfile profile;
  CVeldDoc doc{ui, profile};
};

void BM_SerializeDataSet(benchmark::State& state) {
  CSaveDataSet ds(static_cast<int>(state.range(0)));
  std::size_t nBytes = 0;
  for (auto _ : state) {
    // A new archive each iteration keeps the buffer from accumulating, so nBytes is the size of
    // one data set.
    CArchive ar;
    ds.doc.Serialize(ar);
    nBytes = ar.GetBuffer().size();
    benchmark::DoNotOptimize(nBytes);
  }
  state.counters["bytes"] = static_cast<double>(nBytes);
  // A rate inverted is seconds per item: 10 iterations of 10000 observations in 0.5 s give 5 us.
  state.counters["per_observation"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SerializeDataSet)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SaveDataSet(benchmark::State& state) {
  CSaveDataSet ds(static_cast<int>(state.range(0)));
  // The process id keeps simultaneous runs from sharing a file. Iterations after the first save
  // over the existing one.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("bench_save_" + std::to_string(::getpid()) + ".vdr");
  for (auto _ : state)
    if (!ds.doc.OnSaveDocument(path)) state.SkipWithError("the save failed");
  std::filesystem::remove(path);
  state.counters["per_observation"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SaveDataSet)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadUserFile(benchmark::State& state) {
  // The argument is in MiB: 16 becomes 16777216 bytes.
  const auto nBytes = static_cast<std::size_t>(state.range(0)) << 20;
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("bench_read_" + std::to_string(::getpid()) + ".txt");
  {
    // The enclosing block closes the stream, and so flushes it, before the first read. Binary mode
    // keeps the CR LF pairs as written.
    std::ofstream file(path, std::ios::binary);
    const std::string strLine = "12/14/2026 10:15:30.5, 123.456, 7.891\r\n";
    // Only whole 39-byte lines are written, so the file can pass nBytes by up to 38 bytes, which
    // the reading rate leaves out.
    for (std::size_t n = 0; n < nBytes; n += strLine.size()) file << strLine;
  }
  UserFileLimits limits;
  // 1 TiB, far above the 64 MiB file, so that the size limit does not stop the read.
  limits.nMaxBytes = std::uint64_t{1} << 40;
  std::string bytes;
  for (auto _ : state) {
    if (!ReadUserFile(path, limits, bytes)) state.SkipWithError("the read failed");
    benchmark::DoNotOptimize(bytes.data());
    // Each read starts from an empty string; the clearing is inside the timed loop.
    bytes = std::string();
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * nBytes));
}
BENCHMARK(BM_ReadUserFile)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

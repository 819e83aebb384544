// Throughput of the hot foundation paths: short formatted strings (stack buffer, no allocation), byte and
// bit appends to a buffer, CRC-32 and the serialisation stream's memory writer.
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "OmbLib/DataSync.h"

#include <benchmark/benchmark.h>

static void BM_StrFormatShort(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Fayn::StrFormat("Score %d of %s", i++, "level"));
}
BENCHMARK(BM_StrFormatShort);

static void BM_StrFormatWideShort(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Fayn::StrFormat(L"Score %d of %s", i++, L"level"));
}
BENCHMARK(BM_StrFormatWideShort);

static void BM_BufferWriteBytes(benchmark::State& state) {
  for (auto _ : state) {
    Fayn::Buffer aBuffer;
    for (int i = 0; i < state.range(0); i++) aBuffer.WriteByte(static_cast<uint8_t>(i));
    benchmark::DoNotOptimize(aBuffer.GetDataPtr());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BufferWriteBytes)->Arg(4096);

static void BM_BufferWriteBits(benchmark::State& state) {
  for (auto _ : state) {
    Fayn::Buffer aBuffer;
    for (int i = 0; i < state.range(0); i++) aBuffer.WriteNumBits(i, 5);
    benchmark::DoNotOptimize(aBuffer.GetDataPtr());
  }
}
BENCHMARK(BM_BufferWriteBits)->Arg(4096);

static void BM_BufferCRC32(benchmark::State& state) {
  Fayn::Buffer aBuffer;
  for (int i = 0; i < state.range(0); i++) aBuffer.WriteByte(static_cast<uint8_t>(i * 7));
  for (auto _ : state) benchmark::DoNotOptimize(aBuffer.GetCRC32(0xFFFFFFFF));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BufferCRC32)->Arg(65536);

static void BM_DataSyncWriteLongs(benchmark::State& state) {
  for (auto _ : state) {
    Fayn::DataSync aSync;
    aSync.StartWriteMemory();
    for (int i = 0; i < state.range(0); i++) aSync.SyncLong(i);
    benchmark::DoNotOptimize(aSync.GetWriter()->GetDataPtr());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_DataSyncWriteLongs)->Arg(16384);

// The reader measured against its floor: a whole reminder file through ReadReminder against
// memchr over the same bytes, and month and day lines through the number reader against
// std::from_chars over the same text. Both sides read the file from the page cache through
// reads of the size the run time uses for a disk file (the floors' streams are unbuffered,
// so each fread is one read of the whole buffer).
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

#include "shared/reminder_file.h"
#include "shared/runtime.h"
#include "testing/temp_drive.h"

namespace {

constexpr int kRecords = 100000;

std::string Reminders() {
  std::string text;
  for (int i = 0; i < kRecords; ++i) {
    text += "task " + std::to_string(1000000 + i) + "\r\n" + std::to_string(i % 12 + 1) +
            "\r\n" + std::to_string(i % 28 + 1) + "\r\n";
  }
  return text;
}

std::string Numbers() {
  std::string text;
  for (int i = 0; i < kRecords; ++i) text += std::to_string(i % 31 + 1) + "\r\n";
  text += std::to_string(-12345) + "\r\n" + "$1F\r\n";
  return text;
}

struct Fixture {
  TempDrive drive;
  std::string reminders = Reminders();
  std::string numbers = Numbers();
  Fixture() {
    drive.Put("data.dat", reminders);
    drive.Put("numbers.txt", numbers);
  }
};

std::FILE* OpenUnbuffered(const std::string& path) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in != nullptr) std::setvbuf(in, nullptr, _IONBF, 0);
  return in;
}

Fixture& Files() {
  static Fixture files;
  return files;
}

void BM_ScanReminderFile(benchmark::State& state) {
  Fixture& files = Files();
  rt::TextFile file;
  ReminderRecord record;
  int64_t records = 0;
  for (auto _ : state) {
    rt::BindName(file, "data.dat");
    rt::OpenForReading(file);
    while (ReadReminder(file, &record)) ++records;
    rt::Close(file);
    rt::IOCheck();
  }
  if (records != kRecords * int64_t(state.iterations())) state.SkipWithError("records lost");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(files.reminders.size()));
}
BENCHMARK(BM_ScanReminderFile);

// Line ends found with memchr in reads of the same size: what a scan cannot beat.
void BM_MemchrFloor(benchmark::State& state) {
  Fixture& files = Files();
  static char buffer[64 * 1024];
  std::string path = files.drive.Path("data.dat");
  int64_t lines = 0;
  for (auto _ : state) {
    std::FILE* in = OpenUnbuffered(path);
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
      const char* at = buffer;
      const char* end = buffer + got;
      while ((at = static_cast<const char*>(memchr(at, '\r', size_t(end - at)))) != nullptr) {
        ++lines;
        ++at;
      }
    }
    std::fclose(in);
  }
  benchmark::DoNotOptimize(lines);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(files.reminders.size()));
}
BENCHMARK(BM_MemchrFloor);

void BM_ReadNumber(benchmark::State& state) {
  Fixture& files = Files();
  rt::TextFile file;
  int64_t sum = 0;
  for (auto _ : state) {
    rt::BindName(file, "numbers.txt");
    rt::OpenForReading(file);
    for (int i = 0; i < kRecords + 2; ++i) {
      sum += rt::ReadInteger(file);
      rt::SkipToNextLine(file);
    }
    rt::Close(file);
    rt::IOCheck();
  }
  benchmark::DoNotOptimize(sum);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(files.numbers.size()));
}
BENCHMARK(BM_ReadNumber);

// The same numbers converted by std::from_chars from the same reads, the line ends found
// by memchr: the floor of the number reader (it skips no blanks and knows no hexadecimal).
void BM_FromCharsFloor(benchmark::State& state) {
  Fixture& files = Files();
  static char buffer[64 * 1024];
  std::string path = files.drive.Path("numbers.txt");
  int64_t sum = 0;
  for (auto _ : state) {
    std::FILE* in = OpenUnbuffered(path);
    size_t got;
    size_t kept = 0;
    while ((got = std::fread(buffer + kept, 1, sizeof buffer - kept, in)) > 0) {
      const char* at = buffer;
      const char* end = buffer + kept + got;
      for (;;) {
        const char* cr = static_cast<const char*>(memchr(at, '\r', size_t(end - at)));
        if (!cr) break;
        int32_t value = 0;
        std::from_chars(at, cr, value);
        sum += value;
        at = cr + 2;
        if (at > end) at = end;
      }
      kept = size_t(end - at);
      memmove(buffer, at, kept);
    }
    std::fclose(in);
  }
  benchmark::DoNotOptimize(sum);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(files.numbers.size()));
}
BENCHMARK(BM_FromCharsFloor);

}  // namespace

BENCHMARK_MAIN();

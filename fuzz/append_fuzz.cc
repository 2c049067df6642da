// Adding a reminder to any reminder file on a disk that fails: one operation (open, read,
// write, seek, truncate, fsync or close) failing at its n-th call, once or several times
// in a row, with any host error, or the disk filling after any number of bytes. Checked
// against a model of the append: a success leaves the file cut at the first Ctrl-Z among
// its last 128 bytes (not cut when reading them failed) followed by the record; a
// failure reports the DOS number of the host error and leaves the file byte for byte as
// it was, or, when putting it back failed too, says so on standard error.
//
// Input: fault operation, call, error, times; the disk's room (bit 7 set: it fills);
// message length; month and day (16 bits each); the message; then the file's bytes.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/dos/dos.h"
#include "shared/reminder_file.h"
#include "shared/runtime.h"
#include "shared/runtime_internal.h"
#include "testing/fake_disk.h"

namespace {

using Op = FakeDisk::Op;

// Host errors and the DOS numbers they stand for.
constexpr struct {
  int host, dos;
} kErrors[] = {{ENOENT, 2},  {ENOTDIR, 3}, {EMFILE, 4},  {EACCES, 5},    {EISDIR, 5},
               {ENOSPC, 101}, {EFBIG, 101}, {EDQUOT, 101}, {EROFS, 150},   {ENXIO, 152},
               {ENODEV, 152}, {EIO, 162},   {EOVERFLOW, 162}, {EPERM, 5}, {ENOMEDIUM, 152},
               {ENFILE, 4}};
constexpr Op kOps[] = {Op::kOpen, Op::kRead, Op::kWrite, Op::kSeek, Op::kTruncate, Op::kSync, Op::kClose};

void Fail(const char* what, const std::string& got, const std::string& want) {
  fprintf(stderr, "append: %s\n  file %zu bytes, model %zu bytes\n", what, got.size(), want.size());
  abort();
}

// The file cut at the first Ctrl-Z among its last 128 bytes.
std::string Cut(const std::string& before) {
  size_t from = before.size() > 128 ? before.size() - 128 : 0;
  size_t mark = before.find('\x1a', from);
  return mark == std::string::npos ? before : before.substr(0, mark);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  const bool fault = data[0] & 8;
  const Op op = kOps[(data[0] & 7) % 7];
  const int nth = 1 + data[1] % 8;
  const auto& error = kErrors[data[2] % 16];
  const int times = 1 + data[3] % 4;
  const bool fills = data[4] & 0x80;
  const size_t room = static_cast<size_t>(data[4] & 0x7F) * 3;
  const size_t length = data[5];
  const int16_t month = static_cast<int16_t>(data[6] | data[7] << 8);
  const int16_t day = static_cast<int16_t>(data[8] | (size > 9 ? data[9] : 0) << 8);
  size_t at = 10;
  if (at > size) at = size;
  const size_t message_end = at + length < size ? at + length : size;
  const std::string message(reinterpret_cast<const char*>(data + at), message_end - at);
  const std::string before(reinterpret_cast<const char*>(data + message_end), size - message_end);

  FakeDisk disk;
  disk.Put("data.dat", before);
  if (fault) disk.FailAt(op, nth, error.host, times);
  if (fills) disk.FillAfter(room, error.host);
  FakeDiskInPlace in_place(&disk);

  rt::TakeIOResult();
  rt::TextFile file;
  rt::BindName(file, kReminderFileName);
  rt::OpenForAppending(file);
  rt::WriteLine(file, message);
  rt::WriteLine(file, static_cast<int32_t>(month));
  rt::WriteLine(file, static_cast<int32_t>(day));
  rt::Close(file);
  const int result = rt::TakeIOResult();
  // The handle a failed close left open, closed as the exit would.
  if (file.mode() != rt::FileMode::kClosed) dos::Close(rt::internal::StateOf(file).handle);

  const std::string after = disk.Get("data.dat");
  const std::string record =
      message + "\r\n" + std::to_string(month) + "\r\n" + std::to_string(day) + "\r\n";
  if (result == 0) {
    // A failing read of the last 128 bytes (or the seek to them) counts as no Ctrl-Z.
    const bool tail_unread = fault && (op == Op::kRead || op == Op::kSeek) && disk.Calls(op) >= nth;
    if (after != Cut(before) + record && !(tail_unread && after == before + record))
      Fail("a successful append left other bytes", after, Cut(before) + record);
    return 0;
  }
  if (result != error.dos) {
    fprintf(stderr, "append: error %d reported for a host error that is DOS %d\n", result, error.dos);
    abort();
  }
  const bool said_not_put_back = disk.StandardError().find("not put back") != std::string::npos;
  if (!said_not_put_back && after != before) Fail("a failed append changed the file", after, before);
  // A single failing call is retried away: the file is put back without a word.
  if (said_not_put_back && times == 1 && !fills) Fail("could not put back after a single fault", after, before);
  return 0;
}

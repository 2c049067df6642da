/*
 * Turns a Driver into the bytes of a driver file and back. Writing appends the parts in order and
 * ends with a checksum over them. Parsing checks the fixed header fields, derives the exact length
 * from the mode count, verifies the checksum and only then reads modes and palette. It fills a
 * local Driver and hands it over at the end, so a rejected image leaves the caller's object alone;
 * the fonts are not copied, so the image must outlive them.
 */
#include "host/graph/driver_file.h"

#include <cstring>

namespace graph {
namespace {

constexpr char kSignature[8] = {'D', 'M', 'G', 'R', 'D', 'R', 'V', 0x1A};
constexpr size_t kHeaderSize = 20;
constexpr size_t kModeSize = 8;
constexpr size_t kFont8x8Size = 256 * 8;
constexpr size_t kFont8x16Size = 256 * 16;

// For three modes this is 20 + 24 + 16 + 2048 + 4096 + 4 = 6208 bytes.
size_t FileSize(size_t modes) {
  return kHeaderSize + modes * kModeSize + 16 + kFont8x8Size + kFont8x16Size + 4;
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

bool ValidMode(const DriverMode& m) {
  return m.width > 0 && m.width <= 1024 && m.height > 0 && m.height <= 768 &&
         (m.colors == 2 || m.colors == 4 || m.colors == 16);
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0 - (crc & 1) is all ones when the bit shifted out is 1 and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

std::vector<uint8_t> WriteDriverFile(const Driver& driver) {
  std::vector<uint8_t> out(kSignature, kSignature + sizeof kSignature);
  Put16(out, kDriverFormatVersion);
  for (size_t i = 0; i < kDriverNameSize; ++i)
    out.push_back(i < driver.name.size() ? static_cast<uint8_t>(driver.name[i]) : 0);
  out.push_back(static_cast<uint8_t>(driver.modes.size()));
  out.push_back(0);
  for (const DriverMode& m : driver.modes) {
    Put16(out, m.width);
    Put16(out, m.height);
    Put16(out, m.colors);
    out.push_back(m.bios_mode);
    out.push_back(0);
  }
  out.insert(out.end(), driver.palette.begin(), driver.palette.end());
  // The font pointers must lead to 2048 and 4096 readable bytes; the null defaults will not do.
  out.insert(out.end(), driver.font8x8, driver.font8x8 + kFont8x8Size);
  out.insert(out.end(), driver.font8x16, driver.font8x16 + kFont8x16Size);
  uint32_t crc = Crc32(out.data(), out.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((crc >> (8 * i)) & 0xFF));
  return out;
}

DriverFileError ParseDriverFile(const uint8_t* image, size_t size, std::string_view name,
                                Driver* out) {
  using E = DriverFileError;
  if (size < kHeaderSize) return E::kTooShort;
  if (memcmp(image, kSignature, sizeof kSignature) != 0) return E::kSignature;
  if (Get16(image + 8) != kDriverFormatVersion) return E::kVersion;
  if (name.empty() || name.size() > kDriverNameSize) return E::kName;
  const uint8_t* stored = image + 10;
  // The padding is compared too: "EGAVG" fails against a stored "EGAVGA" because a zero is wanted
  // where the sixth letter stands.
  for (size_t i = 0; i < kDriverNameSize; ++i) {
    const uint8_t want = i < name.size() ? static_cast<uint8_t>(name[i]) : 0;
    if (stored[i] != want) return E::kName;
  }
  const size_t count = image[18];
  if (count < 1 || count > kMaxDriverModes || image[19] != 0) return E::kModeCount;
  // The reads below rely on this exact match to stay inside the image.
  if (size != FileSize(count)) return E::kLength;
  if (Crc32(image, size - 4) != Get32(image + size - 4)) return E::kChecksum;

  Driver d;
  d.name = std::string(name);
  const uint8_t* p = image + kHeaderSize;
  for (size_t i = 0; i < count; ++i, p += kModeSize) {
    const DriverMode m{Get16(p), Get16(p + 2), Get16(p + 4), p[6]};
    // The checksum already matched, so a failure here means bad values were written, not that
    // bytes changed later.
    if (!ValidMode(m) || p[7] != 0) return E::kMode;
    d.modes.push_back(m);
  }
  for (size_t i = 0; i < 16; ++i) {
    if (p[i] > 63) return E::kPalette;
    d.palette[i] = p[i];
  }
  p += 16;
  d.font8x8 = p;
  d.font8x16 = p + kFont8x8Size;
  *out = std::move(d);
  return E::kNone;
}

}  // namespace graph

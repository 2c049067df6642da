// Writes 8-bit RGB pictures as PNG files.
#ifndef HOST_PNG_WRITER_H_
#define HOST_PNG_WRITER_H_

#include <cstdint>
#include <string>
#include <vector>

namespace png {

// rgb holds width * height pixels of 3 bytes, row by row. False when the file cannot be
// written.
bool WriteRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace png

#endif  // HOST_PNG_WRITER_H_

// The number syntax: a signed 32-bit integer from a token, as the run time reads it from a
// text file, text in memory or the keyboard (text_read).
#ifndef SHARED_NUMBER_READER_H_
#define SHARED_NUMBER_READER_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shared/run_errors.h"

namespace rt {

constexpr uint8_t kCtrlZ = 26;
constexpr size_t kTokenMax = 32;  // only the first 32 characters of a token are converted

// Converts a whole token: optional sign, then decimal digits up to 2^31 - 1, or "$" and
// hexadecimal digits up to 32 bits. False when the token does not match.
bool ParseNumber(std::string_view token, int32_t* result);

}  // namespace rt

#endif  // SHARED_NUMBER_READER_H_

/*
 * Appends a record's three lines to a string, the numbers through std::to_chars.
 */
#include "shared/reminder_file_format.h"

#include <charconv>

void PutRecord(std::string* out, std::string_view message, int16_t month, int16_t day) {
  out->append(message);
  for (int16_t number : {month, day}) {
    // The longest value, -32768, takes six characters.
    char digits[8];
    out->append("\r\n");
    out->append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
  }
  out->append("\r\n");
}

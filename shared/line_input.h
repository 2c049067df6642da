// The console's line input: keys edit a line in the input buffer, whose bytes behind the
// line still hold what earlier lines left there (Ctrl-D and Ctrl-F bring them back).
// Every change is echoed as teletype bytes.
#ifndef SHARED_LINE_INPUT_H_
#define SHARED_LINE_INPUT_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/bios/keys/keyboard.h"

namespace crt {

class LineInput {
 public:
  // The line and its CR LF must fit: at most capacity - 2 characters.
  LineInput(uint8_t* buffer, size_t capacity) : buffer_(buffer), capacity_(capacity) {}

  // A new, empty line.
  void Start() { length_ = 0; }
  // Takes one key and appends its echo. True when Enter ended the line: the buffer then
  // holds the line plus CR LF, Length() bytes in all.
  bool Take(const bios::Key& key, std::string* echo);
  size_t Length() const { return length_; }
  // The line ends here without Enter (input has run out): CR LF added, no echo.
  void Finish();

 private:
  size_t MaxChars() const { return capacity_ - 2; }
  void RemoveLast(std::string* echo);
  bool Recall(std::string* echo);

  uint8_t* buffer_;
  size_t capacity_;
  size_t length_ = 0;
};

}  // namespace crt

#endif  // SHARED_LINE_INPUT_H_

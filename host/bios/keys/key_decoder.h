// Terminal input bytes turned into keys: UTF-8 into code page 437, escape sequences into
// extended keys, DEL into Backspace. Without a terminal (plain input), LF is Enter too.
#ifndef HOST_BIOS_KEYS_KEY_DECODER_H_
#define HOST_BIOS_KEYS_KEY_DECODER_H_

#include <cstdint>
#include <vector>

#include "host/terminal/cp437.h"
#include "host/bios/keys/key.h"

namespace bios {

class KeyDecoder {
 public:
  explicit KeyDecoder(bool plain_input) : plain_(plain_input) {}
  // Feeds one byte; keys it completes are appended.
  void Feed(uint8_t byte, std::vector<Key>* keys);
  // No byte came within the Esc wait: an Esc so far alone is the Esc key.
  void Timeout(std::vector<Key>* keys);
  // Inside an escape sequence: the caller waits only briefly for the next byte.
  bool Waiting() const { return state_ != State::kGround; }
  void Reset();

 private:
  enum class State { kGround, kEscape, kCsi, kSs3 };
  void Ground(uint8_t byte, std::vector<Key>* keys);

  bool plain_;
  State state_ = State::kGround;
  int sequence_length_ = 0;
  bool after_cr_ = false;
  term::Utf8Decoder utf8_;
};

}  // namespace bios

#endif  // HOST_BIOS_KEYS_KEY_DECODER_H_

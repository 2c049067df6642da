/*
 * Turns input bytes into keys with a small state machine that keeps its place between calls, so a
 * sequence or a UTF-8 character may be split over reads. Esc opens a sequence, whose bytes are
 * swallowed and come out as one key without a character. A lone Esc can be told only by time, so
 * the caller must call Timeout when no byte follows while Waiting() is true.
 */
#include "host/bios/keys/key_decoder.h"

namespace bios {
namespace {

constexpr uint8_t kDel = 127;
constexpr int kLongestSequence = 32;  // a longer CSI sequence is garbage and dropped

const Key kExtendedKey = {0, true};

}  // namespace

void KeyDecoder::Reset() {
  state_ = State::kGround;
  sequence_length_ = 0;
  after_cr_ = false;
  utf8_.Reset();
}

void KeyDecoder::Ground(uint8_t byte, std::vector<Key>* keys) {
  // Both lines run before the early return below, so any byte after a CR, even part of a UTF-8
  // character, ends its pairing with a LF.
  bool lf_after_cr = after_cr_ && byte == '\n';
  after_cr_ = plain_ && byte == '\r';
  uint32_t cp = 0;
  if (utf8_.Feed(byte, &cp) != term::Utf8Decoder::Result::kCodePoint) return;
  if (cp == kEsc) {
    state_ = State::kEscape;
    return;
  }
  if (cp == kDel) {
    keys->push_back({kBackspace, false});
    return;
  }
  if (plain_ && cp == '\n') {
    if (!lf_after_cr) keys->push_back({kEnter, false});
    return;
  }
  if (cp < 0x80) {
    keys->push_back({uint8_t(cp), false});
    return;
  }
  uint8_t ch = 0;
  // Glyphs of control bytes are no control keys: typed, they are ignored.
  if (term::Cp437FromUnicode(cp, &ch) && ch >= 32) keys->push_back({ch, false});
}

void KeyDecoder::Feed(uint8_t byte, std::vector<Key>* keys) {
  switch (state_) {
    case State::kGround:
      Ground(byte, keys);
      return;
    case State::kEscape:
      if (byte == '[') {
        state_ = State::kCsi;
        sequence_length_ = 0;
      } else if (byte == 'O') {
        state_ = State::kSs3;
      } else if (byte == kEsc) {
        keys->push_back({kEsc, false});  // the first Esc was alone
      } else {
        keys->push_back(kExtendedKey);  // Alt and a key
        state_ = State::kGround;
      }
      return;
    case State::kCsi:
      // A byte in this range ends the sequence: in Esc [ 1 ; 5 C the C does, as the others lie
      // below 0x40.
      if (byte >= 0x40 && byte <= 0x7E) {
        keys->push_back(kExtendedKey);
        state_ = State::kGround;
      } else if (byte < 0x20 || ++sequence_length_ > kLongestSequence) {
        state_ = State::kGround;  // not a sequence after all: dropped
        if (byte == kEsc) state_ = State::kEscape;
      }
      return;
    case State::kSs3:
      keys->push_back(kExtendedKey);
      state_ = State::kGround;
      return;
  }
}

void KeyDecoder::Timeout(std::vector<Key>* keys) {
  if (state_ == State::kEscape) keys->push_back({kEsc, false});
  else if (state_ != State::kGround) keys->push_back(kExtendedKey);  // Alt-[ or Alt-O
  state_ = State::kGround;
}

}  // namespace bios

// Typed bytes through the key decoder into the console's line input, as a user's typing
// reaches a program. Checked:
// - keys: a character key is a control code or a code page 437 character, an extended key
//   carries no character; typing without Esc gives exactly the keys of its UTF-8 text;
// - lines: the line input against a model of its editing keys (126 characters, Backspace,
//   Esc, Ctrl-D and Ctrl-F recalling what the buffer still holds), the buffer byte for byte;
// - echo: the echo played on a teletype row shows exactly the line being edited, the cursor
//   right behind it, so what the user sees is what the program will read.
//
// Input: one control byte (bit 0: plain input, no terminal; bit 1: byte 0xFF stands for the
// Esc wait running out), then the typed bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/bios/keys/key_decoder.h"
#include "host/terminal/cp437.h"
#include "shared/line_input.h"

namespace {

constexpr size_t kBufferSize = 128;  // the console's input buffer
constexpr size_t kMaxChars = kBufferSize - 2;
constexpr uint8_t kTimeoutMark = 0xFF;

void Fail(const char* what) {
  fprintf(stderr, "key input: %s\n", what);
  abort();
}

// The keys typing without Esc must give: its UTF-8 decoded (malformed bytes dropped), DEL
// as Backspace, characters without a code page 437 form or with a control byte's glyph
// dropped; in plain input LF is Enter unless right after a CR.
std::vector<bios::Key> KeysOfText(const std::vector<uint8_t>& bytes, bool plain) {
  std::vector<bios::Key> keys;
  term::Utf8Decoder utf8;  // itself checked by the cp437 target
  uint8_t previous = 0;
  for (uint8_t byte : bytes) {
    bool after_cr = plain && previous == '\r';
    previous = byte;
    uint32_t cp = 0;
    if (utf8.Feed(byte, &cp) != term::Utf8Decoder::Result::kCodePoint) continue;
    if (cp == 127) {
      keys.push_back({8, false});
    } else if (plain && cp == '\n') {
      if (!after_cr) keys.push_back({13, false});
    } else if (cp < 0x80) {
      keys.push_back({static_cast<uint8_t>(cp), false});
    } else {
      uint8_t ch = 0;
      if (term::Cp437FromUnicode(cp, &ch) && ch >= 32) keys.push_back({ch, false});
    }
  }
  return keys;
}

// The line input by its table of keys.
class LineModel {
 public:
  LineModel() { memset(buffer_, 0, sizeof buffer_); }
  // True when Enter ended the line.
  bool Take(const bios::Key& key) {
    if (key.extended) return false;
    const uint8_t ch = key.ascii;
    if (ch >= 32) {
      if (length_ < kMaxChars) buffer_[length_++] = ch;
    } else if (ch == 8 || ch == 19) {
      if (length_ > 0) --length_;
    } else if (ch == 27 || ch == 1) {
      length_ = 0;
    } else if (ch == 4 || ch == 6) {
      do {
        if (length_ >= kMaxChars || buffer_[length_] < 32) break;
        ++length_;
      } while (ch == 6);
    } else if (ch == 13) {
      buffer_[length_] = '\r';
      buffer_[length_ + 1] = '\n';
      return true;
    }
    return false;
  }
  void Start() { length_ = 0; }
  size_t length() const { return length_; }
  const uint8_t* buffer() const { return buffer_; }

 private:
  uint8_t buffer_[kBufferSize];
  size_t length_ = 0;
};

// One screen row as the teletype draws it, wide enough never to wrap.
class EchoRow {
 public:
  // Plays the echo; true when it ended the line (CR LF).
  bool Play(const std::string& echo) {
    for (size_t i = 0; i < echo.size(); ++i) {
      const uint8_t b = static_cast<uint8_t>(echo[i]);
      if (b == '\r') {
        if (i + 2 != echo.size() || echo[i + 1] != '\n') Fail("CR in the echo but not as the line end");
        return true;
      }
      if (b == '\b') {
        if (cursor_ > 0) --cursor_;
      } else if (b < 32) {
        Fail("a control byte in the echo");
      } else {
        if (cursor_ >= row_.size()) row_.resize(cursor_ + 1, ' ');
        row_[cursor_++] = b;
      }
    }
    return false;
  }
  // The row shows exactly the line, the cursor right behind it.
  void Check(const uint8_t* line, size_t length) const {
    if (cursor_ != length) Fail("the cursor is not behind the line");
    for (size_t i = 0; i < row_.size(); ++i) {
      uint8_t want = i < length ? line[i] : ' ';
      if (row_[i] != want) Fail("the screen shows another line than the one edited");
    }
  }
  void NewLine() {
    row_.clear();
    cursor_ = 0;
  }

 private:
  std::vector<uint8_t> row_;
  size_t cursor_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool plain = data[0] & 1;
  const bool timeouts = data[0] & 2;
  std::vector<uint8_t> typed(data + 1, data + size);

  bios::KeyDecoder decoder(plain);
  std::vector<bios::Key> keys;
  bool any_esc = false;
  for (uint8_t byte : typed) {
    if (timeouts && byte == kTimeoutMark) {
      if (decoder.Waiting()) decoder.Timeout(&keys);
      continue;
    }
    any_esc |= byte == 27;
    decoder.Feed(byte, &keys);
  }
  decoder.Timeout(&keys);  // the input ends: what waits is a key of its own
  if (decoder.Waiting()) Fail("still inside a sequence after the wait ran out");

  for (const bios::Key& key : keys)
    if (key.extended && key.ascii != 0) Fail("an extended key with a character");
  if (!any_esc) {
    std::vector<uint8_t> text;
    for (uint8_t byte : typed)
      if (!(timeouts && byte == kTimeoutMark)) text.push_back(byte);
    std::vector<bios::Key> want = KeysOfText(text, plain);
    bool same = want.size() == keys.size();
    for (size_t i = 0; same && i < keys.size(); ++i)
      same = keys[i].ascii == want[i].ascii && keys[i].extended == want[i].extended;
    if (!same) Fail("typing without Esc gives other keys than its text");
  }

  uint8_t buffer[kBufferSize] = {};
  crt::LineInput line(buffer, sizeof buffer);
  LineModel model;
  EchoRow row;
  line.Start();
  for (const bios::Key& key : keys) {
    std::string echo;
    const bool done = line.Take(key, &echo);
    const bool model_done = model.Take(key);
    const bool echo_done = row.Play(echo);
    if (done != model_done || done != echo_done) Fail("Enter ends the line differently");
    if (done) {
      if (line.Length() != model.length() + 2) Fail("line length differs from the model's");
      if (memcmp(buffer, model.buffer(), sizeof buffer) != 0) Fail("ended line differs from the model's");
      line.Start();
      model.Start();
      row.NewLine();
      continue;
    }
    if (line.Length() != model.length()) Fail("line length differs from the model's");
    if (memcmp(buffer, model.buffer(), model.length()) != 0) Fail("line differs from the model's");
    row.Check(buffer, line.Length());
  }
  return 0;
}

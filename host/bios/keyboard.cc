// The keyboard buffer, filled from the terminal as keys are asked for.
#include "host/bios/keyboard.h"

#include <deque>
#include <vector>

#include "host/dos/dos.h"
#include "host/bios/key_decoder.h"
#include "host/bios/video.h"
#include "host/terminal/terminal.h"

namespace bios {
namespace {

constexpr int kEscWaitMs = 40;  // a byte later than this after Esc is a key of its own
constexpr int kSourcePollMs = 10;  // how often a second key source is looked at

std::deque<Key> g_buffer;
KeySource* g_source = nullptr;

KeyDecoder& Decoder() {
  static KeyDecoder decoder(term::Current().kind == term::Kind::kNone);
  return decoder;
}

void Take(const std::vector<Key>& keys) { g_buffer.insert(g_buffer.end(), keys.begin(), keys.end()); }

}  // namespace

KeyWait ReadKey(Key* key) {
  KeyDecoder& decoder = Decoder();
  bool ended = false;
  for (;;) {
    if (dos::TerminatePending()) return KeyWait::kTerminate;
    if (dos::BreakPending()) return KeyWait::kBreak;
    if (!g_buffer.empty()) {
      *key = g_buffer.front();
      g_buffer.pop_front();
      return KeyWait::kKey;
    }
    if (ended && g_source == nullptr) return KeyWait::kEnd;
    std::vector<Key> keys;
    if (g_source != nullptr) {
      g_source->Poll(ended ? kSourcePollMs : 0, &keys);
      if (ended || !keys.empty()) {
        Take(keys);
        continue;
      }
    }
    int timeout = decoder.Waiting() ? kEscWaitMs : g_source != nullptr ? kSourcePollMs : -1;
    uint8_t bytes[64];
    size_t got = 0;
    switch (term::Read(bytes, sizeof bytes, &got, timeout)) {
      case term::ReadResult::kData:
        for (size_t i = 0; i < got; ++i) decoder.Feed(bytes[i], &keys);
        break;
      case term::ReadResult::kTimeout:
        decoder.Timeout(&keys);
        break;
      case term::ReadResult::kRepaint:
        ShowAgain();
        break;
      case term::ReadResult::kInterrupted:
        break;  // the flags are looked at above
      case term::ReadResult::kEnd:
        decoder.Timeout(&keys);
        ended = true;
        break;
    }
    Take(keys);
  }
}

void SetKeySource(KeySource* source) { g_source = source; }

void FlushKeyboard() {
  if (g_source != nullptr) {
    std::vector<Key> dropped;
    g_source->Poll(0, &dropped);
  }
  g_buffer.clear();
  Decoder().Reset();
  term::DiscardInput();
}

}  // namespace bios

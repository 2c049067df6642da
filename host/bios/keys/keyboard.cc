// The keyboard buffer, filled from the terminal as keys are asked for.
#include "host/bios/keys/keyboard.h"

#include <deque>
#include <vector>

#include "host/dos/dos.h"
#include "host/dos/signals.h"
#include "host/bios/keys/key_decoder.h"
#include "host/terminal/terminal.h"

namespace bios {
namespace {

constexpr int kEscWaitMs = 40;  // a byte later than this after Esc is a key of its own
constexpr int kSourcePollMs = 10;  // how often a second key source is looked at

std::deque<Key> g_buffer;
KeySource* g_source = nullptr;
SourceEvent g_source_event = SourceEvent::kNone;  // a close or break the source reported

KeyDecoder& Decoder() {
  static KeyDecoder decoder(term::Current().kind == term::Kind::kNone);
  return decoder;
}

void Take(const std::vector<Key>& keys) { g_buffer.insert(g_buffer.end(), keys.begin(), keys.end()); }

// A close outweighs a break, as a termination request does.
void Note(SourceEvent event) {
  if (event == SourceEvent::kClosed || g_source_event == SourceEvent::kNone)
    if (event != SourceEvent::kNone) g_source_event = event;
}

// Whether the source reported this event; it ends one wait.
bool TakeSourceEvent(SourceEvent event) {
  if (g_source_event != event) return false;
  g_source_event = SourceEvent::kNone;
  return true;
}

}  // namespace

KeyWait ReadKey(Key* key) {
  KeyDecoder& decoder = Decoder();
  bool ended = false;
  for (;;) {
    if (dos::TerminatePending() || TakeSourceEvent(SourceEvent::kClosed))
      return KeyWait::kTerminate;
    if (dos::BreakPending() || TakeSourceEvent(SourceEvent::kBreak)) return KeyWait::kBreak;
    if (!g_buffer.empty()) {
      *key = g_buffer.front();
      g_buffer.pop_front();
      return KeyWait::kKey;
    }
    if (ended && g_source == nullptr) return KeyWait::kEnd;
    std::vector<Key> keys;
    if (g_source != nullptr) {
      const SourceEvent event = g_source->Poll(ended ? kSourcePollMs : 0, &keys);
      Note(event);
      if (ended || !keys.empty() || event != SourceEvent::kNone) {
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
        return KeyWait::kRepaint;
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
    Note(g_source->Poll(0, &dropped));  // a close or break there still counts
  }
  g_buffer.clear();
  Decoder().Reset();
  term::DiscardInput();
}

}  // namespace bios

/*
 * Checks that ReadKey reports a break or a close from the second key source ahead of a key
 * delivered in the same poll, and that the key stays for the next call.
 */
#include "host/bios/keys/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

namespace bios {
namespace {

// A key source that reports what it is told, once.
class FakeSource : public KeySource {
 public:
  FakeSource(std::vector<Key> keys, SourceEvent event) : keys_(keys), event_(event) {}
  SourceEvent Poll(int, std::vector<Key>* keys) override {
    keys->insert(keys->end(), keys_.begin(), keys_.end());
    keys_.clear();
    const SourceEvent event = event_;
    event_ = SourceEvent::kNone;
    return event;
  }

 private:
  std::vector<Key> keys_;
  SourceEvent event_;
};

TEST(KeyboardTest, ABreakOrCloseInTheKeySourceEndsTheWaitBeforeItsKeys) {
  const struct {
    SourceEvent event;
    KeyWait wait;
  } cases[] = {
      {SourceEvent::kBreak, KeyWait::kBreak},
      {SourceEvent::kClosed, KeyWait::kTerminate},
  };
  for (const auto& c : cases) {
    FakeSource source({{'x', false}}, c.event);
    SetKeySource(&source);
    Key key;
    EXPECT_EQ(ReadKey(&key), c.wait);
    ASSERT_EQ(ReadKey(&key), KeyWait::kKey);  // reported once; the key is still there
    EXPECT_EQ(key.ascii, 'x');
    // The source lives only for this pass of the loop, so it is unset before it is destroyed.
    SetKeySource(nullptr);
  }
}

}  // namespace
}  // namespace bios

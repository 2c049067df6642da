#include <gtest/gtest.h>

#include <string>

#include "host/bios/view/notification_view.h"

namespace bios {
namespace {

TEST(NotificationBody, IsTheScreensGlyphsInUtf8WithMarkupEscaped) {
  const struct {
    std::string message;
    std::string body;
  } cases[] = {
      {"Call the dentist", "Call the dentist"},
      {"caf\x82 & <b>tea</b>", "caf\u00e9 &amp; &lt;b&gt;tea&lt;/b&gt;"},
      {"&amp;", "&amp;amp;"},                      // an entity typed is shown as typed
      {"\x1b[31m\x7f", "\u2190[31m\u2302"},        // controls as their glyphs, never raw
      {"\xff\xdb", "\u00a0\u2588"},                // bytes above 127 never make bad UTF-8
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NotificationBody(c.message), c.body) << c.message;
}

}  // namespace
}  // namespace bios

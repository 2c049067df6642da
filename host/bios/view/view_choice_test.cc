/*
 * Runs ChooseView() over the four pairings of graphics and addressable and compares the class of
 * the view it returns. The desktop fact keeps its default of false, so no window is tried.
 */
#include "host/bios/view/view_choice.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "host/bios/view/teletype_view.h"
#include "host/bios/view/terminal_view.h"
#include "host/bios/view/terminal_view_graphics.h"

namespace bios {
namespace {

TEST(ViewChoiceTest, EachScreenGoesToTheViewTheFactsCallFor) {
  const struct {
    bool graphics, addressable;
    const std::type_info& view;
  } cases[] = {
      {false, true, typeid(TerminalView)},
      {false, false, typeid(TeletypeView)},
      {true, true, typeid(TerminalGraphicsView)},
      {true, false, typeid(TeletypeView)},
  };
  for (const auto& c : cases) {
    ViewFacts facts;
    facts.graphics = c.graphics;
    facts.addressable = c.addressable;
    const std::unique_ptr<View> view = ChooseView(facts);
    ASSERT_NE(view, nullptr);
    // typeid gives the class of the object itself only when applied to the object, not to the
    // pointer.
    const View& chosen = *view;
    EXPECT_EQ(typeid(chosen), c.view) << c.graphics << c.addressable;
    EXPECT_FALSE(view->OnDesktop());
  }
}

}  // namespace
}  // namespace bios

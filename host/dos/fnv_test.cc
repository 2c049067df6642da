#include "host/dos/fnv.h"

#include <gtest/gtest.h>

namespace {

// The published test values: a state file named by an earlier run is found again.
TEST(Fnv1a, GivesThePublishedValues) {
  EXPECT_EQ(dos::HashFnv1a<uint32_t>(""), 0x811c9dc5u);
  EXPECT_EQ(dos::HashFnv1a<uint32_t>("a"), 0xe40c292cu);
  EXPECT_EQ(dos::HashFnv1a<uint32_t>("foobar"), 0xbf9cf968u);
  EXPECT_EQ(dos::HashFnv1a<uint64_t>(""), 0xcbf29ce484222325u);
  EXPECT_EQ(dos::HashFnv1a<uint64_t>("a"), 0xaf63dc4c8601ec8cu);
  EXPECT_EQ(dos::HashFnv1a<uint64_t>("foobar"), 0x85944171f73967e8u);
  dos::Fnv1a<uint64_t> bytes;
  for (char c : std::string_view("foobar")) bytes.Add(uint8_t(c));
  EXPECT_EQ(bytes.value(), dos::HashFnv1a<uint64_t>("foobar"));
}

}  // namespace

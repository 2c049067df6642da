// The multistatus reader on answers made from the fuzzer's choices: responses with an href,
// a status of their own or an ETag and data in a propstat, written with any namespace
// prefix, text escaped and split by comments; each is read back as it was made. The same
// bytes are then read as an answer of their own, which may be anything but must not crash.
//
// Input: per response, a byte of kind (bit 0: gone, a 404 of its own; bit 1: a second
// propstat of 404; bits 2-3: the prefix) and three texts of 1 to 8 bytes from a small
// alphabet (href, ETag, data); then, after the responses, the raw answer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "editor/sync/dav_xml.h"
#include "fuzz/fuzz_input.h"

namespace {

const char* const kAlphabet[] = {"a", "/", ".",  "%",  "&",    "<",        ">", "\"",
                                 "'", " ", "\r", "\n", "\x01", "\xc3\xa9", "z"};
constexpr size_t kLetters = sizeof kAlphabet / sizeof kAlphabet[0];
const char* const kPrefixes[] = {"D", "d", "x0", "DAV"};

struct Made {
  std::string href, etag, data;
  bool gone = false;
};

std::string Text(Input& input) {
  std::string text;
  for (int n = 1 + input.Next() % 8; n > 0; --n) text += kAlphabet[input.Next() % kLetters];
  return text;
}

// The text as XML writes it: a byte XML does not allow left out, a carriage return and the
// markup escaped; a comment in the middle.
std::string Escaped(std::string_view text, std::string* kept) {
  std::string xml;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\x01') continue;
    *kept += c;
    xml += c == '\r' ? std::string("&#13;") : editor::XmlText(std::string(1, c));
    const bool inside_a_character = i + 1 < text.size() && (uint8_t(text[i + 1]) & 0xC0) == 0x80;
    if (i == text.size() / 2 && !inside_a_character) xml += "<!-- a comment -->";
  }
  return xml;
}

void Fail(const char* what, const std::string& got, const std::string& want,
          const std::string& xml) {
  fprintf(stderr, "multistatus: %s\n  got:  [%s]\n  want: [%s]\n%s\n", what, got.c_str(),
          want.c_str(), xml.c_str());
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input input(data, size);
  std::vector<Made> made;
  const std::string p = kPrefixes[(size ? data[0] >> 2 : 0) % 4];
  std::string xml = "<?xml version=\"1.0\"?><" + p + ":multistatus xmlns:" + p +
                    "=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">";
  for (int responses = input.Next() % 5; responses > 0; --responses) {
    const uint8_t kind = input.Next();
    Made one;
    one.gone = kind & 1;
    std::string href = Escaped(Text(input), &one.href), etag = Escaped(Text(input), &one.etag),
                body = Escaped(Text(input), &one.data);
    xml += "<" + p + ":response><" + p + ":href>" + href + "</" + p + ":href>";
    if (one.gone) {
      xml += "<" + p + ":status>HTTP/1.1 404 Not Found</" + p + ":status>";
    } else {
      xml += "<" + p + ":propstat><" + p + ":prop><" + p + ":getetag>" + etag + "</" + p +
             ":getetag><C:calendar-data>" + body + "</C:calendar-data></" + p + ":prop><" + p +
             ":status>HTTP/1.1 200 OK</" + p + ":status></" + p + ":propstat>";
    }
    if (kind & 2)
      xml += "<" + p + ":propstat><" + p + ":prop><" + p + ":getetag>lost</" + p + ":getetag></" +
             p + ":prop><" + p + ":status>HTTP/1.1 404 Not Found</" + p + ":status></" + p +
             ":propstat>";
    xml += "</" + p + ":response>";
    made.push_back(one);
  }
  xml += "</" + p + ":multistatus>";
  editor::Multistatus read;
  std::string why;
  if (!editor::ReadMultistatus(xml, &read, &why)) Fail("not read", why, "", xml);
  if (read.responses.size() != made.size())
    Fail("responses", std::to_string(read.responses.size()), std::to_string(made.size()), xml);
  auto trimmed = [](std::string text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
  };
  for (size_t i = 0; i < made.size(); ++i) {
    const editor::DavResponse& got = read.responses[i];
    if (got.href != trimmed(made[i].href)) Fail("href", got.href, made[i].href, xml);
    if (made[i].gone ? got.status != 404 : got.etag != trimmed(made[i].etag))
      Fail("etag or status", got.etag, made[i].etag, xml);
    if (!made[i].gone && got.data != made[i].data) Fail("data", got.data, made[i].data, xml);
  }
  editor::ReadMultistatus(std::string_view(reinterpret_cast<const char*>(data), size), &read, &why);
  return 0;
}

#include "editor/sync/dav_xml.h"

#include <gtest/gtest.h>

#include "editor/sync/server_url.h"

namespace editor {
namespace {

TEST(DavXmlTest, AMultistatusIsReadWhateverItsPrefixes) {
  const std::string xml = R"(<?xml version="1.0"?>
<x:multistatus xmlns:x="DAV:" xmlns:cal="urn:ietf:params:xml:ns:caldav">
 <x:response><x:href>/c/a%40b.ics</x:href>
  <x:propstat><x:prop><x:getetag>"1"</x:getetag><cal:calendar-data>BEGIN:VCALENDAR&#13;
END:VCALENDAR</cal:calendar-data></x:prop><x:status>HTTP/1.1 200 OK</x:status></x:propstat>
  <x:propstat><x:prop><x:displayname/></x:prop><x:status>HTTP/1.1 404 Not Found</x:status></x:propstat>
 </x:response>
 <x:response><x:href>/c/gone.ics</x:href><x:status>HTTP/1.1 404 Not Found</x:status></x:response>
 <x:response><x:href>/c/</x:href><x:propstat><x:prop><x:resourcetype><x:collection/><cal:calendar/>
  </x:resourcetype><x:displayname>Family &amp; friends</x:displayname>
  <cal:supported-calendar-component-set><cal:comp name="VTODO"/></cal:supported-calendar-component-set>
  </x:prop><x:status>HTTP/1.1 200 OK</x:status></x:propstat></x:response>
 <x:sync-token>http://t/2</x:sync-token>
</x:multistatus>)";
  Multistatus answer;
  std::string why;
  ASSERT_TRUE(ReadMultistatus(xml, &answer, &why)) << why;
  ASSERT_EQ(answer.responses.size(), 3u);
  EXPECT_EQ(answer.sync_token, "http://t/2");
  EXPECT_EQ(answer.responses[0].etag, "\"1\"");
  EXPECT_EQ(answer.responses[0].data, "BEGIN:VCALENDAR\r\nEND:VCALENDAR");
  EXPECT_EQ(answer.responses[1].status, 404);
  EXPECT_TRUE(answer.responses[2].calendar);
  EXPECT_FALSE(answer.responses[2].takes_events);
  EXPECT_EQ(answer.responses[2].display_name, "Family & friends");
}

TEST(DavXmlTest, NoEntityIsExpandedAndNoFileRead) {
  const std::string head = R"(<?xml version="1.0"?>
<!DOCTYPE m [<!ENTITY secret SYSTEM "file:///etc/hostname"><!ENTITY a "aaaaaaaaaa">
<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">]>
<D:multistatus xmlns:D="DAV:"><D:response><D:href>/c/x.ics</D:href><D:propstat><D:prop>
<D:getetag>)";
  const std::string tail = R"(</D:getetag></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat>
</D:response></D:multistatus>)";
  Multistatus answer;
  std::string why;
  ASSERT_TRUE(ReadMultistatus(head + "&secret;" + tail, &answer, &why)) << why;
  ASSERT_EQ(answer.responses.size(), 1u);
  EXPECT_EQ(answer.responses[0].etag, "");  // the file is not read into it
  // Entities that multiply make the answer none.
  EXPECT_FALSE(ReadMultistatus(head + "&c;" + tail, &answer, &why));
}

TEST(DavXmlTest, WhatIsNoMultistatusIsRefused) {
  Multistatus answer;
  std::string why;
  for (const char* xml : {"", "<html>502</html>", "<D:multistatus xmlns:D=\"DAV:\">", "garbage"})
    EXPECT_FALSE(ReadMultistatus(xml, &answer, &why)) << xml;
  EXPECT_TRUE(NamesPrecondition(
      "<D:error xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\"><C:no-uid-conflict>"
      "<D:href>/c/x.ics</D:href></C:no-uid-conflict></D:error>",
      "no-uid-conflict"));
  EXPECT_FALSE(NamesPrecondition("<D:error xmlns:D=\"DAV:\"><D:valid-sync-token/></D:error>",
                                 "no-uid-conflict"));
}

TEST(DavXmlTest, RequestBodiesEscapeWhatTheyCarry) {
  EXPECT_NE(SyncCollectionBody("a<b&c").find("<D:sync-token>a&lt;b&amp;c</D:sync-token>"),
            std::string::npos);
  const std::string body = MultigetBody(true, {"/c/a%40b.ics", "/c/<x>.ics"});
  EXPECT_NE(body.find("<D:href>/c/a%40b.ics</D:href><D:href>/c/&lt;x&gt;.ics</D:href>"),
            std::string::npos);
}

TEST(ServerUrlTest, OnlyHttpsOrPlainHttpToThisMachine) {
  const struct {
    const char* url;
    bool taken;
  } cases[] = {
      {"https://dav.example.org/cal/", true},
      {"http://127.0.0.1:5232/a/", true},
      {"http://127.8.9.10/a/", true},
      {"http://localhost:8080/", true},
      {"http://LOCALHOST/", true},
      {"http://[::1]:5232/", true},
      {"http://dav.example.org/cal/", false},
      {"http://192.168.1.2/", false},
      {"http://127.0.0.1.example.org/", false},
      {"http://[::2]/", false},
      {"ftp://127.0.0.1/", false},
      {"https://anna:secret@dav.example.org/", false},
      {"https://dav.example.org/cal/?x=1", false},
      {"dav.example.org/cal/", false},
      {"http://localhost.evil.example/", false},
  };
  for (const auto& c : cases) {
    ServerUrl url;
    std::string why;
    EXPECT_EQ(ParseServerUrl(c.url, &url, &why), c.taken) << c.url << ": " << why;
  }
  ServerUrl url;
  std::string why;
  ASSERT_TRUE(ParseServerUrl("https://anna@dav.example.org:8443/cal/a%20b/", &url, &why));
  EXPECT_EQ(url.user, "anna");
  EXPECT_EQ(url.path, "/cal/a b/");
  EXPECT_EQ(url.Text(), "https://dav.example.org:8443/cal/a%20b/");  // no user in messages
}

TEST(ServerUrlTest, HrefsAndRedirectsStayOnTheServerAndOnHttps) {
  ServerUrl base, out;
  std::string why;
  ASSERT_TRUE(ParseServerUrl("https://dav.example.org/cal/", &base, &why));
  EXPECT_TRUE(ResolveHref(base, "/cal/a%40b.ics", &out));
  EXPECT_EQ(out.path, "/cal/a@b.ics");
  EXPECT_TRUE(ResolveHref(base, "x.ics", &out));
  EXPECT_EQ(out.path, "/cal/x.ics");
  EXPECT_TRUE(ResolveHref(base, "https://DAV.example.org/cal/y.ics", &out));
  EXPECT_FALSE(ResolveHref(base, "https://other.example.org/cal/y.ics", &out));
  EXPECT_FALSE(ResolveHref(base, "http://dav.example.org/cal/y.ics", &out));
  EXPECT_TRUE(ResolveRedirect(base, "https://other.example.org/dav/", &out, &why));
  EXPECT_FALSE(ResolveRedirect(base, "http://127.0.0.1/dav/", &out, &why));
  EXPECT_FALSE(ResolveRedirect(base, "http://dav.example.org/dav/", &out, &why));
  EXPECT_EQ(EncodePath("/c/a b@x+y.ics"), "/c/a%20b%40x%2By.ics");
  EXPECT_EQ(DecodePath(EncodePath("/c/\xc3\xa9\n%")), "/c/\xc3\xa9\n%");
}

}  // namespace
}  // namespace editor

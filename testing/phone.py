"""Another client of a calendar server, as a phone is: python3-caldav in the system's
Python, one action a run, given as JSON on standard input, answered as JSON on standard
output. Actions: make (a calendar and an address book), events (every event of a calendar),
put (an event or a card by its text), edit (a summary changed), delete, request (one raw
request, for what the tests set up by hand)."""
import json
import sys

import caldav


def client(request, url):
    return caldav.DAVClient(url, username=request.get("user"), password=request.get("password"),
                            ssl_verify_cert=request.get("ca") or True)


def make(request):
    dav = client(request, request["base"])
    calendar = dav.principal().make_calendar(name="Family", cal_id=request["calendar"])
    book = request["base"].rstrip("/") + request["book"]
    body = ('<?xml version="1.0"?><D:mkcol xmlns:D="DAV:" xmlns:A="urn:ietf:params:xml:ns:carddav">'
            "<D:set><D:prop><D:resourcetype><D:collection/><A:addressbook/></D:resourcetype>"
            "</D:prop></D:set></D:mkcol>")
    answer = dav.request(book, "MKCOL", body, {"Content-Type": "application/xml"})
    assert answer.status in (200, 201), answer.status
    return {"calendar": str(calendar.url), "book": book}


def events(request):
    calendar = caldav.Calendar(client=client(request, request["calendar"]), url=request["calendar"])
    found = []
    for event in calendar.events():
        vevent = event.vobject_instance.vevent
        found.append({"href": str(event.url), "uid": str(vevent.uid.value),
                      "summary": str(vevent.summary.value) if hasattr(vevent, "summary") else None,
                      "start": vevent.dtstart.value.isoformat(),
                      "rrule": vevent.rrule.value if hasattr(vevent, "rrule") else None,
                      "data": event.data})
    return sorted(found, key=lambda e: (e["summary"] or "", e["uid"]))


def put(request):
    dav = client(request, request["url"])
    kind = "text/vcard" if request["text"].startswith("BEGIN:VCARD") else "text/calendar"
    answer = dav.put(request["url"], request["text"], {"Content-Type": kind + "; charset=utf-8"})
    return {"status": answer.status}


def edit(request):
    calendar = caldav.Calendar(client=client(request, request["calendar"]), url=request["calendar"])
    event = calendar.event_by_uid(request["uid"])
    event.vobject_instance.vevent.summary.value = request["summary"]
    event.save()
    return {"href": str(event.url)}


def delete(request):
    answer = client(request, request["url"]).delete(request["url"])
    return {"status": answer.status}


def raw(request):
    answer = client(request, request["url"]).request(request["url"], request["method"],
                                                      request.get("body", ""), request.get("headers", {}))
    return {"status": answer.status, "body": answer.raw if isinstance(answer.raw, str) else ""}


ACTIONS = {"make": make, "events": events, "put": put, "edit": edit, "delete": delete, "request": raw}

if __name__ == "__main__":
    request = json.load(sys.stdin)
    json.dump(ACTIONS[request["action"]](request), sys.stdout)

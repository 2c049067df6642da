// libical, the iCalendar library, loaded when import or export runs: its functions by name
// from libical.so.3, so that nothing links it and the package only recommends it.
#ifndef EDITOR_ICAL_LIBRARY_H_
#define EDITOR_ICAL_LIBRARY_H_

#include <libical/ical.h>

#include <string>

namespace editor {

#define EDITOR_ICAL_FUNCTIONS(X)       \
  X(icalcomponent_add_component)       \
  X(icalcomponent_add_property)        \
  X(icalcomponent_as_ical_string_r)    \
  X(icalcomponent_free)                \
  X(icalcomponent_get_dtstart)         \
  X(icalcomponent_get_first_component) \
  X(icalcomponent_get_first_property)  \
  X(icalcomponent_get_next_component)  \
  X(icalcomponent_get_next_property)   \
  X(icalcomponent_get_summary)         \
  X(icalcomponent_get_uid)             \
  X(icalcomponent_isa)                 \
  X(icalcomponent_new)                 \
  X(icalerror_set_errors_are_fatal)    \
  X(icalparser_add_line)               \
  X(icalparser_clean)                  \
  X(icalparser_free)                   \
  X(icalparser_new)                    \
  X(icalproperty_get_rrule)            \
  X(icalproperty_new_dtstamp)          \
  X(icalproperty_new_dtstart)          \
  X(icalproperty_new_prodid)           \
  X(icalproperty_new_rrule)            \
  X(icalproperty_new_summary)          \
  X(icalproperty_new_uid)              \
  X(icalproperty_new_version)          \
  X(icalrecurrencetype_clear)          \
  X(icaltime_from_string)              \
  X(icaltime_is_null_time)             \
  X(icaltime_null_date)

struct IcalLibrary {
#define EDITOR_ICAL_POINTER(name) decltype(&::name) name = nullptr;
  EDITOR_ICAL_FUNCTIONS(EDITOR_ICAL_POINTER)
#undef EDITOR_ICAL_POINTER
};

// The library, loaded at the first call; nullptr when it is missing (*why says so).
const IcalLibrary* LoadIcalLibrary(std::string* why);

}  // namespace editor

#endif  // EDITOR_ICAL_LIBRARY_H_

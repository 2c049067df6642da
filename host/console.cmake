# The console's host side: the terminal, the BIOS keyboard, the video BIOS text screen.
target_sources(daycore PRIVATE cp437.cc)
target_sources(unit_tests PRIVATE cp437_test.cc)

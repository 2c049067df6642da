# The console's host side: the terminal, the BIOS keyboard, the video BIOS text screen.
target_sources(daycore PRIVATE
  cp437.cc
  key_decoder.cc
  keyboard.cc
  terminal.cc
  terminal_view.cc
  text_screen.cc
  video.cc)
target_sources(unit_tests PRIVATE
  cp437_test.cc
  key_decoder_test.cc
  terminal_view_test.cc
  text_screen_test.cc)

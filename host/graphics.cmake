# The graphics library, its driver files and the graphics screen.
target_sources(daycore PRIVATE
  graph.cc
  driver_file.cc
  driver_set.cc
  graphics_screen.cc
  png_writer.cc
  program_heap.cc
  ../fonts/font8x8.cc
  ../fonts/font8x16.cc)
target_sources(unit_tests PRIVATE
  driver_file_test.cc
  graph_test.cc
  graphics_screen_test.cc)

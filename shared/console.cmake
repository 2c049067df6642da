# The console: line input and the text-screen console bound to standard input and output.
target_sources(daycore PRIVATE crt.cc line_input.cc)
target_sources(unit_tests PRIVATE line_input_test.cc)

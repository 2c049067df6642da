// A shared library with none of the calls a program loads from it, built by the tests under
// the name of a library the programs load at run time (libsystemd.so.0, libSDL2-2.0.so.0) and
// put first on the loader's path: to the program, the library is missing.
namespace {
[[maybe_unused]] int nothing_here;
}  // namespace

// The C library's allocator made to end the program when it has no memory to give, for a
// program that uses libraries which do not check what malloc returns (libical). Built into
// such a program only, never into host_dos's library, which would put it into every
// program that links it. Not in a sanitizer's build, whose run time owns the allocator.
#ifndef HOST_DOS_ALLOCATION_FAILURE_H_
#define HOST_DOS_ALLOCATION_FAILURE_H_

namespace dos {

// handler runs (and must not return) where malloc, calloc or realloc would return null.
void OnAllocationFailure(void (*handler)());

}  // namespace dos

#endif  // HOST_DOS_ALLOCATION_FAILURE_H_

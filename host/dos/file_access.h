// How a file is opened and where a seek counts from: the words the DOS file services and
// the disk under them share.
#ifndef HOST_DOS_FILE_ACCESS_H_
#define HOST_DOS_FILE_ACCESS_H_

namespace dos {

enum class Access { kRead, kReadWrite };
enum class Whence { kStart, kCurrent, kEnd };

}  // namespace dos

#endif  // HOST_DOS_FILE_ACCESS_H_

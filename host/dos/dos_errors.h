// The DOS error numbers the host gives back, and the break's exit code, each named once.
#ifndef HOST_DOS_DOS_ERRORS_H_
#define HOST_DOS_DOS_ERRORS_H_

namespace dos {

constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kInvalidHandle = 6;
constexpr int kDiskFull = 101;  // the disk took fewer bytes than given
// 150 plus the critical-error code: the call fails instead of asking the user.
constexpr int kWriteProtected = 150;
constexpr int kDriveNotReady = 152;
constexpr int kGeneralFailure = 162;

// The exit code of a program ended by Ctrl-Break or by the loss of its terminal or window.
constexpr int kExitBreak = 255;

}  // namespace dos

#endif  // HOST_DOS_DOS_ERRORS_H_

// FNV-1a, the hash of names and digests that must come out the same in every run and on
// every machine: the state file's name, the catch-up's record digests, the export's UIDs
// and the run-time report's code location.
#ifndef HOST_DOS_FNV_H_
#define HOST_DOS_FNV_H_

#include <cstdint>
#include <string_view>

namespace dos {

// 32 or 64 bits wide (Word), bytes added one at a time or many at once.
template <typename Word>
class Fnv1a {
  static_assert(sizeof(Word) == 4 || sizeof(Word) == 8);

 public:
  void Add(uint8_t byte) { hash_ = (hash_ ^ byte) * kPrime; }
  void Add(std::string_view bytes) {
    for (char c : bytes) Add(uint8_t(c));
  }
  Word value() const { return hash_; }

 private:
  static constexpr Word kOffset = sizeof(Word) == 4 ? Word(2166136261u) : Word(14695981039346656037u);
  static constexpr Word kPrime = sizeof(Word) == 4 ? Word(16777619u) : Word(1099511628211u);
  Word hash_ = kOffset;
};

template <typename Word>
Word HashFnv1a(std::string_view bytes) {
  Fnv1a<Word> hash;
  hash.Add(bytes);
  return hash.value();
}

}  // namespace dos

#endif  // HOST_DOS_FNV_H_

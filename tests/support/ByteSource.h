// Where a generated run takes its choices from: a fuzzer's input or a
// seeded generator. The calls are FuzzedDataProvider's, and FuzzedBytes
// passes each straight to the provider, so a fuzz target reads its input
// byte for byte as it would through the provider itself: its corpus keeps
// its meaning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace lexidrop::testing {

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // A number from `low` to `high`, both included; `low` when nothing is left.
  virtual std::uint64_t Range(std::uint64_t low, std::uint64_t high) = 0;
  // Up to `maxLength` bytes, of a length the source chooses.
  virtual std::string String(std::size_t maxLength) = 0;
  // `count` bytes, or what is left.
  virtual std::vector<std::uint8_t> Bytes(std::size_t count) = 0;
  // How much the source has left to give; a run ends when it is 0.
  virtual std::size_t Remaining() const = 0;

  std::uint32_t Number() { return static_cast<std::uint32_t>(Range(0, UINT32_MAX)); }
  bool Bool() { return (Range(0, 255) & 1) != 0; }
  template <class T, std::size_t N>
  T Pick(const T (&values)[N]) {
    return values[Range(0, N - 1)];
  }
};

// A seeded generator: the same seed, the same run. It gives `budget` bytes'
// worth of choices, counted as a fuzzer's input would spend them.
class SeededBytes : public ByteSource {
 public:
  SeededBytes(std::uint32_t seed, std::size_t budget) : random_(seed), left_(budget) {}

  std::uint64_t Range(std::uint64_t low, std::uint64_t high) override {
    for (std::uint64_t span = high - low; span > 0 && left_ > 0; span >>= 8) {
      --left_;
    }
    return std::uniform_int_distribution<std::uint64_t>(low, high)(random_);
  }
  std::string String(std::size_t maxLength) override {
    std::string text(Range(0, maxLength), '\0');
    for (char& c : text) {
      c = static_cast<char>(Range(0, 255));
    }
    return text;
  }
  std::vector<std::uint8_t> Bytes(std::size_t count) override {
    std::vector<std::uint8_t> bytes(count < left_ ? count : left_);
    for (std::uint8_t& b : bytes) {
      b = static_cast<std::uint8_t>(Range(0, 255));
    }
    return bytes;
  }
  std::size_t Remaining() const override { return left_; }

 private:
  std::mt19937_64 random_;
  std::size_t left_;
};

}  // namespace lexidrop::testing

#if __has_include(<fuzzer/FuzzedDataProvider.h>)
#include <fuzzer/FuzzedDataProvider.h>

namespace lexidrop::testing {

class FuzzedBytes : public ByteSource {
 public:
  explicit FuzzedBytes(FuzzedDataProvider& in) : in_(in) {}

  std::uint64_t Range(std::uint64_t low, std::uint64_t high) override {
    return in_.ConsumeIntegralInRange(low, high);
  }
  std::string String(std::size_t maxLength) override {
    return in_.ConsumeRandomLengthString(maxLength);
  }
  std::vector<std::uint8_t> Bytes(std::size_t count) override {
    return in_.ConsumeBytes<std::uint8_t>(count);
  }
  std::size_t Remaining() const override { return in_.remaining_bytes(); }

 private:
  FuzzedDataProvider& in_;
};

}  // namespace lexidrop::testing
#endif

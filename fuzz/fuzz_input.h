#pragma once
// What the fuzz targets share: turning the fuzzer's bytes into a UTF-16 text, running a
// conversion that may raise the runtime error, and stopping the run on a broken property.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/error.h"
#include "runtime/text.h"

namespace fuzz {

// FNV-1a of the bytes: a gate that any small change to the input opens or shuts at random.
inline std::uint32_t hashOf(const std::uint8_t* data, std::size_t size) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return hash;
}

// The bytes as little-endian UTF-16 code units, any value allowed (NULs and unpaired
// surrogates too); an odd last byte is dropped.
//
// Long texts, which plain mutation would rarely grow: an input that starts with 0xFF and
// whose hash ends in a zero byte is a run of one unit in a short text. Byte 1 picks the
// run's length near one of those where 16-bit positions break (32,767, 65,535) or near
// 70,000, or short; byte 2 moves it by up to 128; byte 3 says where it goes; bytes 4
// and 5 give the unit; bytes 6 and 7 only set the hash; the rest are the units around
// it. So "1d2", 40,000 x's and "'" costs a few bytes. A long run costs thousands of
// times a short text under the sanitizers, so the hash keeps it to about one input in
// 256 of those that ask for it, where a plain flag would soon fill the corpus with them.
inline rt::Text decodeText(const std::uint8_t* data, std::size_t size) {
  const auto units = [](const std::uint8_t* p, std::size_t n) {
    rt::Text text;
    text.reserve(n / 2);
    for (std::size_t i = 0; i + 1 < n; i += 2)
      text += static_cast<char16_t>(p[i] | (p[i + 1] << 8));
    return text;
  };
  if (size < 8 || data[0] != 0xFF || (hashOf(data, size) & 0xFF) != 0) return units(data, size);
  constexpr std::size_t kNear[] = {0, 32767, 65535, 70000};
  const std::size_t near = kNear[data[1] & 3];
  const std::size_t runLength = near == 0 ? data[2] : near + data[2] - 128;
  const auto unit = static_cast<char16_t>(data[4] | (data[5] << 8));
  rt::Text text = units(data + 8, size - 8);
  text.insert(std::min<std::size_t>(data[3], text.size()), runLength, unit);
  return text;
}

// The outcome of a step that may raise the runtime error.
template <typename Value>
struct Outcome {
  bool ok = false;
  Value value{};
  rt::ErrorKind kind{};
};

template <typename Step>
auto attempt(Step step) -> Outcome<decltype(step())> {
  try {
    return {true, step(), {}};
  } catch (const rt::Error& error) {
    return {false, {}, error.kind()};
  }
}

// A short, printable form of a text for the crash report: UTF-8 with its length.
inline std::string describe(const rt::Text& text) {
  const std::string utf8 = rt::toUtf8(text.size() > 200 ? text.substr(0, 200) : text);
  return "\"" + utf8 + (text.size() > 200 ? "...\"" : "\"") + " (" + std::to_string(text.size()) +
         " units)";
}

// Stops the run with a report when a property does not hold; libFuzzer keeps the input.
inline void require(bool holds, const char* property, const std::string& detail) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n  %s\n", property, detail.c_str());
  std::abort();
}

}  // namespace fuzz

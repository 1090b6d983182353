#pragma once
// Where a writer's bytes go: a buffer handed to a sink in large blocks, so a drawing of a
// million texts never sits in memory as one string.
#include <functional>
#include <string>
#include <string_view>

namespace drawing {

// Receives the bytes in order; may throw to stop the writing.
using Sink = std::function<void(std::string_view)>;

class Output {
 public:
  explicit Output(Sink sink) : sink_(std::move(sink)) { buffer_.reserve(kBlock + 256); }
  Output& operator<<(std::string_view bytes) {
    buffer_ += bytes;
    if (buffer_.size() >= kBlock) flush();
    return *this;
  }
  Output& operator<<(char c) {
    buffer_ += c;
    return *this;
  }
  // A number in plain decimal, at most `decimals` places, trailing zeros dropped;
  // independent of the locale.
  Output& number(double value, int decimals = 4);
  void flush() {
    if (!buffer_.empty()) sink_(buffer_);
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  Sink sink_;
  std::string buffer_;
};

}  // namespace drawing

/*
 * BENCHMARK and BENCHMARK_CAPTURE add each function to one process-wide registry during static
 * initialization, before main runs. Initialize moves the flags it knows into the shared options,
 * so it must run before RunSpecifiedBenchmarks. RunSpecifiedBenchmarks then walks the registry in
 * registration order, calibrating and timing each benchmark whose name passes the filter. State is
 * only a countdown: the `for (auto _ : state)` loop runs exactly the iterations it was built with.
 */
#pragma once
// The part of Google Benchmark's interface that arithmetic_bench uses, for builds that
// have no Google Benchmark: the Windows cross-build, which runs under wine. Each
// benchmark runs enough iterations for about 0.2 s a repetition, --benchmark_repetitions
// times (5 unless told), and prints the median and the minimum time per iteration, by
// the steady clock. --benchmark_filter=TEXT keeps the benchmarks whose name holds TEXT.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace benchmark {

template <class T>
inline void DoNotOptimize(T&& value) {
  // The "+m,r" operand makes the compiler assume the asm reads and changes value, and the memory
  // clobber makes it assume all memory changed, so the work that produced value cannot be removed.
  asm volatile("" : "+m,r"(value) : : "memory");
}

class State {
 public:
  explicit State(long long iterations) : left_(iterations) {}
  struct Iterator {
    State* state;
    // begin and end return the same object, so the argument is ignored and the loop stops when
    // left_ reaches zero; a State built with 0 runs no iteration.
    bool operator!=(const Iterator&) const { return state->left_ > 0; }
    void operator++() { --state->left_; }
    int operator*() const { return 0; }
  };
  Iterator begin() { return {this}; }
  Iterator end() { return {this}; }

 private:
  long long left_;
};

namespace internal {

struct Benchmark {
  std::string name;
  std::function<void(State&)> run;
  // Statistics are always the median and the minimum here.
  Benchmark* ComputeStatistics(const char*, double (*)(const std::vector<double>&)) { return this; }
};

// A function-local static is built on first use, so registrations from any translation unit's
// static initializers find it ready.
inline std::vector<Benchmark*>& registry() {
  static std::vector<Benchmark*> benchmarks;
  return benchmarks;
}

inline Benchmark* add(std::string name, std::function<void(State&)> run) {
  registry().push_back(new Benchmark{std::move(name), std::move(run)});
  return registry().back();
}

struct Options {
  int repetitions = 5;
  std::string filter;
};

inline Options& options() {
  static Options o;
  return o;
}

// The whole call is timed, so any work a benchmark does outside its loop is counted too and spread
// over the iterations.
inline double secondsFor(const Benchmark& b, long long iterations) {
  State state(iterations);
  const auto start = std::chrono::steady_clock::now();
  b.run(state);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace internal

inline void Initialize(int* argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < *argc; ++i) {
    // The numbers are the prefix lengths. A non-number or 0 gives 1 repetition, and other
    // --benchmark_ flags are dropped. Other arguments keep their order: `prog
    // --benchmark_repetitions=x -v` leaves argc 2 with argv `prog -v`.
    if (std::strncmp(argv[i], "--benchmark_repetitions=", 24) == 0)
      internal::options().repetitions = std::max(1, std::atoi(argv[i] + 24));
    else if (std::strncmp(argv[i], "--benchmark_filter=", 19) == 0)
      internal::options().filter = argv[i] + 19;
    else if (std::strncmp(argv[i], "--benchmark_", 12) != 0)
      argv[kept++] = argv[i];
  }
  *argc = kept;
}

inline bool ReportUnrecognizedArguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) std::fprintf(stderr, "unrecognized argument: %s\n", argv[i]);
  return argc > 1;
}

inline void RunSpecifiedBenchmarks() {
  std::printf("%-44s %12s %12s\n", "benchmark (steady clock per iteration)", "median", "min");
  for (const internal::Benchmark* b : internal::registry()) {
    // An empty filter is found at position 0 of every name, so every benchmark runs.
    if (b->name.find(internal::options().filter) == std::string::npos) continue;
    long long iterations = 1;
    while (internal::secondsFor(*b, iterations) < 0.02) iterations *= 10;
    iterations *= 10;
    std::vector<double> times;
    for (int r = 0; r < internal::options().repetitions; ++r)
      times.push_back(internal::secondsFor(*b, iterations) / static_cast<double>(iterations) * 1e9);
    std::sort(times.begin(), times.end());
    // repetitions is at least 1, so times is never empty. Index size/2 is the middle of an odd
    // count (the third of 5) and the upper of the two middles of an even count.
    std::printf("%-44s %9.1f ns %9.1f ns\n", b->name.c_str(), times[times.size() / 2], times.front());
  }
}

inline void Shutdown() {}

}  // namespace benchmark

#define BENCHMARK_NAME_(line) benchmark_registered_##line
// The extra level expands __LINE__ before ## pastes it, which gives each registration its own
// variable; two registrations on one line would clash.
#define BENCHMARK_NAME(line) BENCHMARK_NAME_(line)
#define BENCHMARK(function)                                                          \
  [[maybe_unused]] static ::benchmark::internal::Benchmark* BENCHMARK_NAME(__LINE__) = \
      ::benchmark::internal::add(#function, function)
#define BENCHMARK_CAPTURE(function, label, ...)                                      \
  [[maybe_unused]] static ::benchmark::internal::Benchmark* BENCHMARK_NAME(__LINE__) = \
      ::benchmark::internal::add(#function "/" #label,                               \
                                 [](::benchmark::State& s) { function(s, __VA_ARGS__); })

// The angle arithmetic, step by step and as the one whole calculation the window and the
// command line make, beside the floor: the same formula in plain doubles with no
// texts, variants or float checks. Goal: the whole calculation within 10 times the floor
// and under one microsecond.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "angle/attitude.h"
#include "angle/calculation.h"
#include "angle/module1.h"
#include "runtime/convert.h"
#include "runtime/float_check.h"
#include "runtime/numeric.h"
#include "runtime/variant.h"

namespace {

using rt::Text;

// Ordinary field contents: ratio, dip direction, dip angle, section direction.
const Text kRatio = u"2";
const Text kDipDirection = u"30d15'20\"";
const Text kDipAngle = u"45d30'00\"";
const Text kSection = u"60.5";
// Decimal degrees, without the letter d.
const Text kDecimal = u"120.5";
// A long text of the read form: 40 characters, seconds with many decimals.
const Text kLong = u"359d59'59.99999999999999999999999999999\"";

// Besides mean, median and spread over repetitions: the minimum, the figure that the
// other work on a shared machine disturbs least.
double minimum(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

// Each field read hands the handler a new text, so every benchmark starts from a copy.
void BM_DmsToDegrees(benchmark::State& state, const Text& text) {
  for (auto _ : state) {
    Text field = text;
    benchmark::DoNotOptimize(rt::variantToDouble(Module1::DmsToDegrees(std::move(field))));
  }
}
BENCHMARK_CAPTURE(BM_DmsToDegrees, dms_30d15m20s, kDipDirection)->ComputeStatistics("min", minimum);
BENCHMARK_CAPTURE(BM_DmsToDegrees, decimal_120_5, kDecimal)->ComputeStatistics("min", minimum);
BENCHMARK_CAPTURE(BM_DmsToDegrees, long_40_chars, kLong)->ComputeStatistics("min", minimum);

// The command line's strict readers, which a batch run calls for each cell: from a view,
// so the copy is theirs.
void BM_ReadAngle(benchmark::State& state, std::u16string_view text) {
  for (auto _ : state) benchmark::DoNotOptimize(angle::readAngle(text).degrees);
}
BENCHMARK_CAPTURE(BM_ReadAngle, dms_30d15m20s, std::u16string_view(u"30d15'20\""))
    ->ComputeStatistics("min", minimum);
BENCHMARK_CAPTURE(BM_ReadAngle, degree_sign, std::u16string_view(u"30°15'20\""))
    ->ComputeStatistics("min", minimum);
BENCHMARK_CAPTURE(BM_ReadAngle, decimal_120_5, std::u16string_view(u"120.5"))
    ->ComputeStatistics("min", minimum);

void BM_ReadAttitude(benchmark::State& state, std::u16string_view text) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        angle::readAttitude(text, angle::FirstAngle::DipDirection).dipDirection);
}
BENCHMARK_CAPTURE(BM_ReadAttitude, slash_120_45, std::u16string_view(u"120/45"))
    ->ComputeStatistics("min", minimum);
BENCHMARK_CAPTURE(BM_ReadAttitude, quadrant_N30E_45SE, std::u16string_view(u"N30E/45SE"))
    ->ComputeStatistics("min", minimum);

void BM_ApparentDip(benchmark::State& state) {
  double A = 30.2555555555556, B = 45.5, C = 60.5, X = 2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(A);
    benchmark::DoNotOptimize(B);
    benchmark::DoNotOptimize(C);
    benchmark::DoNotOptimize(X);
    benchmark::DoNotOptimize(rt::variantToDouble(Module1::ApparentDip(A, B, C, X)));
  }
}
BENCHMARK(BM_ApparentDip)->ComputeStatistics("min", minimum);

void BM_DisplayText(benchmark::State& state) {
  double degrees = 60.3985726184412;
  for (auto _ : state) {
    benchmark::DoNotOptimize(degrees);
    benchmark::DoNotOptimize(rt::displayText(degrees));
  }
}
BENCHMARK(BM_DisplayText)->ComputeStatistics("min", minimum);

void BM_DegreesToDms(benchmark::State& state) {
  double degrees = 60.3985726184412;
  for (auto _ : state) {
    benchmark::DoNotOptimize(degrees);
    benchmark::DoNotOptimize(rt::variantToText(Module1::DegreesToDms(degrees)));
  }
}
BENCHMARK(BM_DegreesToDms)->ComputeStatistics("min", minimum);

void BM_WholeCalculation(benchmark::State& state) {
  rt::clearFloatFlags();
  for (auto _ : state) {
    benchmark::DoNotOptimize(angle::calculate({kRatio, kDipDirection, kDipAngle, kSection}));
  }
}
BENCHMARK(BM_WholeCalculation)->ComputeStatistics("min", minimum);

// The floor: the same arithmetic in plain doubles, from degrees, minutes and seconds as
// numbers to degrees, minutes and seconds as numbers. Its tangent, cosine and arctangent
// are the runtime's, as the calculation's are, so the ratio measures what the calculation
// adds (texts, variants, checks), not whose trigonometry is faster; on Windows the C
// library's would be mingw's x87 instructions.
struct Dms {
  double degrees, minutes, seconds;
};

inline double toDegrees(const Dms& a) { return a.degrees + a.minutes / 60.0 + a.seconds / 3600.0; }

Dms floorCalculation(const Dms& dipDirection, const Dms& dipAngle, const Dms& section, double X) {
  constexpr double pi = Module1::kPi;
  const double A = toDegrees(dipDirection) * pi / 180.0;
  const double B = toDegrees(dipAngle) * pi / 180.0;
  const double C = toDegrees(section) * pi / 180.0;
  const double x = rt::arctangent(rt::tangent(B) * rt::cosine(A - C) * X) * 180.0 / pi;
  const double d = std::trunc(x);
  const double f = (x - d) * 60.0;
  const double m = std::trunc(std::fabs(f));
  const double s = std::trunc(std::fabs((f - std::trunc(f)) * 60.0) + 0.5);
  return {d, m, s};
}

void BM_Floor(benchmark::State& state) {
  Dms a{30, 15, 20}, b{45, 30, 0}, c{60.5, 0, 0};
  double X = 2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(c);
    benchmark::DoNotOptimize(X);
    benchmark::DoNotOptimize(floorCalculation(a, b, c, X));
  }
}
BENCHMARK(BM_Floor)->ComputeStatistics("min", minimum);

// The floor and the whole calculation must agree, or the comparison means nothing.
bool sameAnswer() {
  const angle::CalculationResult r =
      angle::calculate({kRatio, kDipDirection, kDipAngle, kSection});
  const Dms f = floorCalculation({30, 15, 20}, {45, 30, 0}, {60.5, 0, 0}, 2);
  char expected[64];
  std::snprintf(expected, sizeof expected, "%.0f\u00B0%.0f'%.0f\"", f.degrees, f.minutes, f.seconds);
  const std::string got = rt::toUtf8(r.dms);
  std::printf("whole calculation: Text7 %s, Text8 %s; floor %s\n", rt::toUtf8(r.degrees).c_str(),
              got.c_str(), expected);
  return got == expected;
}

}  // namespace

int main(int argc, char** argv) {
  if (!sameAnswer()) {
    std::fputs("the floor and the whole calculation disagree\n", stderr);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
